#pragma once
// The undo history of the level editor: the old state of one cell per entry,
// newest last, at most 500 entries; a record beyond that drops the oldest.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace mv {

inline constexpr std::size_t kUndoCapacity = 500;

// The old state of one cell: its passability as held (1, 2 or empty) and the
// tile origin it showed.
struct UndoEntry {
    int x = 0;
    int y = 0;
    std::string passability;
    double sx = 0;
    double sy = 0;

    // x "|" y ":" passability ":" sx "|" sy, e.g. 3|5:1:48|24.
    std::string Build() const;
    // The tile origin as a tile cell text: sx "|" sy.
    std::string TileText() const;
    bool operator==(const UndoEntry&) const = default;
};

class UndoList {
public:
    void Record(UndoEntry entry);
    // The newest entry, removed from the list; nothing when the list is empty.
    std::optional<UndoEntry> TakeNewest();
    void Clear();

    std::size_t count() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Entry `i`, 0 the oldest held.
    const UndoEntry& at(std::size_t i) const { return entries_[(first_ + i) % kUndoCapacity]; }

private:
    // A ring: recording into a full list overwrites the oldest entry instead
    // of moving the other 499.
    std::array<UndoEntry, kUndoCapacity> entries_{};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

}  // namespace mv
