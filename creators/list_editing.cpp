/*
 * Edits list texts record by record, orders entries for the sorted boxes, holds chooser entries
 * per list kind, and checks typed text against the record separators. Each edit walks the records
 * with VisitListRecords and writes through a ListBuilder, which copies runs of unchanged source
 * text in one piece. The builder holds only a view of its source, so that text must outlive it.
 * PutRecord finds the duplicate key and does the replacement in one walk, and falls back to
 * AppendRecord.
 */
#include "creators/list_editing.h"

#include <algorithm>
#include <cctype>

namespace mv {


ListBuilder::ListBuilder(ContentListKind kind, std::string_view from, std::size_t extra)
    : separator_(ListRecordSeparator(kind)), from_(from) {
    // The extra byte is for the separator a Put adds. `extra` is only a size hint: a wrong guess
    // costs a reallocation, not the result.
    out_.reserve(from.size() + extra + 1);
}

void ListBuilder::Put(std::string_view record) {
    // The pending run is written first, so kept records stay ahead of the new one.
    Flush();
    out_ += separator_;
    out_ += record;
}

// The last run must be flushed, or the trailing kept records would be lost. The builder is spent
// once its text is moved out.
std::string ListBuilder::Take() && {
    Flush();
    return std::move(out_);
}

void ListBuilder::Flush() {
    // A run includes the separators between adjacent kept records. For example, kept records at
    // 1..3 and 5..7 with a separator at 4 form one run: start 1, length 7. Keep has already
    // written the separator that comes before the run.
    out_.append(from_.substr(runStart_, runLength_));
    // A zero length means no run is pending, so the next Keep starts a fresh one.
    runLength_ = 0;
}

std::string ReplaceRecords(ContentListKind kind, std::string_view list, std::string_view key, std::string_view record) {
    ListBuilder out(kind, list, record.size());
    VisitListRecords(kind, list, [&](std::string_view r) {
        // Every record with the key becomes a copy of `record`, duplicates included.
        if (ListEntryIs(kind, r, key)) out.Put(record);
        else out.Keep(r);
        return true;
    });
    return std::move(out).Take();
}

std::string RemoveRecords(ContentListKind kind, std::string_view list, std::string_view key, std::string* removed) {
    ListBuilder out(kind, list, 0);
    VisitListRecords(kind, list, [&](std::string_view r) {
        if (!ListEntryIs(kind, r, key)) out.Keep(r);
        else if (removed) *removed = std::string(r);
        return true;
    });
    return std::move(out).Take();
}

std::string AppendRecord(ContentListKind kind, std::string_view list, std::string_view record) {
    std::string out;
    // The list is copied as it stands, empty elements and all.
    out.reserve(list.size() + 1 + record.size());
    out += list;
    out += ListRecordSeparator(kind);
    out += record;
    return out;
}

bool KeyTaken(ContentListKind kind, std::string_view list, std::string_view key,
              std::optional<std::string_view> editedKey) {
    // A key left unchanged while editing is free without a walk.
    if (editedKey && *editedKey == key) return false;
    bool taken = false;
    VisitListRecords(kind, list, [&](std::string_view r) {
        taken = ListEntryIs(kind, r, key);
        // Returning false stops the walk at the first match, so `taken` stays true.
        return !taken;
    });
    return taken;
}

std::optional<std::string> PutRecord(ContentListKind kind, std::string_view list, std::string_view key,
                                     std::string_view record, bool editing, std::string_view editedKey) {
    // One walk finds the edited record and any record holding the key, and
    // builds the list with the edited record replaced on the way.
    bool editedThere = false, keyThere = false;
    ListBuilder replaced(kind, list, record.size());
    VisitListRecords(kind, list, [&](std::string_view r) {
        const bool edited = editing && ListEntryIs(kind, r, editedKey);
        editedThere = editedThere || edited;
        keyThere = keyThere || (edited && key == editedKey) || ListEntryIs(kind, r, key);
        if (edited) replaced.Put(record);
        else replaced.Keep(r);
        return true;
    });
    // An edited record that is no longer in the list (another list was
    // loaded meanwhile) is added rather than lost; while it is there, the
    // key it had is its own.
    const bool replacing = editing && editedThere;
    // Example: editing "Sword" renamed to "Axe" while another record is "Axe" gives nothing, but
    // keeping "Sword" passes. When no record is being replaced, any holder of the key refuses.
    if (keyThere && !(replacing && key == editedKey)) return std::nullopt;
    // Appending uses the original list, and the built replacement is dropped.
    return replacing ? std::move(replaced).Take() : AppendRecord(kind, list, record);
}

std::string SortKeyOf(std::string_view entry) {
    std::string key(entry);
    // The cast to unsigned char keeps bytes above 127 defined for tolower. Folding follows the
    // current C locale.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

std::vector<std::size_t> SortedOrder(const std::vector<std::string>& entries) {
    // Each entry is folded once, not on every comparison.
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const std::string& e : entries) keys.push_back(SortKeyOf(e));
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The stable sort keeps "apple" and "Apple" in input order. The keys compare by bytes, so
    // "Zebra" folds to "zebra" and sorts after "apple".
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    return order;
}

std::vector<std::string> SortedEntries(std::vector<std::string> entries) {
    std::vector<std::string> sorted;
    sorted.reserve(entries.size());
    // `entries` is taken by value, so its strings are moved rather than copied.
    for (std::size_t i : SortedOrder(entries)) sorted.push_back(std::move(entries[i]));
    return sorted;
}

void ChooserLists::Clear() {
    for (auto& e : entries_) e.clear();
}

bool ChooserLists::SetEntries(ContentListKind kind, std::vector<std::string> entries) {
    std::vector<std::string>& held = entries_[static_cast<std::size_t>(kind)];
    // When the entries are unchanged, nothing is stored and false tells the caller to skip
    // refilling.
    if (held == entries) return false;
    held = std::move(entries);
    return true;
}

std::vector<std::string> ChooserLists::RewardChoices() const {
    std::vector<std::string> all;
    for (const RewardChoice& c : RewardArticles()) all.push_back(c.display);
    return all;
}

std::vector<RewardChoice> ChooserLists::RewardArticles() const {
    std::vector<RewardChoice> all;
    // The fixed order and the stable sort keep equal display texts in the order equipment, skill,
    // item.
    const std::pair<ContentListKind, ArticleKind> kinds[] = {{ContentListKind::Equipment, ArticleKind::Equipment},
                                                             {ContentListKind::Skills, ArticleKind::Skill},
                                                             {ContentListKind::Items, ArticleKind::Item}};
    for (const auto& [list, kind] : kinds)
        for (const std::string& e : entries_[static_cast<std::size_t>(list)]) all.push_back({e, kind});
    std::vector<std::string> displays;
    displays.reserve(all.size());
    for (const RewardChoice& c : all) displays.push_back(c.display);
    std::vector<RewardChoice> sorted;
    sorted.reserve(all.size());
    // The sort uses the display texts alone; each choice carries its kind along.
    for (std::size_t i : SortedOrder(displays)) sorted.push_back(std::move(all[i]));
    return sorted;
}

std::vector<std::string> ChooserLists::PileChoices() const {
    // This list is unsorted: equipment entries in list order, followed by item names.
    std::vector<std::string> all = entries_[static_cast<std::size_t>(ContentListKind::Equipment)];
    const auto& items = entries_[static_cast<std::size_t>(ContentListKind::Items)];
    all.insert(all.end(), items.begin(), items.end());
    return all;
}

bool InputChecker(std::string_view msgtocheck) { return msgtocheck.find_first_of(":|,/") == std::string_view::npos; }

std::string SeparatorRefusal(std::string_view label, std::string_view text, RecordField field) {
    const std::optional<char> c = FirstUnfitCharacter(field, text);
    if (!c) return {};
    // A character that is not a separator gets the field table's notice, with the label's trailing
    // colon dropped. A separator gets the creators' notice, which quotes the full label, e.g.
    // "Item Name:".
    if (kContentListSeparators.find(*c) == std::string_view::npos) {
        if (label.ends_with(':')) label.remove_suffix(1);
        return UnfitCharacterNotice(label, *c);
    }
    return "\"" + std::string(label) + "\" can't hold the character " + std::string(1, *c) +
           ": the characters : / , | \\ \xD6 \xD7 \xF4 and \" separate the records of a list.";
}

}  // namespace mv
