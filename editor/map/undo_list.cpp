/*
 * Runs the ring behind UndoList: Record adds past the newest entry, TakeNewest gives back the
 * newest first, and Clear only resets the two indices.
 */
#include "editor/map/undo_list.h"

#include "formats/numbers.h"

namespace mv {

std::string UndoEntry::Build() const {
    return std::to_string(x) + "|" + std::to_string(y) + ":" + passability + ":" + TileText();
}

std::string UndoEntry::TileText() const { return FormatNumber(sx) + "|" + FormatNumber(sy); }

void UndoList::Record(UndoEntry entry) {
    if (count_ < kUndoCapacity) {
        entries_[(first_ + count_) % kUndoCapacity] = std::move(entry);
        ++count_;
        return;
    }
    // When the list is full, the oldest slot takes the new entry and first_ moves on, e.g. from
    // 499 to 0.
    entries_[first_] = std::move(entry);
    first_ = (first_ + 1) % kUndoCapacity;
}

std::optional<UndoEntry> UndoList::TakeNewest() {
    if (count_ == 0) return std::nullopt;
    --count_;
    return entries_[(first_ + count_) % kUndoCapacity];
}

void UndoList::Clear() {
    first_ = 0;
    count_ = 0;
}

}  // namespace mv
