/*
 * Handles the four content lists. A ContentListKind chooses the record separator and the default
 * file, and list text is split and joined on that separator. Entries, the keys a list box shows,
 * are built from fields read in place with PieceAt. FindListRecord walks the records with
 * VisitListRecords and tests each with ListEntryIs, which runs the cheap EntryMayBe filter before
 * comparing against the PartsOf fields. LoadContentListFile reads the one-item list file; only
 * when the file is missing or empty does it write the held text and read it back once.
 */
#include "formats/content_list_file.h"

#include "formats/record_line.h"
#include "formats/single_item_file.h"

namespace mv {

std::optional<ContentListKind> ContentListKindFromNumber(int number) {
    // Numbers are checked before the cast, so the result is always one of the four named kinds;
    // e.g. 4 or -1 gives nullopt.
    if (number < 0 || number > 3) return std::nullopt;
    return static_cast<ContentListKind>(number);
}

char ListRecordSeparator(ContentListKind kind) {
    switch (kind) {
        case ContentListKind::Equipment: return ',';
        case ContentListKind::Skills: return '/';
        case ContentListKind::Enemies: return '\\';
        case ContentListKind::Items: return '\xD7';  // "×"
    }
    // Reached only for a value outside the four named cases, such as an enum cast from an
    // unchecked int.
    return ',';
}

std::string_view DefaultListFile(ContentListKind kind) {
    switch (kind) {
        case ContentListKind::Equipment: return "\\config\\equip lists\\equiplist.mvc";
        case ContentListKind::Skills: return "\\config\\skill lists\\skilllist.mvc";
        case ContentListKind::Enemies: return "\\config\\enemy lists\\enemylist.mvc";
        case ContentListKind::Items: return "\\config\\item lists\\itemlist.mvc";
    }
    return {};
}

std::string CurrentOrDefaultListFile(ContentListKind kind, std::string_view currentFile) {
    // E.g. Skills with "" gives "\config\skill lists\skilllist.mvc"; any non-empty name is kept as
    // given.
    return std::string(currentFile.empty() ? DefaultListFile(kind) : currentFile);
}

std::vector<std::string_view> ListRecords(ContentListKind kind, std::string_view listText) {
    // Empty pieces are dropped, so the list's leading separator and any doubled separator add no
    // record.
    return SplitSkippingEmpty(listText, ListRecordSeparator(kind));
}

std::string BuildListText(ContentListKind kind, const std::vector<std::string>& records) {
    return JoinWithLeading(records, ListRecordSeparator(kind));
}

namespace {

// The two fields an entry joins with "-", read in place from the record text
// (the fields EquipKey, SkillKey and EnemyKey take from the parsed record);
// an item's entry is its name alone.
struct EntryParts {
    // Views into the record text passed to PartsOf, so an EntryParts must not outlive that text.
    std::string_view first, second;
    // False only for items, whose entry is `first` alone with no "-".
    bool joined = true;
};

EntryParts PartsOf(ContentListKind kind, std::string_view record) {
    switch (kind) {
        case ContentListKind::Equipment: {
            // Head is the text before the first "/", laid out as type:name:power:durability, and
            // the entry puts the name first; e.g. "Sword:Blade:5:10/..." gives "Blade-Sword".
            const std::string_view head = PieceAt(record, '/', 0);
            return {PieceAt(head, ':', 1), PieceAt(head, ':', 0)};
        }
        // Skill entries join piece 0 and piece 3 of the ":"-split record.
        case ContentListKind::Skills: return {PieceAt(record, ':', 0), PieceAt(record, ':', 3)};
        case ContentListKind::Enemies: {
            // Only the stats segment before the first "," is read; its fields 0 and 1 give e.g.
            // "Goblin-Warrior".
            const std::string_view stats = PieceAt(record, ',', 0);
            return {PieceAt(stats, ':', 0), PieceAt(stats, ':', 1)};
        }
        case ContentListKind::Items: break;
    }
    // Items take the piece before kItemFieldSeparator as the whole entry.
    return {PieceAt(record, kItemFieldSeparator, 0), {}, false};
}

}  // namespace

std::string ListEntryOf(ContentListKind kind, std::string_view record) {
    const EntryParts p = PartsOf(kind, record);
    std::string entry;
    // Reserves room for the "-" even for items, where it goes unused.
    entry.reserve(p.first.size() + 1 + p.second.size());
    entry.append(p.first);
    if (p.joined) entry.append(1, '-').append(p.second);
    return entry;
}

namespace {

// False for most records whose entry is not `key`, at the cost of a few
// bytes compared; never false for a record whose entry is `key`.
bool EntryMayBe(ContentListKind kind, std::string_view record, std::string_view key) {
    std::size_t first = 0;
    switch (kind) {
        case ContentListKind::Equipment: {
            // The type leads the record and ends the entry; the name follows
            // the type's ":" and leads the entry.
            const std::string_view type = record.substr(0, FirstPieceStarts(record, ":/", record));
            // The key must end with "-" and the type; e.g. key "Blade-Sword" with type "Sword":
            // size 11 > 5, suffix matches, and key[5] is "-".
            if (key.size() <= type.size() || !key.ends_with(type) || key[key.size() - type.size() - 1] != '-')
                return false;
            const std::size_t nameSize = key.size() - type.size() - 1;
            // A record that ends at its type, or whose type is followed by "/", has an empty name,
            // so only a key of "-" plus the type can match.
            if (type.size() == record.size() || record[type.size()] != ':') return nameSize == 0;
            return FirstPieceStarts(record.substr(type.size() + 1), ":/", key) == nameSize;
        }
        case ContentListKind::Skills: first = FirstPieceStarts(record, ":", key); break;
        case ContentListKind::Enemies: first = FirstPieceStarts(record, ":,", key); break;
        case ContentListKind::Items: return FirstPieceStarts(record, std::string_view(&kItemFieldSeparator, 1), key) == key.size();
    }
    // The name leads the record and the entry, "-" after it.
    return first < key.size() && key[first] == '-';
}

}  // namespace

bool ListEntryIs(ContentListKind kind, std::string_view record, std::string_view key) {
    // EntryMayBe never rejects a true match, so filtering first changes only the cost, not the
    // answer.
    if (!EntryMayBe(kind, record, key)) return false;
    const EntryParts p = PartsOf(kind, record);
    if (!p.joined) return p.first == key;
    // The size check ensures that the prefix, the "-" and the suffix together cover the key
    // exactly; e.g. "Blade" and "Sword" need size 5 + 1 + 5 = 11.
    return key.size() == p.first.size() + 1 + p.second.size() && key.starts_with(p.first) &&
           key[p.first.size()] == '-' && key.ends_with(p.second);
}

std::vector<std::string> ListEntries(ContentListKind kind, std::string_view listText) {
    const std::vector<std::string_view> records = ListRecords(kind, listText);
    std::vector<std::string> entries;
    entries.reserve(records.size());
    for (std::string_view record : records) entries.push_back(ListEntryOf(kind, record));
    return entries;
}

std::optional<std::string> FindListRecord(ContentListKind kind, std::string_view listText, std::string_view key) {
    std::optional<std::string> found;
    VisitListRecords(kind, listText, [&](std::string_view record) {
        if (ListEntryIs(kind, record, key)) found = std::string(record);
        // Returning false once a match is stored stops the walk, so the first matching record
        // wins.
        return !found;
    });
    return found;
}

std::vector<EquipRecord> ParseEquipList(std::string_view listText) {
    // Typed lists use the same separator as their kind, so their text is interchangeable with
    // ListRecords and BuildListText.
    return ParseLeadingList<EquipRecord>(listText, ListRecordSeparator(ContentListKind::Equipment));
}

std::string BuildEquipList(const std::vector<EquipRecord>& records) {
    return BuildLeadingList(records, ListRecordSeparator(ContentListKind::Equipment));
}

std::vector<EnemyRecord> ParseEnemyList(std::string_view listText) {
    return ParseLeadingList<EnemyRecord>(listText, ListRecordSeparator(ContentListKind::Enemies));
}

std::string BuildEnemyList(const std::vector<EnemyRecord>& records) {
    return BuildLeadingList(records, ListRecordSeparator(ContentListKind::Enemies));
}

std::vector<ItemRecord> ParseItemList(std::string_view listText) {
    return ParseLeadingList<ItemRecord>(listText, ListRecordSeparator(ContentListKind::Items));
}

std::string BuildItemList(const std::vector<ItemRecord>& records) {
    return BuildLeadingList(records, ListRecordSeparator(ContentListKind::Items));
}

std::optional<std::string> ParseContentListFile(std::string_view bytes, std::string* error) {
    std::string why;
    // FurtherItems: items after the first are allowed and never read.
    std::optional<std::string> text = ParseWholeSingleItemFile(bytes, AfterTheItem::FurtherItems, &why);
    // Only the past-the-end message is reworded, as a file that holds no list; any other reason
    // passes through. `error` is written only on failure.
    if (!text && error) *error = why == kInputPastEndOfFile ? std::string("The file holds no list.") : why;
    return text;
}

std::string FormatContentListFile(std::string_view listText) { return FormatSingleItemFile(listText); }

ListFileLoad LoadContentListFile(const std::filesystem::path& file, std::string_view heldText,
                                 const FileBytesReader& read) {
    const auto readItem = [&](std::string* error) -> std::optional<std::string> {
        // Both the first read and the read-back use the same reader: the injected one when given,
        // ReadFileBytes otherwise.
        const std::optional<std::string> bytes = read ? read(file, error) : ReadFileBytes(file, error);
        if (!bytes) return std::nullopt;
        return ParseContentListFile(*bytes, error);
    };
    ListFileLoad load;
    std::string readError;
    if (std::optional<std::string> text = readItem(&readError)) {
        load.text = std::move(*text);
        return load;
    }
    // Only a missing or empty file is made anew: a file that exists with
    // something in it is the author's, however it fails to read.
    if (!MissingOrEmptyFile(file)) {
        load.text = std::string(heldText);
        load.failed = true;
        load.kept = true;
        // A reader may fail without giving a reason, so a fallback text keeps `error` non-empty
        // whenever `failed` is set.
        load.error = readError.empty() ? std::string("The file cannot be read.") : readError;
        return load;
    }
    // Missing or empty: write what the list held and read it once more. One
    // retry only, so a file that cannot be written does not loop.
    load.text = std::string(heldText);
    // On a failed write, `error` holds the writer's reason, while `rewritten` and `kept` stay
    // false.
    if (!WriteSingleItemFile(file, heldText, &load.error)) {
        load.failed = true;
        return load;
    }
    // Set before the read-back, so it stays true even if that read then fails.
    load.rewritten = true;
    if (std::optional<std::string> text = readItem(&readError)) {
        load.text = std::move(*text);
    } else {
        load.failed = true;
        // Replaces the read error, which here may still hold the first attempt's reason.
        load.error = "The list file could not be read back after it was written.";
    }
    return load;
}

bool WriteContentListFile(const std::filesystem::path& file, std::string_view listText, std::string* error,
                          FileMark* written) {
    return WriteSingleItemFile(file, listText, error, written);
}

}  // namespace mv
