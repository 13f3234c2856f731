#include "formats/field_rules.h"

#include <array>
#include <bitset>
#include <cstdlib>
#include <initializer_list>

namespace mv {

namespace {

// The separators each record, list and line adds, one byte each.
// A text item of any data file ends at a double quote.
constexpr std::string_view kQuote = "\"";
// The map file's special-tile record: fields "|", kind "^", record end "/".
constexpr std::string_view kSpecialTile = "/|^";
// The screen warps, top "|" bottom "|" left "|" right.
constexpr std::string_view kScreenWarps = "|";
// The map file's separators that the level editor refuses in every typed
// text of a special tile, beyond those of the record itself.
constexpr std::string_view kTypedMapText = ":/\\*^|";
// A level enemy entry ("/" key ":" lowest ":" highest) before map item 8's "^".
constexpr std::string_view kLevelEnemies = "/:^";
// The pile list "Ä", a pile's fields "¥".
constexpr std::string_view kPileRecord = "\xC4\xA5";
// A pile's entries "ƒ", an entry's kind "§".
constexpr std::string_view kPileEntry = "\x83\xA7";
// An NPC record's ":" in the map's "ƒ" list, the game's ";" between its NPC
// records, "£" before a follower's record and "¥" around the saved followers.
constexpr std::string_view kNPCRecord = ":\x83;\xA3\"\xA5";
// The event list "Ü" and an event's fields "£".
constexpr std::string_view kEvent = "\xDC\xA3";
// A condition "ô" and its parts ":".
constexpr std::string_view kCondition = "\xF4:";
// An action "*" and its code "^".
constexpr std::string_view kAction = "*^";
// The user variables: "|" name "=" value (a value ends at the next "=").
constexpr std::string_view kUserVariable = "|=";
// A shop's data "%", its articles "`", an article's parts "~" and "@".
constexpr std::string_view kShop = "%`~@";
// The saved game's character record.
constexpr std::string_view kCharacterRecord = "\xA5";
// The pile memory: "Ä" record, "|" parts.
constexpr std::string_view kPileMemory = "\xC4|";
// A vantor's fields "ƒ".
constexpr std::string_view kVantor = "\x83";

// The separators, in order, without repeats and without those `allowed` names.
std::string Join(std::initializer_list<std::string_view> parts, std::string_view allowed = {}) {
    std::string out;
    for (std::string_view part : parts)
        for (char c : part)
            if (out.find(c) == std::string::npos && allowed.find(c) == std::string_view::npos) out += c;
    return out;
}

struct Row {
    RecordField field;
    const char* name;
    std::string unfit;
};

std::array<Row, kRecordFieldCount> BuildTable() {
    using F = RecordField;
    const std::string event = Join({kQuote, kEvent});
    const std::string action = Join({event, kAction});
    // A map's path goes into the saved game's character record and into its
    // pile memory.
    const std::string mapPath = Join({kQuote, kCharacterRecord, kPileMemory});
    // A content record travels whole: into its list, a shop article, a pile,
    // an enemy's rewards and the player's carried goods.
    const std::string content = Join({kContentListSeparators, kPileRecord, kPileEntry, kShop, action});
    // The event editor's texts of a shop: its separators beside the reserved
    // characters of every typed event text.
    const std::string shopText = Join({action, ":/\\|", kShop, "#"});
    const std::string npc = Join({kNPCRecord});
    const std::string vantor = Join({kQuote, kVantor});

    return {{
        {F::TextItem, "TextItem", Join({kQuote})},
        {F::MapTileCell, "MapTileCell", Join({kQuote, ":"})},
        {F::MapTune, "MapTune", Join({kQuote})},
        {F::MapTileset, "MapTileset", Join({kQuote})},
        {F::MapEncounterRate, "MapEncounterRate", Join({kQuote, "^"})},
        {F::MapExtra, "MapExtra", Join({kQuote})},
        {F::SpecialTileCell, "SpecialTileCell", Join({kQuote, kSpecialTile})},
        {F::MessageTileText, "MessageTileText", Join({kQuote, kSpecialTile})},
        {F::MessageTileSource, "MessageTileSource", Join({kQuote, kSpecialTile})},
        {F::MessageTileTyped, "MessageTileTyped", Join({kQuote, kSpecialTile, kTypedMapText})},
        {F::WarpTargetMap, "WarpTargetMap", Join({mapPath, kSpecialTile})},
        {F::WarpArrival, "WarpArrival", Join({kQuote, kSpecialTile, ";"})},
        {F::ScreenWarpMap, "ScreenWarpMap", Join({mapPath, kScreenWarps})},
        {F::LevelEnemyKey, "LevelEnemyKey", Join({kQuote, kLevelEnemies})},
        {F::LevelEnemyLevel, "LevelEnemyLevel", Join({kQuote, kLevelEnemies})},
        // The name itself goes into no record; only the double quote has
        // always been refused.
        {F::EnemySetName, "EnemySetName", Join({kQuote})},
        {F::PileVariable, "PileVariable", Join({kQuote, kPileRecord, kUserVariable})},
        {F::PileCell, "PileCell", Join({kQuote, kPileRecord})},
        {F::PileEntryData, "PileEntryData", Join({kQuote, kPileRecord, kPileEntry})},
        {F::PileEntryKind, "PileEntryKind", Join({kQuote, kPileRecord, kPileEntry})},
        {F::NPCName, "NPCName", Join({npc, ","})},
        {F::NPCImage, "NPCImage", Join({npc, ","})},
        {F::NPCEvents, "NPCEvents", npc},
        // One path among the others: it cannot hold the "," between them.
        {F::NPCEventFile, "NPCEventFile", Join({npc, ","})},
        {F::NPCLocation, "NPCLocation", Join({npc}, ";")},
        {F::NPCSpriteRow, "NPCSpriteRow", npc},
        {F::NPCAnimationColumn, "NPCAnimationColumn", npc},
        {F::NPCFlag, "NPCFlag", npc},

        {F::EventName, "EventName", event},
        {F::EventTrigger, "EventTrigger", event},
        {F::EventActions, "EventActions", event},
        {F::EventConditionOperand, "EventConditionOperand", Join({event, kCondition})},
        {F::ChangeVariableName, "ChangeVariableName", Join({action, ":", kUserVariable})},
        {F::ChangeVariableValue, "ChangeVariableValue", Join({action, ":", kUserVariable})},
        {F::MessageSource, "MessageSource", Join({action, ";"})},
        // The text is everything after the speaker's ";".
        {F::MessageText, "MessageText", action},
        {F::WarpActionMap, "WarpActionMap", Join({action, ":", mapPath})},
        {F::WarpActionCoordinate, "WarpActionCoordinate", Join({action, ":"})},
        {F::ShopName, "ShopName", shopText},
        {F::ShopWelcome, "ShopWelcome", shopText},
        {F::ShopPicture, "ShopPicture", Join({action, "%"})},
        {F::ShopFlag, "ShopFlag", Join({action, "%"})},
        {F::ShopArticleName, "ShopArticleName", Join({action, kShop})},
        {F::ShopArticleComment, "ShopArticleComment", shopText},
        {F::ShopArticlePrice, "ShopArticlePrice", Join({action, kShop})},
        {F::ObjectManipObject, "ObjectManipObject", Join({action, ";:"})},
        {F::ObjectManipStep, "ObjectManipStep", Join({action, ";:"})},
        {F::ObjectManipStepArgument, "ObjectManipStepArgument", Join({action, ";:()"})},
        {F::ObjectManipDelay, "ObjectManipDelay", Join({action, ";"})},
        {F::CombatEnemy, "CombatEnemy", Join({action, ";"})},
        {F::CombatEvents, "CombatEvents", Join({action, ";"})},
        {F::MultimediaMusicPath, "MultimediaMusicPath", Join({action, ":"})},
        {F::MultimediaSoundName, "MultimediaSoundName", Join({action, ":"})},
        {F::MultimediaFlag, "MultimediaFlag", Join({action, ":"})},
        {F::GetInputQuestion, "GetInputQuestion", Join({action, ";"})},
        {F::GetInputAnswerText, "GetInputAnswerText", Join({action, ";:()"})},
        {F::GetInputAnswerEvents, "GetInputAnswerEvents", Join({action, ";:()"})},
        // The journal keeps its entries behind "£", parts at ";".
        {F::JournalTitle, "JournalTitle", Join({action, ";"})},
        {F::JournalBody, "JournalBody", Join({action, ";"})},
        {F::JournalVariable, "JournalVariable", Join({action, ";", kUserVariable})},

        {F::EquipmentType, "EquipmentType", content},
        {F::EquipmentName, "EquipmentName", content},
        {F::EquipmentPower, "EquipmentPower", content},
        // A carried piece keeps its full durability behind the last "#".
        {F::EquipmentDurability, "EquipmentDurability", Join({content, "#"})},
        {F::EquipmentPicture, "EquipmentPicture", Join({content}, "\\")},
        {F::BonusName, "BonusName", content},
        {F::BonusAmount, "BonusAmount", content},
        {F::SkillName, "SkillName", content},
        {F::SkillNumber, "SkillNumber", content},
        {F::SkillKind, "SkillKind", content},
        {F::ItemName, "ItemName", content},
        {F::ItemUses, "ItemUses", content},
        {F::ItemRequirementVariable, "ItemRequirementVariable", Join({content, kUserVariable})},
        {F::ItemRequirementValue, "ItemRequirementValue", content},
        {F::ItemEventFile, "ItemEventFile", Join({content}, "\\")},
        {F::ItemEvents, "ItemEvents", Join({content}, "\\,")},
        {F::ItemFlag, "ItemFlag", content},
        {F::EnemyName, "EnemyName", Join({content, kLevelEnemies, ";"})},
        {F::EnemyClass, "EnemyClass", content},
        {F::EnemyStat, "EnemyStat", content},
        // Stored with a grave accent for every "\".
        {F::EnemyPicture, "EnemyPicture", Join({content}, "\\")},
        {F::EnemyStoredPicture, "EnemyStoredPicture", Join({content}, "`")},
        {F::EnemyReward, "EnemyReward", content},
        {F::EnemyRewardChance, "EnemyRewardChance", content},

        {F::TilesetPictureName, "TilesetPictureName", Join({kQuote, "/"})},
        {F::VantorName, "VantorName", vantor},
        {F::VantorDescription, "VantorDescription", vantor},
        // The game keeps the five files in the saved game, joined by "|".
        {F::VantorListFile, "VantorListFile", Join({vantor, ":", kCharacterRecord, "|"})},
        {F::VantorStartMap, "VantorStartMap", Join({vantor, ":", mapPath})},
        {F::VantorRace, "VantorRace", Join({vantor, ":", kCharacterRecord})},
        {F::VantorStartPoints, "VantorStartPoints", Join({vantor, kCharacterRecord, "|"})},
        {F::VantorLevelUpPoints, "VantorLevelUpPoints", Join({vantor, kCharacterRecord, "|"})},
        {F::VantorStat, "VantorStat", Join({vantor, ":\xA3"})},
        {F::VantorFlag, "VantorFlag", vantor},
        {F::VantorDefaultName, "VantorDefaultName", Join({vantor, kCharacterRecord})},

        {F::SaveCharacterField, "SaveCharacterField", Join({kQuote, kCharacterRecord})},
        {F::SaveVantorListFile, "SaveVantorListFile", Join({kQuote, kCharacterRecord, "|"})},
        {F::SaveVantorPoints, "SaveVantorPoints", Join({kQuote, kCharacterRecord, "|"})},
        {F::SaveBonusList, "SaveBonusList", Join({kQuote, "*"})},
        {F::SavePlayerImage, "SavePlayerImage", Join({kQuote})},
        {F::UserVariableName, "UserVariableName", Join({kQuote, kUserVariable})},
        {F::UserVariableValue, "UserVariableValue", Join({kQuote, kUserVariable})},
        {F::PromptAnswer, "PromptAnswer", Join({kUserVariable, kQuote})},
        // The kind follows the last "^", the full durability the last "#".
        {F::CarriedEquipmentRecord, "CarriedEquipmentRecord", Join({kQuote, "*", kPileRecord, kPileEntry})},
        {F::CarriedEquipmentMaxDurability, "CarriedEquipmentMaxDurability",
         Join({kQuote, "*#^", kPileRecord, kPileEntry})},
        {F::CarriedEquipmentKind, "CarriedEquipmentKind", Join({kQuote, "*^", kPileRecord, kPileEntry})},
        {F::CarriedItemField, "CarriedItemField", Join({kQuote, "/\xD6\xF4:", kPileRecord, kPileEntry})},
        {F::CarriedSkillField, "CarriedSkillField", Join({kQuote, "/:"})},
        {F::PileMemoryMapPath, "PileMemoryMapPath", Join({kQuote, kCharacterRecord, kPileMemory})},
        {F::PileMemoryVariable, "PileMemoryVariable", Join({kQuote, kCharacterRecord, kPileMemory})},
        {F::PileMemoryEntries, "PileMemoryEntries", Join({kQuote, kCharacterRecord, "\xC4"})},
    }};
}

const std::array<Row, kRecordFieldCount>& Table() {
    static const std::array<Row, kRecordFieldCount> table = [] {
        std::array<Row, kRecordFieldCount> rows = BuildTable();
        // Rows in enumerator order, so a field is its own index.
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (static_cast<std::size_t>(rows[i].field) != i) std::abort();
        return rows;
    }();
    return table;
}

const std::array<RecordField, kRecordFieldCount>& Fields() {
    static const std::array<RecordField, kRecordFieldCount> fields = [] {
        std::array<RecordField, kRecordFieldCount> all{};
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<RecordField>(i);
        return all;
    }();
    return fields;
}

const Row& RowOf(RecordField field) { return Table()[static_cast<std::size_t>(field)]; }

// Each field's unfit characters as a set of bytes: a whole list file is
// checked on every save, and a set answers each byte at once where a search
// of the row's characters would try each of them in turn.
using ByteSet = std::bitset<256>;
const ByteSet& UnfitSetOf(RecordField field) {
    static const std::array<ByteSet, kRecordFieldCount> sets = [] {
        std::array<ByteSet, kRecordFieldCount> all{};
        for (std::size_t i = 0; i < all.size(); ++i)
            for (char c : Table()[i].unfit) all[i].set(static_cast<unsigned char>(c));
        return all;
    }();
    return sets[static_cast<std::size_t>(field)];
}

}  // namespace

std::string_view UnfitCharacters(RecordField field) { return RowOf(field).unfit; }

// Up to this many unfit characters, the text is searched for each of them
// (a search that runs many bytes at a time) rather than walked byte by byte.
constexpr std::size_t kMostSearchedCharacters = 4;

std::optional<char> FirstUnfitCharacter(RecordField field, std::string_view text) {
    if (const std::string_view chars = UnfitCharacters(field); chars.size() <= kMostSearchedCharacters) {
        // Each search stops where an earlier one found its character.
        std::size_t first = text.size();
        for (char c : chars)
            if (const std::size_t at = text.substr(0, first).find(c); at != std::string_view::npos) first = at;
        if (first == text.size()) return std::nullopt;
        return text[first];
    }
    const ByteSet& unfit = UnfitSetOf(field);
    for (char c : text)
        if (unfit.test(static_cast<unsigned char>(c))) return c;
    return std::nullopt;
}

std::string UnfitCharacterNotice(std::string_view boxName, char character) {
    return "The " + std::string(boxName) + " box cannot hold the character \"" + std::string(1, character) + "\"!";
}

std::string_view RecordFieldName(RecordField field) { return RowOf(field).name; }

std::span<const RecordField> AllRecordFields() { return Fields(); }

std::string UnfitFieldError(RecordField field, char character) {
    return "The field " + std::string(RecordFieldName(field)) + " cannot hold the character \"" +
           std::string(1, character) + "\": it would not read back as written, so nothing was written.";
}

std::optional<std::string> FirstUnfitField(std::span<const FieldText> fields) {
    for (const FieldText& f : fields)
        if (const std::optional<char> c = FirstUnfitCharacter(f.field, f.text)) return UnfitFieldError(f.field, *c);
    return std::nullopt;
}

}  // namespace mv
