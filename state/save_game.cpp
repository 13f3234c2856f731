/*
 * Moves the game between the shared state and a SaveFile. The kBindings table pairs each plain
 * character field with an accessor into PlayerState, so BuildSaveFile and ApplySaveFile walk the
 * same list in opposite directions. The followers, position, map, pile memory and vantor data, and
 * the save's parts outside the character record, are copied by hand on both sides.
 * SaveReadBackProblem tests a built save by formatting and parsing it again, and the remaining
 * functions compose the notices for refused paths and failed loads or saves.
 */
#include "state/save_game.h"

#include "formats/field_rules.h"
#include "formats/numbers.h"
#include "formats/separated_fields.h"
#include "state/game_state.h"
#include "state/new_game.h"
#include "state/pile_memory.h"

namespace mv {

namespace {

using F = CharacterString::Field;
using Access = GameValue& (*)(PlayerState&);

// One field of the character record and the player value it keeps. Number
// fields read back as numbers when their text is one.
struct CharacterBinding {
    F field;
    Access at;
    // Only when this is true is the field's text tried as a whole number on load; when it is
    // false, even "12" stays text.
    bool number;
};

// Each entry's lambda captures nothing, so it converts to the plain function pointer Access and
// the table can be constexpr. The accessor returns a reference, so one entry serves both to read
// the value when saving and to write it when loading.
#define MV_FIELD(name, expr, number) {F::name, [](PlayerState& p) -> GameValue& { return expr; }, number}
constexpr CharacterBinding kBindings[] = {
    MV_FIELD(PlayerHP, p.PlayerHP, true),
    MV_FIELD(PlayerMaxHP, p.PlayerMaxHP, true),
    MV_FIELD(PlayerSP, p.PlayerSP, true),
    MV_FIELD(PlayerMaxSP, p.PlayerMaxSP, true),
    MV_FIELD(PlayerGold, p.PlayerGold, true),
    MV_FIELD(PlayerExperience, p.PlayerExperience, true),
    MV_FIELD(PlayerLevel, p.PlayerLevel, true),
    MV_FIELD(PlayerStrength, p.PlayerStrength, true),
    MV_FIELD(PlayerDefence, p.PlayerDefence, true),
    MV_FIELD(ArmourPower, p.Armour.Power, true),
    MV_FIELD(WeaponPower, p.Weapon.Power, true),
    MV_FIELD(WeaponName, p.Weapon.Name, false),
    MV_FIELD(ArmourName, p.Armour.Name, false),
    MV_FIELD(PlayerName, p.PlayerName, false),
    MV_FIELD(PlayerRace, p.PlayerRace, false),
    MV_FIELD(PlayerAgility, p.PlayerAgility, true),
    MV_FIELD(PlayerSpeed, p.PlayerSpeed, true),
    MV_FIELD(PlayerSpellpower, p.PlayerSpellpower, true),
    MV_FIELD(ShieldPower, p.Shield.Power, true),
    MV_FIELD(HelmetPower, p.Helmet.Power, true),
    MV_FIELD(BootsPower, p.Boots.Power, true),
    MV_FIELD(GlovesPower, p.Gloves.Power, true),
    MV_FIELD(WeaponDurability, p.Weapon.Durability, true),
    MV_FIELD(ArmourDurability, p.Armour.Durability, true),
    MV_FIELD(ShieldDurability, p.Shield.Durability, true),
    MV_FIELD(BootsDurability, p.Boots.Durability, true),
    MV_FIELD(GlovesDurability, p.Gloves.Durability, true),
    MV_FIELD(HelmetDurability, p.Helmet.Durability, true),
    MV_FIELD(WeaponMaxDurability, p.Weapon.MaxDurability, true),
    MV_FIELD(ArmourMaxDurability, p.Armour.MaxDurability, true),
    MV_FIELD(ShieldMaxDurability, p.Shield.MaxDurability, true),
    MV_FIELD(HelmetMaxDurability, p.Helmet.MaxDurability, true),
    MV_FIELD(BootsMaxDurability, p.Boots.MaxDurability, true),
    MV_FIELD(GlovesMaxDurability, p.Gloves.MaxDurability, true),
    MV_FIELD(ShieldName, p.Shield.Name, false),
    MV_FIELD(HelmetName, p.Helmet.Name, false),
    MV_FIELD(GlovesName, p.Gloves.Name, false),
    MV_FIELD(BootsName, p.Boots.Name, false),
    MV_FIELD(ExpToNextLevel, p.ExpToNextLevel, true),
    MV_FIELD(ArmourPicturePath, p.Armour.PicturePath, false),
    MV_FIELD(HelmetPicturePath, p.Helmet.PicturePath, false),
    MV_FIELD(BootsPicturePath, p.Boots.PicturePath, false),
    MV_FIELD(GlovesPicturePath, p.Gloves.PicturePath, false),
    MV_FIELD(ShieldPicturePath, p.Shield.PicturePath, false),
    MV_FIELD(WeaponPicturePath, p.Weapon.PicturePath, false),
};
#undef MV_FIELD

// The six bonus lists in the order of the save's bonus item.
std::string* BonusList(PlayerState& p, SavedBonusSlot slot) {
    switch (slot) {
        case SavedBonusSlot::Weapon: return &p.Weapon.Bonuses;
        case SavedBonusSlot::Armour: return &p.Armour.Bonuses;
        case SavedBonusSlot::Shield: return &p.Shield.Bonuses;
        case SavedBonusSlot::Helmet: return &p.Helmet.Bonuses;
        case SavedBonusSlot::Gloves: return &p.Gloves.Bonuses;
        case SavedBonusSlot::Boots: return &p.Boots.Bonuses;
    }
    // This is reached only for a value outside the six enumerators, and returning the Weapon list
    // means callers never get a null pointer.
    return &p.Weapon.Bonuses;
}

constexpr SavedBonusSlot kBonusSlots[] = {SavedBonusSlot::Weapon, SavedBonusSlot::Armour, SavedBonusSlot::Shield,
                                          SavedBonusSlot::Helmet, SavedBonusSlot::Gloves, SavedBonusSlot::Boots};

// With number set, "40" becomes Number(40), while "40 gold" stays Text. When number is false, any
// text stays Text.
GameValue ReadBack(std::string_view text, bool number) {
    if (number && IsWholeNumberText(text)) return GameValue::Number(NumberOf(text));
    return GameValue::Text(std::string(text));
}

// For example, ("loading", "hero.mvs", "Path not found") gives "There was an error loading the
// Character File:\r\nhero.mvs\r\nThis is the Error:\r\n(Path not found)".
std::string FailureText(std::string_view what, std::string_view fileTitle, std::string_view error) {
    std::string text = "There was an error ";
    text += what;
    text += " the Character File:\r\n";
    text += fileTitle;
    text += "\r\nThis is the Error:\r\n(";
    text += error;
    text += ")";
    return text;
}

}  // namespace

std::string FollowersOfMap(const LevelState& level) {
    std::string followers;
    for (std::string_view record : SplitSkippingEmpty(level.MapNPCs, ';')) {
        // Only records whose piece at index 8 is "1" are kept. Pieces 1 and 0 index the NPC grid,
        // and an index that does not convert becomes kNoCell. With two such NPCs A and B the
        // result is "£A£B", with the separator before each record; it is empty when no NPC
        // follows.
        if (PieceAt(record, ':', 8) != "1") continue;
        const std::string_view npc = level.NPCGrid.Get(CellIndex(NumberOf(PieceAt(record, ':', 1))).value_or(kNoCell),
                                                   CellIndex(NumberOf(PieceAt(record, ':', 0))).value_or(kNoCell));
        if (npc.empty()) continue;  // a record that stands on no NPC has nothing to keep
        followers += '\xA3';
        followers += npc;
    }
    return followers;
}

SaveFile BuildSaveFile(const GameState& g) {
    // This is a copy because the Access accessors need a non-const PlayerState, and g is const.
    PlayerState p = g.Player;
    SaveFile s;
    CharacterString& c = s.character;
    for (const CharacterBinding& b : kBindings) c.set(b.field, b.at(p));
    c[F::Followers] = g.Level.SavedNPCCells;
    // The sprite coordinates are stored in tiles, column then row, and ApplySaveFile multiplies
    // them back by kTwipsPerTile.
    c[F::TilePosition] = FormatNumber(p.SpriteLeft / kTwipsPerTile) + ";" + FormatNumber(p.SpriteTop / kTwipsPerTile);
    c[F::CurrentMapPath] = g.Level.CurrentMapPath;
    // The pile memory is saved with the current map's changed piles folded in, as if the map were
    // being left. Piles changed on the save's own map therefore come back on load.
    c.pileRemains = RemainsAfterLeaving(p.PileRemains, g.Level);

    SavedVantor vantor;
    vantor.listFiles = g.Vantor.ListFiles;
    vantor.expStats = g.Vantor.ExpStats.asText();
    // This is kept as decimal text; loading reads it with NumberOf and narrows it with ToInt16.
    vantor.statsToStart = std::to_string(g.Vantor.StatsToStart);
    c.setSavedVantor(vantor);

    s.userVariables = p.UserVariables.text();
    s.weaponIsSword = GameValue::Truth(p.WeaponIsSword);
    s.weaponIsFists = GameValue::Truth(p.WeaponIsFists);
    s.weaponIsBow = GameValue::Truth(p.WeaponIsBow);
    s.playerEquipment = p.PlayerEquipment;
    s.playerSkills = p.PlayerSkills;
    for (SavedBonusSlot slot : kBonusSlots) s.bonus(slot) = *BonusList(p, slot);
    s.day = p.dayn;
    s.daysPassed = p.dayspassed;
    s.playerItems = p.PlayerItems;
    s.usesImage = GameValue::Truth(p.PlayerUsesImage);
    s.playerImage = p.PlayerImage.asText();
    s.playerSprite = p.PlayerSprite;
    s.animationOn = GameValue::Truth(p.AnimationOn);
    s.journal = p.JournalText;
    return s;
}

bool CheckSaveFile(const SaveFile& save, std::string* error) {
    // A record read short fails: 48 fields read gives "The character record holds 48 of its 50
    // fields". error may be null when the caller only tests.
    if (save.character.fieldsRead < CharacterString::kFieldCount) {
        if (error)
            *error = "The character record holds " + std::to_string(save.character.fieldsRead) + " of its " +
                     std::to_string(CharacterString::kFieldCount) + " fields";
        return false;
    }
    return true;
}

void ApplySaveFile(GameState& g, const SaveFile& s) {
    PlayerState& p = g.Player;
    p.WeaponIsSword = s.weaponIsSword.asTruth();
    p.WeaponIsFists = s.weaponIsFists.asTruth();
    p.WeaponIsBow = s.weaponIsBow.asTruth();
    p.PlayerEquipment = s.playerEquipment;
    p.PlayerSkills = s.playerSkills;
    p.dayn = s.day;
    p.dayspassed = s.daysPassed;
    p.PlayerItems = s.playerItems;
    p.PlayerUsesImage = s.usesImage.asTruth();
    p.PlayerImage = GameValue::Text(s.playerImage);
    p.PlayerSprite = s.playerSprite;
    p.AnimationOn = s.animationOn.asTruth();
    p.JournalText = s.journal;
    for (SavedBonusSlot slot : kBonusSlots) *BonusList(p, slot) = s.bonus(slot);

    const CharacterString& c = s.character;
    // A number field whose text is not a whole number is put back as text, not dropped.
    for (const CharacterBinding& b : kBindings) b.at(p) = ReadBack(c[b.field], b.number);
    g.Level.LoadedNPCCells = c[F::Followers];
    const std::string& position = c[F::TilePosition];
    const std::string_view x = PieceAt(position, ';', 0);
    const std::string_view y = PieceAt(position, ';', 1);
    // The same two pieces give both the tile values and, scaled by kTwipsPerTile, the sprite's
    // coordinates, so the sprite stands on the saved tile.
    p.PlayerX = ReadBack(x, true);
    p.PlayerY = ReadBack(y, true);
    p.SpriteLeft = kTwipsPerTile * NumberOf(x);
    p.SpriteTop = kTwipsPerTile * NumberOf(y);
    p.UserVariables.Assign(s.userVariables);
    p.PileRemains = c.pileRemains;

    if (const std::optional<SavedVantor> vantor = c.savedVantor()) {
        g.Vantor.ListFiles = vantor->listFiles;
        g.Vantor.ExpStats = ReadBack(vantor->expStats, true);
        g.Vantor.StatsToStart = ToInt16(NumberOf(vantor->statsToStart));
    }

    ClearPlayFlags(g);
}

std::optional<std::string> SaveReadBackProblem(const GameState& g, const SaveFile& save) {
    // A save without its map (a game over, or not yet on a map) would never load.
    if (SavedMapPath(save).empty()) return std::string("The game is on no map, and its save would not load");
    // A field named by FieldReadBackDifferently comes first. Only when there is none is the whole
    // save formatted and parsed again and its vantor list files compared with the game's. A save
    // that does not parse back also lands here and is reported as the VantorListFiles field.
    std::optional<std::string> field = FieldReadBackDifferently(save);
    if (!field) {
        const std::optional<SaveFile> back = ParseSaveFile(FormatSaveFile(save));
        const std::optional<SavedVantor> vantor = back ? back->character.savedVantor() : std::nullopt;
        if (!vantor || vantor->listFiles != g.Vantor.ListFiles)
            field = CharacterFieldNames()[CharacterString::VantorListFiles];
    }
    if (!field) return std::nullopt;
    return "The field " + *field + " of the character record holds \xA5 or |, and would not read back as it is";
}

bool PathSaveCannotKeep(std::string_view path) {
    return FirstUnfitCharacter(RecordField::SaveVantorListFile, path).has_value();
}

std::string UnsavablePathText(std::string_view path) {
    // Only a double quote gets its own words; every other unfit character is reported as ¥ or |.
    // For example, a path a"b gives "…holds a double quote: a"b".
    const bool quote = FirstUnfitCharacter(RecordField::SaveVantorListFile, path) == '"';
    return "A saved game cannot keep this path, as it holds " + std::string(quote ? "a double quote" : "\xA5 or |") +
           ": " + std::string(path);
}

std::string LoadFailureText(std::string_view fileTitle, std::string_view error) {
    return FailureText("loading", fileTitle, error);
}

std::string SaveFailureText(std::string_view fileTitle, std::string_view error) {
    return FailureText("saving", fileTitle, error);
}

}  // namespace mv
