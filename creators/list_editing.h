#pragma once
// Changes to a list text by key (the entry a list box shows), the sorted
// order of the sorted list boxes, the chooser lists that several lists fill,
// and the check of typed texts against the record separators.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/article_entry.h"
#include "formats/content_list_file.h"
#include "formats/field_rules.h"

namespace mv {

// A list text built from the records of another, in the form every list is
// written in (the separator before each record, no empty ones). The records
// kept as they stand are copied in runs: a list of megabytes in which one
// record changes is copied in two pieces, not record by record.
class ListBuilder {
public:
    // `extra`: about how many bytes the new list has beyond the old one.
    ListBuilder(ContentListKind kind, std::string_view from, std::size_t extra);
    // `record`, which lies in the list text built from, is kept.
    void Keep(std::string_view record) {
        const std::size_t at = static_cast<std::size_t>(record.data() - from_.data());
        // Right after the run so far and the separator that ends it: the
        // run takes both.
        if (runLength_ > 0 && at == runStart_ + runLength_ + 1) {
            runLength_ += 1 + record.size();
            return;
        }
        Flush();
        out_ += separator_;
        runStart_ = at;
        runLength_ = record.size();
    }
    // Any text, written as the next record.
    void Put(std::string_view record);
    std::string Take() &&;

private:
    void Flush();

    char separator_;
    std::string_view from_;
    std::string out_;
    std::size_t runStart_ = 0, runLength_ = 0;
};

// The list without its empty elements, every record whose entry equals `key`
// replaced by `record`.
std::string ReplaceRecords(ContentListKind kind, std::string_view list, std::string_view key, std::string_view record);

// The list without its empty elements and without every record whose entry
// equals `key`; the last record dropped goes to `removed` (untouched when
// none was).
std::string RemoveRecords(ContentListKind kind, std::string_view list, std::string_view key,
                          std::string* removed = nullptr);

// The list with `record` added at its end.
std::string AppendRecord(ContentListKind kind, std::string_view list, std::string_view record);

// True when a record of the list has entry `key`. While a record is being
// edited (`editedKey`), the key it had does not count as taken, so the record
// may keep it; any other record's key does.
bool KeyTaken(ContentListKind kind, std::string_view list, std::string_view key,
              std::optional<std::string_view> editedKey = std::nullopt);

// Done of a creator: the list with `record` (whose entry is `key`) appended,
// or put in place of the edited record (`editing`, `editedKey`); nothing
// when the key is taken by another record. An edited record no longer in
// the list is appended.
std::optional<std::string> PutRecord(ContentListKind kind, std::string_view list, std::string_view key,
                                     std::string_view record, bool editing, std::string_view editedKey);

// A creator's refused Done leaves its list as it was: the answer then
// carries the list unchanged, copied only in that case.
template <class Done>
Done KeepListWhenRefused(Done done, std::string_view list) {
    if (!done.refusal.empty()) done.list = std::string(list);
    return done;
}

// Entries in the order of a sorted list box: alphabetical without regard to
// letter case (byte order of SortKeyOf); equal texts keep their order.
std::string SortKeyOf(std::string_view entry);
std::vector<std::string> SortedEntries(std::vector<std::string> entries);
// The positions of `entries` in that order, for lists that keep something
// beside each entry.
std::vector<std::size_t> SortedOrder(const std::vector<std::string>& entries);

// An article the reward chooser offers: its display key and the kind of the
// list it came from (never guessed from the key's text).
struct RewardChoice {
    std::string display;
    ArticleKind kind = ArticleKind::Item;
    bool operator==(const RewardChoice&) const = default;
};

// The enemy creator's reward chooser (equipment, skills and items, sorted)
// and the level editor's pile chooser (equipment keys, then item names), as
// the last read of each list left them. A read of a list replaces that
// list's entries, so reading a list again never doubles them.
class ChooserLists {
public:
    void Clear();
    // True when the list's entries differ from the ones held before.
    bool SetEntries(ContentListKind kind, std::vector<std::string> entries);
    std::vector<std::string> RewardChoices() const;
    // The same entries, each with the kind of the list it came from.
    std::vector<RewardChoice> RewardArticles() const;
    std::vector<std::string> PileChoices() const;

private:
    std::array<std::vector<std::string>, 4> entries_;
};

// The creators window's separator check: false when the text holds ":", "|",
// "," or "/".
bool InputChecker(std::string_view msgtocheck);

// The notice for a typed text that the record field it goes into cannot hold
// (formats/field_rules.h), naming the box by its label; empty when the text
// may stand in the record. A list separator gets the creators' own notice,
// any other character the table's.
std::string SeparatorRefusal(std::string_view label, std::string_view text, RecordField field);

}  // namespace mv
