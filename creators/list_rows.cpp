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

namespace {

// The longest common start and end of two sequences: [0, head) and the last
// `tail` elements of each are equal.
template <class Seq>
std::pair<std::size_t, std::size_t> CommonEnds(const Seq& before, const Seq& after) {
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return {head, tail};
}

template <class T>
void Splice(std::vector<T>& v, std::size_t from, std::size_t count, std::vector<T> with) {
    const auto at = v.begin() + static_cast<std::ptrdiff_t>(from);
    v.erase(at, at + static_cast<std::ptrdiff_t>(count));
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(from), std::make_move_iterator(with.begin()),
             std::make_move_iterator(with.end()));
}

}  // namespace

RowChanges ListRows::Set(std::vector<std::string> entries) {
    textKnown_ = false;
    // Only the entries between the longest common start and end changed.
    const auto [head, tail] = CommonEnds(entries_, entries);
    return Replace(head, entries_.size() - tail - head,
                   std::vector<std::string>(std::make_move_iterator(entries.begin() + static_cast<std::ptrdiff_t>(head)),
                                            std::make_move_iterator(entries.end() - static_cast<std::ptrdiff_t>(tail))));
}

RowChanges ListRows::SetList(ContentListKind kind, std::string_view text) {
    const std::vector<std::string_view> before = ListRecords(kind, text_), after = ListRecords(kind, text);
    if (!textKnown_ || before.size() != entries_.size()) {
        RowChanges changes = Set(ListEntries(kind, text));
        text_ = std::string(text);
        textKnown_ = true;
        return changes;
    }
    // A record's entry is read from the record alone: equal records show
    // equal entries.
    const auto [head, tail] = CommonEnds(before, after);
    std::vector<std::string> changed;
    for (std::size_t i = head; i < after.size() - tail; ++i) changed.push_back(ListEntryOf(kind, after[i]));
    RowChanges changes = Replace(head, before.size() - tail - head, std::move(changed));
    text_ = std::string(text);
    return changes;
}

RowChanges ListRows::Replace(std::size_t head, std::size_t count, std::vector<std::string> entries) {
    const std::size_t oldEnd = head + count, newEnd = head + entries.size();
    RowChanges changes;
    if (count + entries.size() > kMostSingleChanges) {
        changes.refill = true;
        Splice(entries_, head, count, std::move(entries));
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
        for (std::size_t i = head; i < newEnd; ++i) changes.added.emplace_back(i, entries[i - head]);
        Splice(entries_, head, count, std::move(entries));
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
    std::vector<std::string> keys;
    for (const std::string& e : entries) keys.push_back(SortKeyOf(e));
    Splice(keys_, head, count, std::move(keys));
    Splice(entries_, head, count, std::move(entries));
    for (std::size_t i = head; i < newEnd; ++i) {
        const auto at = std::lower_bound(order_.begin(), order_.end(), i,
                                         [this](std::size_t a, std::size_t b) { return Before(a, b); });
        changes.added.emplace_back(static_cast<std::size_t>(at - order_.begin()), entries_[i]);
        order_.insert(at, i);
    }
    return changes;
}

}  // namespace mv
