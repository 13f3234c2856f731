// Picking up from the pile under the player, and the pile counted as taken
// only once it is empty.
#include <gtest/gtest.h>

#include <QFrame>
#include <QListWidget>
#include <QPushButton>

#include "state/game_state.h"
#include "tests/world/movement_fixture.h"
#include "world/key_codes.h"
#include "player/ground_pickup.h"

namespace mv::test {
namespace {

// The pick-up's result is compared byte for byte with this record, so its text must stay exactly
// as the pile holds it; the carried items later show the same text after a "/".
const std::string kPotion = "Potion\xD6" "2\xD6\xD6\xD6" "1\xD6" "1";
const std::string kSword = "Weapon:Sword:5:20/|x:0:1/\\images\\weapons\\sword.bmp#18^1";

// Builds a pile's text the way the grid stores it: for each entry, a leading marker byte, the
// record, a second separator byte and the kind, appended in the order given, so an expected pile
// can be written from the same list of pairs.
std::string PileOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string pile;
    for (const auto& [data, kind] : entries) pile += "\x83" + data + "\xA7" + kind;
    return pile;
}

// Each test starts from one level with two named pile records and from the player's variables, so
// a test can see which pile, if any, the pick-up marks as taken.
class PilePickupTest : public testing::Test {
protected:
    void SetUp() override {
        // Two pile records in the level's list, "&chest" with a potion and a sword at 3;4 and
        // "&other" with a potion at 5;5; each is its name, its entries and its location.
        g.Level.MapPiles = "\xC4&chest\xA5" + PileOf({{kPotion, "2"}, {kSword, "1"}}) + "\xA5" "3;4" +
                           "\xC4&other\xA5" + PileOf({{kPotion, "2"}}) + "\xA5" "5;5";
        // Only the chest's entries are placed on the grid; nothing is placed at 5,5, so the
        // "&other" record has no pile to be taken from.
        g.Level.PileGrid.Set(3, 4, PileOf({{kPotion, "2"}, {kSword, "1"}}));
        // Both pile variables start at 0, so any 1 seen later was written by a pick-up.
        g.Player.UserVariables.Assign("|chest=0|other=0");
    }
    GameState g;
};

TEST_F(PilePickupTest, ThePileIsTakenOnlyWhenItsLastArticleIs) {
    // The potion is of kind 2 and goes to the carried items with a "/" before its record; the
    // sword is still on the cell, so the chest stays at 0.
    EXPECT_TRUE(PickUpFromPile(g, 3, 4, "Potion(2)"));
    EXPECT_EQ(g.Player.PlayerItems, "/" + kPotion);
    EXPECT_EQ(g.Level.PileGrid.Get(3, 4), PileOf({{kSword, "1"}}));
    EXPECT_EQ(g.Player.UserVariables.text(), "|chest=0|other=0");

    // The sword is of kind 1 and goes to equipment with a "*" before it; it was the last entry, so
    // the cell is left empty and only "chest", whose record names 3;4, turns to 1.
    EXPECT_TRUE(PickUpFromPile(g, 3, 4, "Sword-Weapon (20/18)"));
    EXPECT_EQ(g.Player.PlayerEquipment, "*" + kSword);
    EXPECT_EQ(g.Level.PileGrid.Get(3, 4), "");
    EXPECT_EQ(g.Player.UserVariables.text(), "|chest=1|other=0");
}

TEST_F(PilePickupTest, TwoIdenticalArticlesGiveUpOnlyTheFirst) {
    // The same record twice on one cell: the line matches both, and only the first is taken.
    g.Level.PileGrid.Set(3, 4, PileOf({{kPotion, "2"}, {kPotion, "2"}}));
    EXPECT_TRUE(PickUpFromPile(g, 3, 4, "Potion(2)"));
    EXPECT_EQ(g.Player.PlayerItems, "/" + kPotion);
    EXPECT_EQ(g.Level.PileGrid.Get(3, 4), PileOf({{kPotion, "2"}}));
}

// Entries the ground list cannot show (another pile kind, equipment of an
// article kind other than 1) are let go by the pick-up, even when nothing
// is taken; the listed ones keep their order.
TEST_F(PilePickupTest, EntriesTheListCannotShowAreLetGo) {
    // Neither this skill record nor the "odd" entry of kind 9 below is shown by the ground list,
    // so no line can pick either of them.
    const std::string skill = "Fireball:3:1:Dam:4#1^2";
    g.Level.PileGrid.Set(3, 4, PileOf({{"odd", "9"}, {kSword, "1"}, {skill, "1"}, {kPotion, "2"}}));
    // An empty line matches nothing and the call returns false, yet the cell is still rewritten
    // below with only the listed entries.
    EXPECT_FALSE(PickUpFromPile(g, 3, 4, ""));
    EXPECT_EQ(g.Level.PileGrid.Get(3, 4), PileOf({{kSword, "1"}, {kPotion, "2"}}));
    EXPECT_EQ(g.Player.PlayerEquipment, "");
    EXPECT_EQ(g.Player.PlayerItems, "");
}

TEST_F(PilePickupTest, ALineThatIsNotInThePileTakesNothing) {
    // A line that names no entry on the cell returns false and changes neither the carried items
    // nor the pile variables.
    EXPECT_FALSE(PickUpFromPile(g, 3, 4, "Shield(1)"));
    EXPECT_FALSE(PickUpFromPile(g, 5, 5, "Potion(2)"));  // that pile was not placed here
    EXPECT_EQ(g.Player.PlayerItems, "");
    EXPECT_EQ(g.Player.UserVariables.text(), "|chest=0|other=0");
}

// Window tests through the fixture's Play, Place, main_ and Game, with a real map loaded and the
// player placed on it.
class PickupWindowTest : public MovementFixture {};

TEST_F(PickupWindowTest, LookingThenPickingUpEverythingMarksThePile) {
    // Unlike the fixture above, the pile comes from the map file's own pile record, so loading the
    // map has to put it on the grid at 2;2.
    MapFile map = SampleMap(20, 15);
    PileRecord pile;
    pile.variable = "&chest";
    pile.entries = {PileEntry{kPotion, "2"}};
    pile.location = "2;2";
    map.piles = {pile};
    Play("\\maps\\a.mvm", map);
    Place(2, 2);
    main_->show();

    // G only lists the entries under the player; the variable stays 0 until one is taken.
    main_->Form_KeyDown(LetterKey('G'), 0);
    EXPECT_EQ(Game().Player.UserVariables.text(), "|chest=0");  // looking takes nothing
    ASSERT_EQ(main_->lstGI->count(), 1);
    // P takes the selected line, so a row has to be chosen first.
    main_->lstGI->setCurrentRow(0);
    main_->Form_KeyDown(LetterKey('P'), 0);
    EXPECT_EQ(Game().Player.PlayerItems, "/" + kPotion);
    EXPECT_EQ(Game().Player.UserVariables.text(), "|chest=1");
    // The ground list is redrawn after the pick-up, and with the cell empty it has no lines left.
    EXPECT_EQ(main_->lstGI->count(), 0);
}

// A mouse user picks up and closes with the frame's own commands.
TEST_F(PickupWindowTest, TheFramesCommandsPickUpAndClose) {
    MapFile map = SampleMap(20, 15);
    Play("\\maps\\a.mvm", map);
    Place(2, 2);
    // The pile is set on the grid after the map is loaded and has no pile record, so no variable
    // is marked by this pick-up.
    Game().Level.PileGrid.Set(2, 2, PileOf({{kPotion, "2"}, {kSword, "1"}}));
    main_->show();
    main_->Form_KeyDown(LetterKey('G'), 0);
    ASSERT_TRUE(main_->GIFrame->isVisible());
    ASSERT_EQ(main_->lblGI[0]->text().toStdString(), "(P)ick Up");
    ASSERT_EQ(main_->lblGI[1]->text().toStdString(), "(C)lose");

    // Row 1 is the sword, since the ground list keeps the order the pile holds its entries in.
    main_->lstGI->setCurrentRow(1);
    main_->lblGI[0]->click();
    EXPECT_EQ(Game().Player.PlayerEquipment, "*" + kSword);
    EXPECT_EQ(Game().Level.PileGrid.Get(2, 2), PileOf({{kPotion, "2"}}));

    main_->lblGI[1]->click();
    EXPECT_FALSE(main_->GIFrame->isVisible());
    // Once the frame is closed the window is no longer blocked, so the game's keys act again.
    EXPECT_FALSE(Game().Flags.unloaded());
}

}  // namespace
}  // namespace mv::test
