#pragma once
// What each field of every record the game and the tools write may hold.
//
// Nothing in a record is escaped: a field that holds a separator of its own
// record, or of any record, list, line or file item that record is nested
// in, splits or shifts what comes back when it is read. Each field below
// names the characters it cannot hold; every place that takes a text into a
// record (the editors, the creators, the game's typed answers, the writers)
// asks this one table.
//
// A record that travels carries its nesting with it: a content record goes
// whole into shops, piles, rewards and the player's carried goods, a map
// path into the saved game and its pile memory, a name into the user
// variables. Such a field's row holds the separators of every place it goes.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mv {

// The separators of the four content lists and their records
// (":" "/" "," "|" "\" "Ö" "×" "ô") and the list file's double quote: no text of
// a content record may hold them.
inline constexpr std::string_view kContentListSeparators = ":/,|\\\xD6\xD7\xF4\"";

enum class RecordField {
    // A whole text item of any data file (an event list, a carried list).
    TextItem,

    // The map file: its items and the level objects it carries.
    MapTileCell,
    MapTune,
    MapTileset,
    MapEncounterRate,
    MapExtra,
    SpecialTileCell,  // a special tile's cell, activation and kind
    MessageTileText,
    MessageTileSource,
    // A message tile's source or text as the level editor's message boxes
    // take it: beside its record's separators, the map file's ":" "\" "*"
    // that those boxes have always refused.
    MessageTileTyped,
    WarpTargetMap,
    WarpArrival,  // either part of the arrival, x or y
    ScreenWarpMap,
    LevelEnemyKey,    // also in an enemy set file
    LevelEnemyLevel,  // the lowest or the highest level, as typed
    EnemySetName,     // the file name of an enemy set, as Save Set and Load Set take it
    PileVariable,
    PileCell,
    PileEntryData,  // the equipment or item record lying in a pile
    PileEntryKind,
    NPCName,
    NPCImage,
    NPCEvents,
    NPCEventFile,  // one path of the event field, as a Browse adds it
    NPCLocation,  // x ";" y
    NPCSpriteRow,
    NPCAnimationColumn,
    NPCFlag,  // the True/False and 1/0 fields

    // Events, in the map's event list and in saved-event files.
    EventName,
    EventTrigger,
    EventActions,  // the whole action list of an event
    EventConditionOperand,
    ChangeVariableName,
    ChangeVariableValue,
    MessageSource,
    MessageText,
    WarpActionMap,
    WarpActionCoordinate,
    ShopName,
    ShopWelcome,
    ShopPicture,
    ShopFlag,  // can repair, can sell, can buy
    ShopArticleName,  // the content record an article sells
    ShopArticleComment,
    ShopArticlePrice,
    ObjectManipObject,
    ObjectManipStep,  // a whole step, its name and argument
    ObjectManipStepArgument,
    ObjectManipDelay,
    CombatEnemy,
    CombatEvents,
    MultimediaMusicPath,
    MultimediaSoundName,
    MultimediaFlag,
    GetInputQuestion,
    GetInputAnswerText,
    GetInputAnswerEvents,
    JournalTitle,
    JournalBody,
    JournalVariable,

    // The content lists' records (and the records copied from them).
    EquipmentType,
    EquipmentName,
    EquipmentPower,
    EquipmentDurability,
    EquipmentPicture,
    BonusName,
    BonusAmount,
    SkillName,
    SkillNumber,  // cost, level and amount as typed
    SkillKind,
    ItemName,
    ItemUses,
    ItemRequirementVariable,
    ItemRequirementValue,
    ItemEventFile,  // one path of the event field
    ItemEvents,     // the whole event field, paths joined by ", "
    ItemFlag,
    EnemyName,
    EnemyClass,
    EnemyStat,  // every typed number of the stats segment
    EnemyPicture,        // the path, "\" as it is
    EnemyStoredPicture,  // the path as the record stores it, a grave accent for "\"
    EnemyReward,         // the display key of a reward
    EnemyRewardChance,

    // Tilesets and vantors.
    TilesetPictureName,
    VantorName,
    VantorDescription,
    VantorListFile,  // one of the four content list files
    VantorStartMap,
    VantorRace,
    VantorStartPoints,
    VantorLevelUpPoints,
    VantorStat,  // the base and editable stats
    VantorFlag,
    VantorDefaultName,

    // The saved game and what the player carries.
    SaveCharacterField,  // any field of the character record (name, race, ...)
    SaveVantorListFile,
    SaveVantorPoints,
    SaveBonusList,
    SavePlayerImage,
    UserVariableName,
    UserVariableValue,
    PromptAnswer,  // the game's typed prompt answer, kept as a user variable
    CarriedEquipmentRecord,
    CarriedEquipmentMaxDurability,
    CarriedEquipmentKind,
    CarriedItemField,
    CarriedSkillField,
    PileMemoryMapPath,
    PileMemoryVariable,  // the pile's variable, which tells a pile from one put in its place
    PileMemoryEntries,
};

inline constexpr std::size_t kRecordFieldCount = static_cast<std::size_t>(RecordField::PileMemoryEntries) + 1;

// The characters the field cannot hold: its own record's separators and those
// of every record, list and line it is nested in (and the double quote where
// it sits in a quoted item).
std::string_view UnfitCharacters(RecordField field);

// The first byte of text that the field cannot hold; nullopt when the text fits.
std::optional<char> FirstUnfitCharacter(RecordField field, std::string_view text);

// The notice for a box whose text does not fit, when no refusal text of its
// own exists: names the box and the character, e.g.
//   The Name box cannot hold the character "|"!
std::string UnfitCharacterNotice(std::string_view boxName, char character);

// The field's name as the code spells it ("WarpTargetMap"), for messages and
// tests.
std::string_view RecordFieldName(RecordField field);

// Every field, in declaration order.
std::span<const RecordField> AllRecordFields();

// The first field of `fields` whose text does not fit, as the name a writer's
// error gives: nothing when all fit. Each pair is a field and its text.
struct FieldText {
    RecordField field;
    std::string_view text;
};
std::optional<std::string> FirstUnfitField(std::span<const FieldText> fields);

// A writer's error for a record that does not fit: which field, which
// character, and that nothing was written.
std::string UnfitFieldError(RecordField field, char character);

}  // namespace mv
