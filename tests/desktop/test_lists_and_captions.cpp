// Keys typed on a real desktop, where the window manager hands them to
// whichever control has the focus: the ground frame opened with G reads on
// the black window and P takes the line the arrows chose; in a battle the
// skill list dropped down with Space leaves C, A and U to the battle.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QListWidget>

#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "platform/ui/picture_box.h"
#include "player/panel_colours.h"
#include "state/game_state.h"
#include "tests/desktop/desktop_fixture.h"
#include "tests/support/caption_contrast.h"

namespace mv::test {
namespace {

using ListsAndCaptionsTest = DesktopFixture;

std::string Item(const std::string& name, const std::string& uses) {
    return name + "\xD6" + uses + "\xD6\xD6\xD6" "1\xD6" "1";
}

TEST_F(ListsAndCaptionsTest, TheGroundFrameReadsAndPickUpTakesTheLineTheArrowsChose) {
    GameState& g = Game();
    WriteMap("\\maps\\a.mvm", SampleMap(20, 15));
    g.Player.PlayerName = GameValue::Text("Ana");
    Enter("\\maps\\a.mvm");
    g.Flags.GameRunning = true;
    const int x = static_cast<int>(g.Player.PlayerX.asNumber()), y = static_cast<int>(g.Player.PlayerY.asNumber());
    g.Player.PlayerItems.clear();
    g.Level.PileGrid.Set(x, y, "\x83" + Item("Rope", "1") + "\xA7" "2" "\x83" + Item("Lamp", "2") + "\xA7" "2");
    main_->background->setFocus();
    ASSERT_TRUE(SettlesActive(main_.get()));

    ASSERT_TRUE(PressKeys("g"));
    ASSERT_TRUE(WaitFor([&] { return main_->GIFrame->isVisible() && QApplication::focusWidget() == main_->lstGI; }));
    EXPECT_EQ(CaptionsUnreadable(*main_, kLegibleContrast), std::vector<std::string>{});

    // Nothing chosen: P takes nothing. Down chooses the Rope, Down again the Lamp.
    ASSERT_TRUE(PressKeys("p"));
    ASSERT_TRUE(PressKeys("Down Down p"));
    ASSERT_TRUE(WaitFor([&] { return !g.Player.PlayerItems.empty(); }));
    EXPECT_EQ(g.Player.PlayerItems, "/" + Item("Lamp", "2"));
    EXPECT_EQ(g.Level.PileGrid.Get(x, y), "\x83" + Item("Rope", "1") + "\xA7" "2");
    ASSERT_TRUE(PressKeys("c"));
    EXPECT_TRUE(WaitFor([&] { return main_->GIFrame->isHidden(); }));
}

TEST_F(ListsAndCaptionsTest, CAndUReachTheBattleWhileTheSkillListIsDroppedDown) {
    GameState& g = Game();
    g.Player.PlayerSkills = "/Spark:2:1:Dam:3/Flare:2:1:Dam:4";
    g.Player.PlayerSpellpower = GameValue::Number(2);
    g.Player.PlayerSP = GameValue::Number(9);
    BattleScreen& b = StartBattle(false);
    b.UpdatePlayerStats();
    ASSERT_TRUE(SettlesActive(&b));
    QAbstractItemView* dropDown = b.cbospell->view();

    // S opens the skills, Space drops the list down: C cancels both.
    ASSERT_TRUE(PressKeys("s space"));
    ASSERT_TRUE(WaitFor([&] { return dropDown->isVisible(); })) << "the list did not drop down";
    ASSERT_TRUE(PressKeys("c"));
    EXPECT_TRUE(WaitFor([&] { return b.magicframe->isHidden() && !dropDown->isVisible(); }))
        << "C did not reach the battle";

    // Down again, the arrow highlights the second skill and U casts it.
    ASSERT_TRUE(SettlesActive(&b));
    ASSERT_TRUE(PressKeys("s space"));
    ASSERT_TRUE(WaitFor([&] { return dropDown->isVisible(); }));
    ASSERT_TRUE(PressKeys("Down u"));
    ASSERT_TRUE(WaitFor([&] { return b.magicframe->isHidden() && !dropDown->isVisible(); }))
        << "U did not reach the battle";
    EXPECT_EQ(b.cbospell->currentText(), QStringLiteral("Flare-Dam"));
    EXPECT_EQ(g.Player.PlayerSP.asNumber(), 7);
    ASSERT_FALSE(b.EventLines().empty());
    EXPECT_EQ(b.EventLines()[0].rfind("Ana casts Flare for ", 0), 0u) << b.EventLines()[0];
}

TEST_F(ListsAndCaptionsTest, AAttacksOnceTheDroppedDownSkillListIsCancelled) {
    GameState& g = Game();
    g.Player.PlayerSkills = "/Spark:2:1:Dam:3";
    g.Player.PlayerSpellpower = GameValue::Number(2);
    BattleScreen& b = StartBattle(false);
    b.UpdatePlayerStats();
    ASSERT_TRUE(SettlesActive(&b));
    ASSERT_TRUE(PressKeys("s space"));
    ASSERT_TRUE(WaitFor([&] { return b.cbospell->view()->isVisible(); }));
    ASSERT_TRUE(PressKeys("c a"));
    EXPECT_TRUE(WaitFor([&] { return b.endfight; })) << "A did not reach the battle";
}

}  // namespace
}  // namespace mv::test
