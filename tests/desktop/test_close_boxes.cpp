// The window manager's close box (Alt+F4) of every game-side window: none
// may leave the game where no key or menu can lead out.
#include <QApplication>
#include <QEvent>

#include "platform/system/clock.h"
#include "platform/ui/picture_box.h"
#include "state/about_window.h"
#include "state/game_state.h"
#include "state/help_window.h"
#include "state/popup_box.h"
#include "state/update_character_window.h"
#include "state/welcome_window.h"
#include "tests/desktop/desktop_fixture.h"

namespace mv::test {
namespace {

// Counts the close requests that reach the program's windows.
class CloseBoxTest : public DesktopFixture {
protected:
    // Activates the window and presses the window manager's close; true once
    // the close request has reached the program.
    bool CloseBox(QWidget* window) { return CloseByWindowManager(window); }
};

TEST_F(CloseBoxTest, BattleWindowRefusesInMidFightAndEndsAFinishedBattle) {
    GameState& g = Game();
    BattleScreen& b = StartBattle(false);
    ASSERT_TRUE(CloseBox(&b));
    EXPECT_EQ(BattleScreen::Existing(), &b);
    EXPECT_TRUE(b.isVisible());
    EXPECT_TRUE(g.Flags.InCombat) << "the battle goes on";
    // The refusal says why; its notice closed, the battle takes the keys.
    ASSERT_TRUE(WaitFor([] { return PopupBox::IsOpen(); }));
    EXPECT_EQ(PopupBox::Get().text(), "The battle is not over yet. Fight on, or try to run.");
    ASSERT_TRUE(SettledOnDesktop(&PopupBox::Get()));
    PopupBox::Get().cmdclosepopup_Click();
    platform::AdvanceVirtualClock(1);  // the battle's notice watch notices
    ASSERT_TRUE(WaitFor([&] { return !b.batbusy && b.isActiveWindow(); }));

    // The battle won: the close box ends it as Space does.
    ASSERT_TRUE(PressKeys("a"));
    ASSERT_TRUE(WaitFor([&] { return b.endfight; }));
    ASSERT_TRUE(CloseBox(&b));
    ASSERT_TRUE(WaitFor([&] { return BattleScreen::Existing() == nullptr; }));
    EXPECT_FALSE(g.Flags.InCombat);
    EXPECT_TRUE(WaitFor([&] { return main_->isActiveWindow() && QApplication::focusWidget() == main_->background; }))
        << "the map view has the keys again";
}

TEST_F(CloseBoxTest, UpgradeWindowStaysUntilThePointsArePlaced) {
    GameState& g = Game();
    g.Vantor.ExpStats = GameValue::Number(0);
    g.Player.ExpToNextLevel = GameValue::Number(-5);
    main_->CheckForLevelUp();
    ASSERT_TRUE(g.Flags.LevelUpPending);
    UpdateCharacter* upgrade = UpdateCharacter::Existing();
    ASSERT_NE(upgrade, nullptr);
    // The "Level Gained" notice, closed once the window manager has shown it.
    ASSERT_TRUE(SettledOnDesktop(&PopupBox::Get()));
    PopupBox::Get().cmdclosepopup_Click();

    ASSERT_TRUE(CloseBox(upgrade));
    EXPECT_EQ(UpdateCharacter::Existing(), upgrade);
    EXPECT_TRUE(upgrade->isVisible());
    EXPECT_TRUE(g.Flags.LevelUpPending);
    ASSERT_TRUE(WaitFor([] { return PopupBox::IsOpen(); })) << "the refusal says why";
    EXPECT_EQ(PopupBox::Get().text(), "Place your points and press Upgrade! first.");
}

TEST_F(CloseBoxTest, NoticeClosesAsItsOkDoes) {
    GameState& g = Game();
    main_->ShowPopup("Hello", "Morvane");
    ASSERT_TRUE(g.Flags.unloaded());
    ASSERT_TRUE(CloseBox(&PopupBox::Get()));
    ASSERT_TRUE(WaitFor([] { return !PopupBox::IsOpen(); }));
    platform::AdvanceVirtualClock(1);  // the watch notices
    EXPECT_FALSE(g.Flags.unloaded());
    EXPECT_FALSE(g.Flags.mainbusy());
}

TEST_F(CloseBoxTest, CharacterWindowGivesUpTheNewGameAsCancelDoes) {
    GameState& g = Game();
    g.Flags.Block.Open(Blocker::DeadGame);
    g.Flags.CreatingCharacter = true;
    Welcome& welcome = Welcome::Get();
    welcome.show();
    ASSERT_TRUE(CloseBox(&welcome));
    ASSERT_TRUE(WaitFor([] { return Welcome::Existing() == nullptr; }));
    EXPECT_FALSE(g.Flags.CreatingCharacter);
    EXPECT_FALSE(g.Flags.unloaded());
}

TEST_F(CloseBoxTest, HelpAndAboutHideAndOpenAgain) {
    for (QWidget* w : {static_cast<QWidget*>(&Help::Get()), static_cast<QWidget*>(&About::Get())}) {
        w->show();
        ASSERT_TRUE(CloseBox(w)) << w->windowTitle().toStdString();
        ASSERT_TRUE(WaitFor([w] { return !w->isVisible(); })) << w->windowTitle().toStdString();
        w->show();
        EXPECT_TRUE(WaitFor([w] { return w->isVisible(); }));
        w->hide();
    }
    EXPECT_FALSE(Game().Flags.unloaded());
}

}  // namespace
}  // namespace mv::test
