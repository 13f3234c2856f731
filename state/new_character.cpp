/*
 * Gives a player the starting kit and the pictures drawn from it. StartAtLevelOne resets a player
 * to level one and calls PutOnDefaultEquipment; SetUpNewPlayer writes a made character's name,
 * race and stats and then calls StartAtLevelOne. LoadEquipmentSheets reads the sheets from
 * whatever picture paths the slots hold at the time.
 */
#include "state/new_character.h"

#include "state/game_state.h"
#include "state/equipment_sheets.h"
#include "state/textures.h"

namespace mv {

namespace {

// One slot of the default kit; slot is a member pointer into PlayerState, so a single loop can
// fill all six slots.
struct DefaultSlot {
    EquipSlot PlayerState::*slot;
    const char* name;
    double power;
    double durability;
    const char* picture;
};

// A slot's durability is used for both its current and its maximum durability; the shield has no
// picture path.
constexpr DefaultSlot kDefaultEquipment[] = {
    {&PlayerState::Weapon, "Fists", 1, 99, "\\images\\weapons\\defaultweapon.bmp"},
    {&PlayerState::Armour, "Light Clothes", 1, 99, "\\images\\bodies\\defaultbody.bmp"},
    {&PlayerState::Shield, "None", 0, 0, ""},
    {&PlayerState::Helmet, "None", 0, 0, "\\images\\heads\\defaulthead.bmp"},
    {&PlayerState::Boots, "Boots", 1, 99, "\\images\\boots\\defaultboots.bmp"},
    {&PlayerState::Gloves, "None", 0, 0, "\\images\\gloves\\defaultgloves.bmp"},
};

// A picture that cannot be loaded becomes an empty image rather than a failure.
QImage LoadSheet(const GameValue& storedPath) {
    return LoadProgramPicture(storedPath.asText()).value_or(QImage());
}

}  // namespace

void PutOnDefaultEquipment(PlayerState& p) {
    for (const DefaultSlot& d : kDefaultEquipment) {
        EquipSlot& slot = p.*d.slot;
        slot.Name = GameValue::Text(d.name);
        slot.Power = GameValue::Number(d.power);
        slot.Durability = GameValue::Number(d.durability);
        slot.MaxDurability = GameValue::Number(d.durability);
        slot.PicturePath = GameValue::Text(d.picture);
        // Bonuses of the gear worn before are dropped, so none carry over to the default kit.
        slot.Bonuses.clear();
    }
    p.WeaponIsFists = true;
    p.WeaponIsSword = false;
    p.WeaponIsBow = false;
}

void LoadEquipmentSheets(Textures& t, const PlayerState& p) {
    t.grossbody = LoadSheet(p.Armour.PicturePath);
    t.grossboots = LoadSheet(p.Boots.PicturePath);
    t.grosshead = LoadSheet(p.Helmet.PicturePath);
    t.grossgloves = LoadSheet(p.Gloves.PicturePath);
    t.grossshield = QImage();
    t.grossweapon = LoadSheet(p.Weapon.PicturePath);
}

void SetUpNewPlayer(GameState& g, const NewCharacter& c) {
    PlayerState& p = g.Player;
    p.PlayerName = GameValue::Text(c.name);
    p.PlayerRace = GameValue::Text(c.race);
    const auto stat = [&c](int i) { return GameValue::Number(c.stats[i]); };
    p.PlayerStrength = stat(0);
    p.PlayerDefence = stat(1);
    // Current and maximum hit and skill points come from one stat each, so the player starts full.
    p.PlayerHP = p.PlayerMaxHP = stat(2);
    p.PlayerSP = p.PlayerMaxSP = stat(3);
    p.PlayerSpellpower = stat(4);
    p.PlayerSpeed = stat(5);
    p.PlayerAgility = stat(6);
    // StartAtLevelOne leaves the stats just set alone, changing only gear, gold, experience, level
    // and the carried lists.
    StartAtLevelOne(g, 200);
    // A new character begins a game of his own: nothing of another game's
    // story, and no day of it, is his.
    p.JournalText.clear();
    p.dayspassed = GameValue::Number(0);
}

void StartAtLevelOne(GameState& g, double gold) {
    PlayerState& p = g.Player;
    PutOnDefaultEquipment(p);

    g.Battle.TempAttack = GameValue::Number(0);
    g.Battle.TempDefence = GameValue::Number(0);
    p.PlayerGold = GameValue::Number(gold);
    p.PlayerExperience = GameValue::Number(0);
    p.ExpToNextLevel = GameValue::Number(1000);
    p.PlayerLevel = GameValue::Number(1);
    p.PlayerEquipment.clear();
    p.PlayerSkills.clear();
    g.Flags.CreatingCharacter = false;
    p.UserVariables.Clear();
    p.PileRemains.clear();
    p.PlayerItems.clear();
    p.PlayerUsesImage = false;
    p.PlayerImage = GameValue::Text("");
    p.PlayerSprite = GameValue::Number(0);
}

void CharacterWindowClosed(GameState& g) {
    g.Flags.CreatingCharacter = false;
    g.Flags.Block.Close(Blocker::DeadGame);
}

}  // namespace mv
