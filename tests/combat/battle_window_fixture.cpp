/*
 * Prepares battle-window tests. SetUp points the vantor's list file at index 3 to an enemies file
 * and gives the player a name, a race, level 1, 20 HP and 5 SP, with music off. Enemy builds one
 * enemy record, WriteEnemies writes records as a content list file to that path, and Start flags
 * combat and opens the battle screen. TearDown deletes any battle screen left open and clears
 * scripted random numbers before the base teardown runs.
 */
#include "tests/combat/battle_window_fixture.h"

#include "formats/content_list_file.h"
#include "platform/system/random.h"
#include "state/game_state.h"
#include "world/battle_start.h"

namespace mv::test {

void BattleWindowFixture::SetUp() {
    GameFixture::SetUp();
    GameState& g = Game();
    // WriteEnemies writes to this same entry, so the two must stay in step.
    g.Vantor.ListFiles[3] = "\\data\\enemies.mve";
    g.Player.PlayerName = GameValue::Text("Ana");
    g.Player.PlayerRace = GameValue::Text("Elf");
    g.Player.PlayerLevel = GameValue::Number(1);
    g.Player.PlayerHP = GameValue::Number(20);
    g.Player.PlayerMaxHP = GameValue::Number(20);
    g.Player.PlayerSP = GameValue::Number(5);
    g.Player.PlayerMaxSP = GameValue::Number(5);
    g.Flags.PlayMusic = false;
}

void BattleWindowFixture::TearDown() {
    // Deleted here so the next test starts with no battle screen open.
    if (BattleScreen::Existing() != nullptr) delete BattleScreen::Existing();
    platform::ClearRandomScript();
    GameFixture::TearDown();
}

// Fixes every field but the parameters, for example sp 7, weapon power 5 and exp 40.
// Enemy("Orc","Warrior","30","Axe","orc.bmp","1","s","r") gives
// "\Orc:Warrior:30:7:Axe:5:6:4:3:2:40:12:1:2:1:0:10:0:orc.bmp:1,s,r".
std::string BattleWindowFixture::Enemy(const std::string& name, const std::string& cls, const std::string& hp,
                                       const std::string& weapon, const std::string& picture,
                                       const std::string& flee, const std::string& skills,
                                       const std::string& rewards) {
    // name:class:hp:sp:weapon class:weapon power:attack:defence:speed:agility:
    // exp:gold:skill level:armour:hp potions:sp potions:hp power:sp power:picture:flee
    return "\\" + name + ":" + cls + ":" + hp + ":7:" + weapon + ":5:6:4:3:2:40:12:1:2:1:0:10:0:" + picture + ":" +
           flee + "," + skills + "," + rewards;
}

void BattleWindowFixture::WriteEnemies(const std::string& records) {
    WriteFile(Game().Vantor.ListFiles[3], FormatContentListFile(records));
}

BattleScreen& BattleWindowFixture::Start() {
    Game().Flags.InCombat = true;
    ShowBattleScreen();
    return BattleScreen::Get();
}

}  // namespace mv::test
