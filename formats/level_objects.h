#pragma once
// The level objects a map file carries: ground-item piles (map item 15), the
// level's enemies (map item 8, before "^") and the NPCs (map item 16).
//
//   pile list:   "Ä" PileRecord, repeated
//   PileRecord:  variable "¥" entries "¥" x ";" y
//   PileEntry:   "ƒ" data "§" kind     (kind "1" equipment, "2" item)
//   enemy list:  "/" key ":" lowest level ":" highest level, repeated
//   NPC list:    "ƒ" NPCRecord, repeated; an NPCRecord is 14 ":" fields
// "Ä" 0xC4, "¥" 0xA5, "ƒ" 0x83, "§" 0xA7: one byte each.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/separated_fields.h"

namespace mv {

inline constexpr char kPileListSeparator = '\xC4';   // "Ä"
inline constexpr char kPileFieldSeparator = '\xA5';  // "¥"
inline constexpr char kPileEntrySeparator = '\x83';  // "ƒ"
inline constexpr char kPileKindSeparator = '\xA7';   // "§"
inline constexpr char kNPCListSeparator = '\x83';    // "ƒ"

// A tile cell named as column ";" row, as piles, NPCs, warps and triggers
// store it. The parts read as numbers, rounded to the nearest whole number.
struct CellPosition {
    int x = 0;
    int y = 0;
    static CellPosition Parse(std::string_view text);
    std::string Build() const;  // x ";" y
    bool operator==(const CellPosition&) const = default;
};

// One article lying in a pile.
struct PileEntry {
    static constexpr const char* kEquipment = "1";  // data: an InventoryEquipEntry
    static constexpr const char* kItem = "2";       // data: an ItemRecord

    std::string data;
    std::string kind;

    bool isEquipment() const { return kind == kEquipment; }
    bool isItem() const { return kind == kItem; }

    // `text` without its leading "ƒ".
    static PileEntry Parse(std::string_view text);
    std::string Build() const;  // without the leading "ƒ"
    bool operator==(const PileEntry&) const = default;
};

// A pile's contents: "ƒ" before every entry; empty pieces are skipped. This is
// what the game's pile grid holds for a cell.
std::vector<PileEntry> ParsePileEntries(std::string_view text);
std::string BuildPileEntries(const std::vector<PileEntry>& entries);

struct PileRecord {
    std::string variable;  // the pile's event variable, "&" first
    std::vector<PileEntry> entries;
    std::string location;  // x ";" y, "0;0" when no cell was chosen

    CellPosition cell() const { return CellPosition::Parse(location); }

    // `text` without its leading "Ä"; missing fields read as empty.
    static PileRecord Parse(std::string_view text);
    std::string Build() const;  // without the leading "Ä"
    bool operator==(const PileRecord&) const = default;
};

std::span<const FieldDef<PileRecord>> PileRecordFields();

// The pile list of a map: "Ä" before every record.
std::vector<PileRecord> ParsePileList(std::string_view text);
std::string BuildPileList(const std::vector<PileRecord>& piles);

struct LevelEnemyEntry {
    std::string key;           // EnemyKey: Name "-" Class
    std::string lowestLevel;   // as typed: a number or "All"
    std::string highestLevel;  // as typed: a number or "All"

    // The entry applies when the player's level lies between the bounds (both
    // included), or whenever either bound is "All".
    bool appliesToLevel(double playerLevel) const;
    // The editor's list line: key " " lowest " To " highest.
    std::string ListLine() const;

    static LevelEnemyEntry Parse(std::string_view text);
    std::string Build() const;
    bool operator==(const LevelEnemyEntry&) const = default;
};

std::span<const FieldDef<LevelEnemyEntry>> LevelEnemyEntryFields();

using LevelEnemyList = std::vector<LevelEnemyEntry>;

// The entries of a list text: "/" before each; empty pieces and the "0" that
// older maps hold for an empty list are skipped.
LevelEnemyList ParseLevelEnemyList(std::string_view text);
std::string BuildLevelEnemyList(const LevelEnemyList& list);

struct NPCRecord {
    std::string name;
    std::string image;           // picture path, "\" first
    std::string events;          // EventRefList: paths joined with ", "
    std::string directPaste;     // "True": a static picture
    std::string manipPaste;      // "True": a movable NPC
    std::string location;        // x ";" y
    std::string spriteRow;       // "0" down, "1" up, "2" left, "3" right, ...
    std::string visible;         // "1": blocks the player
    std::string wanders;         // "1" or "0"
    std::string followsPlayer;   // "1" or "0"
    std::string warpFollow;      // "1" or "0"
    std::string evadesPlayer;    // "1" or "0"
    std::string animated;        // "1" or "0"
    std::string animationColumn; // "0", "1" or "2"

    static constexpr std::size_t kFieldCount = 14;

    bool isStaticPicture() const { return directPaste == "True"; }
    CellPosition cell() const { return CellPosition::Parse(location); }
    void setCell(CellPosition c) { location = c.Build(); }

    // Missing fields read as empty; fields beyond the 14 are ignored.
    static NPCRecord Parse(std::string_view text);
    std::string Build() const;
    bool operator==(const NPCRecord&) const = default;
};

std::span<const FieldDef<NPCRecord>> NPCRecordFields();

// The NPC list of a map: "ƒ" before every record; empty pieces skipped.
std::vector<NPCRecord> ParseNPCList(std::string_view text);
std::string BuildNPCList(const std::vector<NPCRecord>& npcs);

}  // namespace mv
