#include "creators/list_rows.h"

#include <algorithm>

#include "creators/list_editing.h"

namespace mv {

namespace {

// Beyond this many changed entries one refill is cheaper than moving rows
// one by one.
constexpr std::size_t kMostSingleChanges = 16;

}  // namespace

// Equal texts keep the list's order, as in SortedEntries.
bool ListRows::Before(std::size_t a, std::size_t b) const {
    if (const int c = keys_[a].compare(keys_[b]); c != 0) return c < 0;
    return a < b;
}

std::vector<std::string> ListRows::Texts() const {
    if (!sorted_) return entries_;
    std::vector<std::string> texts;
    texts.reserve(order_.size());
    for (std::size_t i : order_) texts.push_back(entries_[i]);
    return texts;
}

RowChanges ListRows::Set(std::vector<std::string> entries) {
    // Only the entries between the longest common start and end changed.
    std::size_t head = 0;
    while (head < entries_.size() && head < entries.size() && entries_[head] == entries[head]) ++head;
    std::size_t tail = 0;
    while (tail < entries_.size() - head && tail < entries.size() - head &&
           entries_[entries_.size() - 1 - tail] == entries[entries.size() - 1 - tail])
        ++tail;
    const std::size_t oldEnd = entries_.size() - tail, newEnd = entries.size() - tail;
    RowChanges changes;
    if ((oldEnd - head) + (newEnd - head) > kMostSingleChanges) {
        changes.refill = true;
        entries_ = std::move(entries);
        if (sorted_) {
            keys_.clear();
            keys_.reserve(entries_.size());
            for (const std::string& e : entries_) keys_.push_back(SortKeyOf(e));
            order_.resize(entries_.size());
            for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
            std::sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) { return Before(a, b); });
        }
        return changes;
    }
    if (!sorted_) {
        for (std::size_t i = oldEnd; i-- > head;) changes.removed.push_back(i);
        for (std::size_t i = head; i < newEnd; ++i) changes.added.emplace_back(i, entries[i]);
        entries_ = std::move(entries);
        return changes;
    }
    // Sorted: the rows of the entries that went are dropped, the entries
    // after them move by the difference, and each new entry goes where the
    // order puts it.
    for (std::size_t row = order_.size(); row-- > 0;)
        if (order_[row] >= head && order_[row] < oldEnd) changes.removed.push_back(row);
    std::erase_if(order_, [&](std::size_t i) { return i >= head && i < oldEnd; });
    for (std::size_t& i : order_)
        if (i >= oldEnd) i = i - oldEnd + newEnd;
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(head), keys_.begin() + static_cast<std::ptrdiff_t>(oldEnd));
    for (std::size_t i = head; i < newEnd; ++i)
        keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(i), SortKeyOf(entries[i]));
    entries_ = std::move(entries);
    for (std::size_t i = head; i < newEnd; ++i) {
        const auto at = std::lower_bound(order_.begin(), order_.end(), i,
                                         [this](std::size_t a, std::size_t b) { return Before(a, b); });
        changes.added.emplace_back(static_cast<std::size_t>(at - order_.begin()), entries_[i]);
        order_.insert(at, i);
    }
    return changes;
}

}  // namespace mv
