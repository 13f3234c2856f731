// The game window's menu stays in reach during a battle on a real desktop:
// the commands that would replace or leave the game say that the battle
// comes first, and the battle goes on untouched.
#include <string>

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "state/game_in_play.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "tests/desktop/desktop_fixture.h"

namespace mv::test {
namespace {

using MenuDuringBattleTest = DesktopFixture;

bool ClickAt(const QPoint& p) {
    return Xdo("mousemove " + std::to_string(p.x()) + " " + std::to_string(p.y()) + " click 1");
}

// Opens "&Main" with the mouse and clicks the entry, as a player does.
bool ChooseFromMainMenu(Main& main, QAction* entry) {
    const QRect title = main.menuBar->actionGeometry(main.mnuMain->menuAction());
    if (!ClickAt(main.menuBar->mapToGlobal(title.center()))) return false;
    if (!WaitFor([&] { return main.mnuMain->isVisible(); })) return false;
    return ClickAt(main.mnuMain->mapToGlobal(main.mnuMain->actionGeometry(entry).center()));
}

TEST_F(MenuDuringBattleTest, CommandsThatWouldLeaveTheGameWaitForTheBattle) {
    GameState& g = Game();
    g.Flags.GameRunning = true;
    main_->mnuMainSave->setEnabled(true);
    BattleScreen& b = StartBattle(false);
    ASSERT_TRUE(SettlesActive(&b));
    const std::string refusal(GameInPlay::PartNotice(GamePart::Battle));

    for (QAction* entry : {main_->mnuMainLoad, main_->mnuMainNew, main_->mnuMainPlayCustom,
                           main_->mnuMainCreateCustom, main_->mnuMainSave}) {
        SCOPED_TRACE(entry->text().toStdString());
        ASSERT_TRUE(ChooseFromMainMenu(*main_, entry));
        ASSERT_TRUE(WaitFor([&] { return PopupBox::IsOpen(); })) << "no notice came";
        // On screen before it is closed, as the player sees it: a notice
        // hidden before the window manager has shown it can leave Qt taking
        // it for the active window, and the next game window never active.
        ASSERT_TRUE(SettlesActive(&PopupBox::Get()));
        EXPECT_EQ(PopupBox::Get().text(), refusal);
        // No dialog, frame or editor came up: the battle is still the game's.
        EXPECT_TRUE(main_->NewGameFrame->isHidden());
        EXPECT_TRUE(g.Flags.InCombat);
        EXPECT_EQ(BattleScreen::Existing(), &b);
        EXPECT_EQ(g.Player.PlayerName, GameValue::Text("Ana"));
        PopupBox::Get().cmdclosepopup_Click();
        ASSERT_TRUE(WaitFor([] { return !PopupBox::IsOpen(); }));
    }
    // The battle goes on where it was: the player's blow wins it.
    EXPECT_EQ(b.result, BattleResult::Undecided);
    b.cmdattack_Click();
    EXPECT_TRUE(WaitFor([&] { return b.endfight; }));
    EXPECT_TRUE(g.Flags.InCombat);
}

}  // namespace
}  // namespace mv::test
