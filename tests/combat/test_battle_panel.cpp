// The battle window's player panel and its skill, item and weapon lists.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

#include "combat/battle_panel.h"
#include "combat/player_actions.h"
#include "state/game_state.h"
#include "tests/combat/battle_window_fixture.h"
#include "tests/support/label_fit.h"
#include "tests/support/worn_pictures.h"

namespace mv {
namespace {

// Gloves of power 40 would push the protection figure far above 7 if they were counted. The
// expected 7 shows they are left out.
TEST(BattlePanel, TheFiguresLeaveTheGlovesOutOfTheProtection) {
    PlayerState p;
    p.PlayerName = GameValue::Text("Ana");
    p.PlayerStrength = GameValue::Number(10);
    p.Weapon.Power = GameValue::Number(5);
    p.PlayerLevel = GameValue::Number(1);
    p.PlayerDefence = GameValue::Number(3);
    p.Armour.Power = GameValue::Number(2);
    p.Shield.Power = GameValue::Number(1.5);
    p.Gloves.Power = GameValue::Number(40);
    p.PlayerHP = GameValue::Number(7);
    p.PlayerMaxHP = GameValue::Number(20);
    // BattlePanelTexts returns the ten panel strings in a fixed order. Index 4 is HP as
    // current/maximum, and index 7 is empty.
    const std::array<std::string, 10> t = BattlePanelTexts(p);
    EXPECT_EQ(t[0], "Ana");
    EXPECT_EQ(t[4], "7/20");
    EXPECT_EQ(t[6], "9 To 21");
    EXPECT_EQ(t[7], "");
    EXPECT_EQ(t[9], "7");  // 3 + 2 + 1.5 rounded half away from zero
}

TEST(BattlePanel, TheListsOfferOnlyWhatTheBattleCanUse) {
    // The second argument is compared with each skill's third field. Fire (3) and Heal (1) pass,
    // while Storm (4) does not. Each kept skill is shown as name-type.
    EXPECT_EQ(BattleSkillLines("/Fire:2:3:Dam:5/Heal:1:1:HP:4/Storm:3:4:Dam:9", 3),
              (std::vector<std::string>{"Fire-Dam", "Heal-HP"}));
    // Fields are separated by the 0xD6 byte. Map is dropped because its last field is 0, and Rope
    // because it has only a use count. Potion shows its use count in brackets.
    EXPECT_EQ(BattleItemLines("/Potion\xD6" "2\xD6x\xD6" "1\xD6" "1\xD6" "1/Map\xD6" "1\xD6x\xD6" "1\xD6" "1\xD6" "0"
                              "/Rope\xD6" "1"),
              (std::vector<std::string>{"Potion(2)"}));
    // Each entry reads kind:name:power:durability#maximum^n and is listed as name-kind
    // (durability/maximum). Armour is never listed, and neither is the Bow, whose number after '^'
    // is 2.
    const std::string equipment = "*Sword:Blade-X:5:3/a/b#9^1*Armour:Mail:4:2/a#8^1*Bow:Yew:3:1#4^2*Fists:Bare:1:7#7^1";
    EXPECT_EQ(BattleWeaponLines(equipment), (std::vector<std::string>{"Blade-X-Sword (3/9)", "Bare-Fists (7/7)"}));
    // Equipment that holds only armour yields an empty list rather than a placeholder line.
    EXPECT_TRUE(BattleWeaponLines("*Armour:Mail:4:2#8^1").empty());
}

// The weapon list shows exactly the lines the weapon change can find: both
// take an entry's kind and its line from the carried goods' one reader.
TEST(BattlePanel, EveryListedWeaponIsOneTheWeaponChangeEquips) {
    struct Case {
        const char* equipment;
        std::vector<std::string> lines;
    };
    // The cases are: an entry with text after "^1" (nothing listed), a sword carrying bonus text
    // between slashes (listed), and a bow written "^ 1" (listed).
    for (const Case& c : {Case{"*Sword:Blade:5:3#9^1x", {}},
                          Case{"*Sword:Blade:5:3/|Keen^Edge:0:1/#9^1", {"Blade-Sword (3/9)"}},
                          Case{"*Armour:Mail:4:2#8^1*Bow:Yew:3:1#4^ 1", {"Yew-Bow (1/4)"}}}) {
        SCOPED_TRACE(c.equipment);
        EXPECT_EQ(BattleWeaponLines(c.equipment), c.lines);
        const test::WornPictures pictures;  // a weapon is put on only when its sheet loads
        for (const std::string& line : BattleWeaponLines(c.equipment)) {
            PlayerState p;
            p.PlayerEquipment = c.equipment;
            // Each listed line is handed to ChangeWeapon as is. The equipped weapon's name must
            // match the part of the line before its first '-'.
            ChangeWeapon(p, line);
            EXPECT_EQ(p.Weapon.Name.asText(), line.substr(0, line.find('-'))) << line;
        }
    }
}

// Adds nothing to the shared battle window fixture.
class BattlePanelWindowTest : public test::BattleWindowFixture {};

TEST_F(BattlePanelWindowTest, RedrawingKeepsEachSkillOnceAndFillsThePanel) {
    GameState& g = Game();
    g.Player.PlayerSkills = "/Fire:2:1:Dam:5/Heal:1:1:HP:4";
    g.Player.PlayerSpellpower = GameValue::Number(1);
    g.Player.PlayerEquipment = "*Sword:Blade:5:3#9^1";
    BattleScreen& w = Start();
    // Redrawing twice checks that the refill does not append to the combo box: two skills stay two
    // entries.
    w.UpdatePlayerStats();
    w.UpdatePlayerStats();
    EXPECT_EQ(w.cbospell->count(), 2);
    EXPECT_EQ(w.elements[0]->text(), "Ana");
    EXPECT_EQ(w.elements[4]->text(), "20/20");
    // The panel has no label at index 7, matching the empty text BattlePanelTexts gives for that
    // slot.
    EXPECT_EQ(w.elements[7], nullptr);
    w.DrawEquips();
    ASSERT_EQ(w.lstequipweap->count(), 1);
    EXPECT_EQ(w.lstequipweap->item(0)->text(), "Blade-Sword (3/9)");
}

// Every figure of the window stays whole when it grows after the window is
// shown (from one digit to three), with a long enemy name and each of the
// three frames open.
TEST_F(BattlePanelWindowTest, EveryLabelShowsItsWholeText) {
    GameState& g = Game();
    g.Player.PlayerName = GameValue::Text("Wren");
    g.Player.PlayerRace = GameValue::Text("Elf");
    // Every figure starts at one digit so that the later jump to three digits is a real change.
    g.Player.PlayerHP = g.Player.PlayerMaxHP = GameValue::Number(1);
    g.Player.PlayerSP = g.Player.PlayerMaxSP = GameValue::Number(1);
    g.Player.PlayerSkills = "/Greater Mend:7:3:HP:12";
    g.Player.PlayerItems = "/Healing Potion\xD6" "2\xD6x\xD6" "1\xD6" "1\xD6" "1";
    g.Player.PlayerEquipment = "*Sword:Long Sword:7:80#80^1";
    WriteEnemies(Enemy("Goblin Shaman", "Mage", "240"));
    BattleScreen& w = Start();
    // The window is shown before the figures grow, so the labels are first laid out for the short
    // texts.
    w.show();
    w.UpdatePlayerStats();

    g.Player.PlayerName = GameValue::Text("Wren Brambleford");
    g.Player.PlayerRace = GameValue::Text("Dwarf");
    g.Player.PlayerHP = g.Player.PlayerMaxHP = GameValue::Number(140);
    g.Player.PlayerSP = g.Player.PlayerMaxSP = GameValue::Number(125);
    g.Player.PlayerStrength = GameValue::Number(128);
    g.Player.Weapon.Power = GameValue::Number(9);
    g.Player.PlayerDefence = GameValue::Number(100);
    g.Player.Armour.Power = GameValue::Number(6);
    g.Player.PlayerSpellpower = GameValue::Number(12);
    w.UpdatePlayerStats();
    w.DrawEquips();
    ASSERT_EQ(w.elements[4]->text(), "140/140");
    // LabelsCutOff names each label whose text does not fit, so an empty list means every label
    // shows in full.
    EXPECT_EQ(test::LabelsCutOff(w), std::vector<std::string>{});
    // The Skills, Items and Weapons frames are opened one at a time, each cancelled before the
    // next. This checks the labels inside each frame as well.
    w.cmdmagic_Click();
    w.cbospell->setCurrentIndex(0);
    w.cbospell_Click();
    EXPECT_EQ(test::LabelsCutOff(w), std::vector<std::string>{});
    w.cmdcancelmagic_Click();
    w.cmditem_Click();
    EXPECT_EQ(test::LabelsCutOff(w), std::vector<std::string>{});
    w.cmdcancelitem_Click();
    w.cmdequipweap_Click();
    EXPECT_EQ(test::LabelsCutOff(w), std::vector<std::string>{});
}

}  // namespace
}  // namespace mv
