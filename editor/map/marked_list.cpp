/*
 * Keeps a list of text records together with a grid that counts, for each map cell, how many
 * records name that cell, so Marks answers without parsing. Each change to the text is narrowed to
 * the bytes that differ and widened to whole records. Those records are uncounted before the
 * change and counted again after it. The grid is allocated only when the first record is counted.
 */
#include "editor/map/marked_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "editor/map/editor_level.h"
#include "formats/numbers.h"
#include "formats/separated_fields.h"

namespace mv {

namespace {

constexpr int kSide = kEditorGridLast + 1;

// The length of the bytes two texts begin with alike; compared a block at a
// time, since an edit leaves most of a long list as it was.
std::size_t CommonPrefix(std::string_view a, std::string_view b) {
    // Compares in 4096-byte blocks first, then byte by byte from the first block that differs.
    const std::size_t n = std::min(a.size(), b.size());
    constexpr std::size_t kBlock = 4096;
    std::size_t p = 0;
    while (p + kBlock <= n && std::memcmp(a.data() + p, b.data() + p, kBlock) == 0) p += kBlock;
    while (p < n && a[p] == b[p]) ++p;
    return p;
}

// The length of the bytes two texts end with alike, at most `limit`.
std::size_t CommonSuffix(std::string_view a, std::string_view b, std::size_t limit) {
    // `limit` keeps the suffix from reaching into the common prefix, so prefix plus suffix never
    // exceeds either text.
    constexpr std::size_t kBlock = 4096;
    std::size_t s = 0;
    while (s + kBlock <= limit &&
           std::memcmp(a.data() + a.size() - s - kBlock, b.data() + b.size() - s - kBlock, kBlock) == 0)
        s += kBlock;
    while (s < limit && a[a.size() - s - 1] == b[b.size() - s - 1]) ++s;
    return s;
}

}  // namespace

std::optional<std::pair<int, int>> MarkedCell(std::string_view record, const MarkedListFormat& format) {
    const std::string_view where = PieceAt(record, format.fieldSeparator, format.field);
    const double nx = NumberOf(PieceAt(where, format.partSeparator, 0));
    const double ny = NumberOf(PieceAt(where, format.partSeparator, 1));
    if (nx != std::floor(nx) || ny != std::floor(ny)) return std::nullopt;
    const std::optional<int> x = CellIndex(nx);
    const std::optional<int> y = CellIndex(ny);
    if (!x || !y) return std::nullopt;
    return std::pair{*x, *y};
}

MarkedList::MarkedList(MarkedList&& other) noexcept
    : format_(other.format_), text_(std::move(other.text_)), counts_(std::move(other.counts_)) {
    // The moved-from list is left empty with no counts, so it marks nothing.
    other.text_.clear();
    other.counts_.clear();
}

MarkedList& MarkedList::operator=(MarkedList&& other) noexcept {
    if (this == &other) return *this;
    format_ = other.format_;
    text_ = std::move(other.text_);
    counts_ = std::move(other.counts_);
    other.text_.clear();
    other.counts_.clear();
    return *this;
}

MarkedList& MarkedList::operator=(std::string text) {
    const std::size_t prefix = CommonPrefix(text_, text);
    // Identical text costs one comparison and changes no counts.
    if (prefix == text_.size() && prefix == text.size()) return *this;
    const std::size_t suffix = CommonSuffix(text_, text, std::min(text_.size(), text.size()) - prefix);
    const std::size_t length = text_.size() - suffix - prefix;
    const std::size_t newLength = text.size() - suffix - prefix;
    const auto [start, end] = UncountChangedRecords(prefix, length);
    text_ = std::move(text);
    // Example with ',' as the record separator: "a,b,c" to "a,X,c" gives prefix 2, suffix 2,
    // length 1 and newLength 1. Record "b" at [2, 3) is uncounted, and [2, 3) of the new text,
    // "X", is counted. The end moves by newLength - length because the text after the change moved
    // by that much.
    Count(std::string_view(text_).substr(start, end - length + newLength - start), +1);
    return *this;
}

void MarkedList::Replace(std::size_t at, std::size_t length, std::string_view bytes) {
    const auto [start, end] = UncountChangedRecords(at, length);
    text_.replace(at, length, bytes);
    // As in assignment, the records touching the replaced bytes are uncounted before the text
    // changes and counted from the new text afterwards.
    Count(std::string_view(text_).substr(start, end - length + bytes.size() - start), +1);
}

std::pair<std::size_t, std::size_t> MarkedList::UncountChangedRecords(std::size_t at, std::size_t length) {
    // Widen the changed bytes to whole records: the bytes before them and
    // after them stay as they are, so the same separators bound the changed
    // records before and after the change.
    const std::string_view text = text_;
    const char separator = format_.recordSeparator;
    std::size_t start = at;
    while (start > 0 && text[start - 1] != separator) --start;
    std::size_t end = at + length;
    while (end < text.size() && text[end] != separator) ++end;
    // When the changed records span the whole text, the counts are dropped at once instead of
    // being decremented one record at a time.
    if (start == 0 && end == text.size())
        counts_.clear();
    else
        Count(text.substr(start, end - start), -1);
    return {start, end};
}

bool MarkedList::Marks(int x, int y) const {
    // Empty counts mean no record has been counted yet or all were cleared; cells off the grid are
    // never marked.
    if (counts_.empty() || x < 0 || y < 0 || x >= kSide || y >= kSide) return false;
    return counts_[static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)] != 0;
}

void MarkedList::Count(std::string_view region, int delta) {
    std::size_t at = 0;
    while (at < region.size()) {
        std::size_t end = region.find(format_.recordSeparator, at);
        if (end == std::string_view::npos) end = region.size();
        if (end > at) {
            const auto cell = MarkedCell(region.substr(at, end - at), format_);
            if (cell && cell->first >= 0 && cell->second >= 0 && cell->first < kSide && cell->second < kSide) {
                if (counts_.empty()) counts_.assign(static_cast<std::size_t>(kSide) * kSide, 0);
                // A delta of -1 becomes the largest unsigned value, and adding it subtracts one
                // modulo 2^32.
                counts_[static_cast<std::size_t>(cell->second) * kSide + static_cast<std::size_t>(cell->first)] +=
                    static_cast<std::uint32_t>(delta);
            }
        }
        // Steps past the separator; an empty record between two separators counts nothing.
        at = end + 1;
    }
}

}  // namespace mv
