#pragma once
// The four content lists (equipment, skills, enemies, items): the list text,
// its records and the list file that holds it.
//
// List text: for each record, the list's record separator and then the record,
// so a list starts with its separator and the empty text is the empty list.
// List file: one RecordLine holding the whole list text as one quoted item.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/enemy_record.h"
#include "formats/file_mark.h"
#include "formats/equipment_record.h"
#include "formats/item_record.h"
#include "formats/separated_fields.h"
#include "formats/skill_record.h"

namespace mv {

// Numbered as the creators window's UpdateLists numbers them.
enum class ContentListKind { Equipment = 0, Skills = 1, Enemies = 2, Items = 3 };

// 0 to 3; any other number is no list.
std::optional<ContentListKind> ContentListKindFromNumber(int number);

// "," equipment, "/" skills, "\" enemies, "×" (0xD7) items.
char ListRecordSeparator(ContentListKind kind);

// The default list file of a kind, relative to the program folder:
// "\config\equip lists\equiplist.mvc", "\config\skill lists\skilllist.mvc",
// "\config\enemy lists\enemylist.mvc", "\config\item lists\itemlist.mvc".
std::string_view DefaultListFile(ContentListKind kind);

// An empty current file means the kind's default file.
std::string CurrentOrDefaultListFile(ContentListKind kind, std::string_view currentFile);

// The non-empty records of a list text, in list order.
std::vector<std::string_view> ListRecords(ContentListKind kind, std::string_view listText);

// Hands each non-empty record of a list text to `visit`, in list order, as
// ListRecords would list them, without building the list of them first;
// stops when `visit` answers false.
template <class Visit>
void VisitListRecords(ContentListKind kind, std::string_view listText, Visit visit);

// A list text from record texts: the separator before each.
std::string BuildListText(ContentListKind kind, const std::vector<std::string>& records);

// How a list box shows a record, which is also the key by which records are
// found: EquipKey (name "-" type), SkillKey (name "-" kind), EnemyKey
// (name "-" class) or the item's name. A record short of fields shows its
// missing fields as empty.
std::string ListEntryOf(ContentListKind kind, std::string_view record);
// ListEntryOf(kind, record) == key, without building the entry.
bool ListEntryIs(ContentListKind kind, std::string_view record, std::string_view key);

// The entries of every non-empty record, in list order.
std::vector<std::string> ListEntries(ContentListKind kind, std::string_view listText);

// The first record whose entry equals `key` exactly, as its text.
std::optional<std::string> FindListRecord(ContentListKind kind, std::string_view listText, std::string_view key);

// Typed views of whole lists.
std::vector<EquipRecord> ParseEquipList(std::string_view listText);
std::string BuildEquipList(const std::vector<EquipRecord>& records);
std::vector<EnemyRecord> ParseEnemyList(std::string_view listText);
std::string BuildEnemyList(const std::vector<EnemyRecord>& records);
std::vector<ItemRecord> ParseItemList(std::string_view listText);
std::string BuildItemList(const std::vector<ItemRecord>& records);
// The skill list has the form of every "/"-prefixed skill run: ParseSkillList.

// The list file's bytes and back. Parsing fails (std::nullopt, with why in
// `error`) for a file that holds nothing at all, and for a damaged one: a
// double quote inside the list's item would cut the list short, and the
// creators write the list they read back over the file. An empty item or a
// bare line end is the empty list; items after the first are never read,
// whatever they hold.
std::optional<std::string> ParseContentListFile(std::string_view bytes, std::string* error = nullptr);
std::string FormatContentListFile(std::string_view listText);

// Reading a list file the creators' way. When the file is missing or empty
// (no byte at all), `heldText` (what the list held before this read) is
// written as a new file and read back once. Any other failure (the file
// exists but cannot be read whole) is reported and the file is kept: left as
// it is, and never to be written over from a list that is not its own. When
// the read fails the list keeps `heldText`.
//
// `read` takes the file's bytes (ReadFileBytes when none is given): an answer
// of std::nullopt is a file that exists but cannot be read, with the
// system's text in *error.
struct ListFileLoad {
    std::string text;        // the list text to use
    bool rewritten = false;  // the file was missing or empty and was written anew
    bool failed = false;     // neither read nor rewrite succeeded
    bool kept = false;       // failed on a file that is there: it is the author's, not to be written over
    std::string error;       // the system's error text when failed
};
using FileBytesReader = std::function<std::optional<std::string>(const std::filesystem::path&, std::string* error)>;
ListFileLoad LoadContentListFile(const std::filesystem::path& file, std::string_view heldText,
                                 const FileBytesReader& read = {});

// `written` gets the mark of the bytes written.
bool WriteContentListFile(const std::filesystem::path& file, std::string_view listText, std::string* error = nullptr,
                          FileMark* written = nullptr);

template <class Visit>
void VisitListRecords(ContentListKind kind, std::string_view listText, Visit visit) {
    VisitNonEmptyPieces(listText, ListRecordSeparator(kind), std::move(visit));
}

}  // namespace mv
