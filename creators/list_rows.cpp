#include "creators/list_rows.h"

#include <algorithm>
#include <cstring>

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

namespace {

// The length of the longest common start of two texts: compared a block at
// a time, then byte by byte in the block that differs.
std::size_t CommonStart(std::string_view a, std::string_view b) {
    constexpr std::size_t kBlock = 256;
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i + kBlock <= n && std::memcmp(a.data() + i, b.data() + i, kBlock) == 0) i += kBlock;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

// The same for the common end.
std::size_t CommonEnd(std::string_view a, std::string_view b) {
    constexpr std::size_t kBlock = 256;
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i + kBlock <= n &&
           std::memcmp(a.data() + a.size() - i - kBlock, b.data() + b.size() - i - kBlock, kBlock) == 0)
        i += kBlock;
    while (i < n && a[a.size() - 1 - i] == b[b.size() - 1 - i]) ++i;
    return i;
}

// The records of `text` from `from` to `to` (a record boundary each), with
// where each starts in the text.
std::vector<std::string_view> RecordsBetween(ContentListKind kind, std::string_view text, std::size_t from,
                                             std::size_t to, std::vector<std::size_t>& starts) {
    std::vector<std::string_view> records = ListRecords(kind, text.substr(from, to - from));
    starts.clear();
    for (std::string_view r : records) starts.push_back(static_cast<std::size_t>(r.data() - text.data()));
    return records;
}

}  // namespace

RowChanges ListRows::SetList(ContentListKind kind, std::string_view text) {
    if (!textKnown_ || starts_.size() != entries_.size()) {
        // The text is read once: its records give both the entries and
        // where each starts.
        text_.assign(text);
        const std::vector<std::string_view> records = RecordsBetween(kind, text_, 0, text_.size(), starts_);
        std::vector<std::string> entries;
        entries.reserve(records.size());
        for (std::string_view r : records) entries.push_back(ListEntryOf(kind, r));
        RowChanges changes = Set(std::move(entries));
        textKnown_ = true;
        return changes;
    }
    // A Done changes a record or two of a list of megabytes: the bytes that
    // differ are found by comparing the texts from both ends, and only the
    // records around them are read.
    const std::string_view before = text_;
    const std::size_t head = CommonStart(before, text);
    if (head == before.size() && head == text.size()) return {};
    const std::size_t tail = CommonEnd(before.substr(head), text.substr(head));
    // Widened to whole records: from the separator before the first
    // changed byte to the one after the last, both in the common parts.
    const char separator = ListRecordSeparator(kind);
    const std::size_t sepBefore = head == 0 ? std::string_view::npos : before.rfind(separator, head - 1);
    const std::size_t from = sepBefore == std::string_view::npos ? 0 : sepBefore + 1;
    std::size_t to = before.find(separator, before.size() - tail);
    if (to == std::string_view::npos) to = before.size();
    const std::size_t toAfter = to + text.size() - before.size();

    const std::size_t first = static_cast<std::size_t>(std::lower_bound(starts_.begin(), starts_.end(), from) - starts_.begin());
    const std::size_t last = static_cast<std::size_t>(std::lower_bound(starts_.begin(), starts_.end(), to) - starts_.begin());
    std::vector<std::string_view> old;
    for (std::size_t i = first; i < last; ++i) {
        const std::size_t end = before.find(separator, starts_[i]);
        old.push_back(before.substr(starts_[i], (end == std::string_view::npos ? before.size() : end) - starts_[i]));
    }
    std::vector<std::size_t> newStarts;
    const std::vector<std::string_view> now = RecordsBetween(kind, text, from, toAfter, newStarts);

    // A record's entry is read from the record alone: equal records show
    // equal entries.
    const auto [same, sameEnd] = CommonEnds(old, now);
    std::vector<std::string> changed;
    for (std::size_t i = same; i < now.size() - sameEnd; ++i) changed.push_back(ListEntryOf(kind, now[i]));
    RowChanges changes = Replace(first + same, old.size() - sameEnd - same, std::move(changed));

    // The records after the change move by the difference in length.
    for (std::size_t i = last; i < starts_.size(); ++i) starts_[i] = starts_[i] + text.size() - before.size();
    Splice(starts_, first, last - first, std::move(newStarts));
    text_.assign(text);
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
