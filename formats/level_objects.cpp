/*
 * Parses and builds the level-object lists of a map: ground-item piles, level enemies and NPCs.
 * Each record type has a constexpr field table that the shared ReadFields and WriteFields helpers
 * walk with that record's separator. Lists are split and joined around a list separator by
 * ParseLeadingList and BuildLeadingList. The enemy list is the exception: it is split here so its
 * "0" placeholder can be dropped. Cell positions are read through NumberOf and narrowed by
 * ToInt16.
 */
#include "formats/level_objects.h"

#include <array>

#include "formats/numbers.h"

namespace mv {

namespace {

// The contents field holds a nested list of entries, so it converts through ParsePileEntries and
// BuildPileEntries in lambdas rather than a plain text member.
constexpr std::array<FieldDef<PileRecord>, 3> kPileFields = {{
    TextField<&PileRecord::variable>(0, "variable", FieldKind::Text),
    {1, "contents", FieldKind::List, [](const PileRecord& r) { return BuildPileEntries(r.entries); },
     [](PileRecord& r, std::string_view t) { r.entries = ParsePileEntries(t); }},
    TextField<&PileRecord::location>(2, "location", FieldKind::Text),
}};

constexpr std::array<FieldDef<LevelEnemyEntry>, 3> kEnemyEntryFields = {{
    TextField<&LevelEnemyEntry::key>(0, "enemy key", FieldKind::Text),
    TextField<&LevelEnemyEntry::lowestLevel>(1, "lowest player level", FieldKind::Number),
    TextField<&LevelEnemyEntry::highestLevel>(2, "highest player level", FieldKind::Number),
}};

// The indexes 0 to 13 follow the order of the ":" fields in an NPC record, and the array size is
// tied to NPCRecord::kFieldCount.
constexpr std::array<FieldDef<NPCRecord>, NPCRecord::kFieldCount> kNPCFields = {{
    TextField<&NPCRecord::name>(0, "Name", FieldKind::Text),
    TextField<&NPCRecord::image>(1, "Image", FieldKind::Path),
    TextField<&NPCRecord::events>(2, "Events", FieldKind::List),
    TextField<&NPCRecord::directPaste>(3, "Direct Paste", FieldKind::Word),
    TextField<&NPCRecord::manipPaste>(4, "Manip. Paste", FieldKind::Word),
    TextField<&NPCRecord::location>(5, "Location", FieldKind::Text),
    TextField<&NPCRecord::spriteRow>(6, "Sprite row", FieldKind::Number),
    TextField<&NPCRecord::visible>(7, "Visible", FieldKind::Flag),
    TextField<&NPCRecord::wanders>(8, "Wanders", FieldKind::Flag),
    TextField<&NPCRecord::followsPlayer>(9, "Follows Player", FieldKind::Flag),
    TextField<&NPCRecord::warpFollow>(10, "Warp Follow", FieldKind::Flag),
    TextField<&NPCRecord::evadesPlayer>(11, "Evades Player", FieldKind::Flag),
    TextField<&NPCRecord::animated>(12, "Animated", FieldKind::Flag),
    TextField<&NPCRecord::animationColumn>(13, "Animation column", FieldKind::Number),
}};

}  // namespace

CellPosition CellPosition::Parse(std::string_view text) {
    // Each ';' piece goes through NumberOf and then ToInt16; the first piece is the column, the
    // second the row.
    return CellPosition{ToInt16(NumberOf(PieceAt(text, ';', 0))), ToInt16(NumberOf(PieceAt(text, ';', 1)))};
}

std::string CellPosition::Build() const { return std::to_string(x) + ";" + std::to_string(y); }

PileEntry PileEntry::Parse(std::string_view text) {
    // data is the piece before the kind separator and kind the piece after it; any further pieces
    // are not read.
    return PileEntry{std::string(PieceAt(text, kPileKindSeparator, 0)),
                     std::string(PieceAt(text, kPileKindSeparator, 1))};
}

// Writes data, then the separator, then kind, in the order Parse reads them.
std::string PileEntry::Build() const { return data + kPileKindSeparator + kind; }

std::vector<PileEntry> ParsePileEntries(std::string_view text) {
    return ParseLeadingList<PileEntry>(text, kPileEntrySeparator);
}

std::string BuildPileEntries(const std::vector<PileEntry>& entries) {
    return BuildLeadingList(entries, kPileEntrySeparator);
}

std::span<const FieldDef<PileRecord>> PileRecordFields() { return kPileFields; }

PileRecord PileRecord::Parse(std::string_view text) {
    PileRecord r;
    // ReadFields fills the default-constructed record in place, so fields absent from the text
    // keep their empty defaults.
    ReadFields<PileRecord>(text, kPileFieldSeparator, kPileFields, r);
    return r;
}

std::string PileRecord::Build() const { return WriteFields<PileRecord>(*this, kPileFieldSeparator, kPileFields); }

std::vector<PileRecord> ParsePileList(std::string_view text) {
    return ParseLeadingList<PileRecord>(text, kPileListSeparator);
}

std::string BuildPileList(const std::vector<PileRecord>& piles) {
    return BuildLeadingList(piles, kPileListSeparator);
}

// "All" in either bound opens the entry to every level, whatever the other
// bound says; otherwise the level lies between the bounds, both included.
bool LevelEnemyEntry::appliesToLevel(double playerLevel) const {
    // The comparison is exact: "all" or " All" is not the open word and is read through NumberOf
    // instead.
    if (lowestLevel == "All" || highestLevel == "All") return true;
    // For example, with bounds "3" and "5", level 5 applies but level 5.5 does not.
    return playerLevel >= NumberOf(lowestLevel) && playerLevel <= NumberOf(highestLevel);
}

std::string LevelEnemyEntry::ListLine() const { return key + " " + lowestLevel + " To " + highestLevel; }

std::span<const FieldDef<LevelEnemyEntry>> LevelEnemyEntryFields() { return kEnemyEntryFields; }

LevelEnemyEntry LevelEnemyEntry::Parse(std::string_view text) {
    LevelEnemyEntry e;
    // Each ':' piece goes to the field with that index: "Bat-Mage:2:All" gives key "Bat-Mage",
    // lowest "2" and highest "All".
    ReadFields<LevelEnemyEntry>(text, ':', kEnemyEntryFields, e);
    return e;
}

std::string LevelEnemyEntry::Build() const { return WriteFields<LevelEnemyEntry>(*this, ':', kEnemyEntryFields); }

LevelEnemyList ParseLevelEnemyList(std::string_view text) {
    LevelEnemyList list;
    // The split already drops empty pieces. A piece that is exactly "0" is dropped too, so "/0"
    // gives an empty list while "/0:1:2" stays one entry.
    for (std::string_view piece : SplitSkippingEmpty(text, '/')) {
        if (piece == "0") continue;
        list.push_back(LevelEnemyEntry::Parse(piece));
    }
    return list;
}

std::string BuildLevelEnemyList(const LevelEnemyList& list) {
    return BuildLeadingList(list, '/');
}

std::span<const FieldDef<NPCRecord>> NPCRecordFields() { return kNPCFields; }

NPCRecord NPCRecord::Parse(std::string_view text) {
    NPCRecord r;
    // NPC fields also use ':', and the 14-entry table decides which piece lands in which member.
    ReadFields<NPCRecord>(text, ':', kNPCFields, r);
    return r;
}

std::string NPCRecord::Build() const { return WriteFields<NPCRecord>(*this, ':', kNPCFields); }

std::vector<NPCRecord> ParseNPCList(std::string_view text) {
    return ParseLeadingList<NPCRecord>(text, kNPCListSeparator);
}

std::string BuildNPCList(const std::vector<NPCRecord>& npcs) {
    return BuildLeadingList(npcs, kNPCListSeparator);
}

}  // namespace mv
