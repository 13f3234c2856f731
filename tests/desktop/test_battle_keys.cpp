// The battle's keys as the keyboard sends them through the X server: Shift,
// whose Qt number ends in Space's code, leaves a finished battle alone;
// Space ends it. The Menu key opens no menu of the focused control.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>

#include "state/game_state.h"
#include "tests/desktop/desktop_fixture.h"

namespace mv::test {
namespace {

using BattleKeysTest = DesktopFixture;

TEST_F(BattleKeysTest, ShiftDoesNotEndAFinishedBattleAndSpaceDoes) {
    GameState& g = Game();
    BattleScreen& b = StartBattle(false);
    ASSERT_TRUE(SettlesActive(&b));
    ASSERT_TRUE(PressKeys("a"));
    ASSERT_TRUE(WaitFor([&] { return b.endfight; })) << "the scripted blow wins";

    ASSERT_TRUE(PressKeys("Shift_L"));
    ASSERT_TRUE(WindowManagerRoundTrip());
    EXPECT_EQ(BattleScreen::Existing(), &b) << "Shift ended the battle";
    EXPECT_TRUE(g.Flags.InCombat);
    ASSERT_TRUE(PressKeys("space"));
    EXPECT_TRUE(WaitFor([&] { return !g.Flags.InCombat; }));
}

TEST_F(BattleKeysTest, TheMenuKeyLeavesTheKeysToTheBattle) {
    BattleScreen& b = StartBattle(false);
    ASSERT_TRUE(SettlesActive(&b));
    // The items opened and cancelled: the focus holder, a text box, has the keys.
    ASSERT_TRUE(PressKeys("i c"));
    ASSERT_TRUE(WaitFor([&] { return b.itemframe->isHidden() && QApplication::focusWidget() == b.textfocus; }));
    ASSERT_TRUE(PressKeys("Menu"));
    ASSERT_TRUE(WindowManagerRoundTrip());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a control opened its own menu";
    ASSERT_TRUE(PressKeys("a"));
    EXPECT_TRUE(WaitFor([&] { return b.endfight; }, 5000)) << "A did not reach the battle";
}

}  // namespace
}  // namespace mv::test
