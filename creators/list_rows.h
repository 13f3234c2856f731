#pragma once
// The rows of a list box that shows the entries of one list, in list order
// or sorted, and the row changes that take the box from what it shows to
// what a full refill with new entries would show. A Done changes one entry
// of a list of tens of thousands: the box then moves a row or two instead of
// being emptied and filled again.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/content_list_file.h"

namespace mv {

// How to bring the box up to date. `refill`: empty it and add every row
// (ListRows::Texts()), as when much has changed. Otherwise remove the rows
// `removed` (places before the change, highest first), then add each of
// `added` at its place, in the order given.
struct RowChanges {
    bool refill = false;
    std::vector<std::size_t> removed;
    std::vector<std::pair<std::size_t, std::string>> added;
};

class ListRows {
public:
    // Sorted: the order of SortedEntries; otherwise the list's order.
    explicit ListRows(bool sorted) : sorted_(sorted) {}

    // The list's entries become `entries`.
    RowChanges Set(std::vector<std::string> entries);
    // The entries become those of list text `text`: only the records that
    // differ from the text shown before are read.
    RowChanges SetList(ContentListKind kind, std::string_view text);

    std::size_t size() const { return entries_.size(); }
    // The entries in list order, as ListEntries reads them from the text shown.
    const std::vector<std::string>& Entries() const { return entries_; }
    // Every row's text, in the order shown.
    std::vector<std::string> Texts() const;

private:
    bool Before(std::size_t a, std::size_t b) const;
    // The entries [from, from + count) become `entries`.
    RowChanges Replace(std::size_t from, std::size_t count, std::vector<std::string> entries);

    bool sorted_;
    std::vector<std::string> entries_;      // in list order
    std::vector<std::string> keys_;         // their SortKeyOf, when sorted
    std::vector<std::size_t> order_;        // the entry shown in each row, when sorted
    std::string text_;                      // the list text shown, when known
    std::vector<std::size_t> starts_;       // where each entry's record starts in text_
    bool textKnown_ = false;
};

}  // namespace mv
