// The game window's menus on a real desktop take the keys only while they are
// open: closed with Escape, or once an entry has run, they leave nothing on
// the menu bar that the next key opens or runs, and the arrows walk.
#include <string>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>

#include "platform/ui/picture_box.h"
#include "state/game_state.h"
#include "tests/desktop/desktop_fixture.h"

namespace mv::test {
namespace {

class MenuKeysTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        if (HasFatalFailure()) return;
        GameState& g = Game();
        WriteMap("\\maps\\a.mvm", SampleMap(20, 15));
        g.Player.PlayerName = GameValue::Text("Ana");
        Enter("\\maps\\a.mvm");
        g.Flags.GameRunning = true;
        main_->background->setFocus();
        ASSERT_TRUE(SettlesActive(main_.get()));
    }

    static int Y() { return static_cast<int>(Game().Player.PlayerY.asNumber()); }

    // Nothing of the menus is left for the next key: no menu open, no title
    // highlighted, and the map view has the keys.
    bool MenusLetGo() const {
        return !main_->mnuMain->isVisible() && !main_->mnuHelp->isVisible() &&
               main_->menuBar->activeAction() == nullptr && QApplication::focusWidget() == main_->background;
    }
};

TEST_F(MenuKeysTest, AMenuClosedWithEscapeLeavesTheArrowsToTheMap) {
    const int y = Y();
    const QRect title = main_->menuBar->actionGeometry(main_->mnuMain->menuAction());
    const QPoint at = main_->menuBar->mapToGlobal(title.center());
    ASSERT_TRUE(Xdo("mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1"));
    ASSERT_TRUE(WaitFor([&] { return main_->mnuMain->isVisible(); })) << "the menu did not open";
    // Away from the menu bar, so that the pointer highlights nothing there.
    const QPoint map = main_->background->mapToGlobal(main_->background->rect().center());
    ASSERT_TRUE(Xdo("mousemove " + std::to_string(map.x()) + " " + std::to_string(map.y())));

    ASSERT_TRUE(PressKeys("Escape"));
    ASSERT_TRUE(WaitFor([&] { return !main_->mnuMain->isVisible(); }));
    ASSERT_TRUE(WindowManagerRoundTrip());
    EXPECT_TRUE(MenusLetGo()) << "the menu bar keeps the keys";

    ASSERT_TRUE(PressKeys("Down"));
    EXPECT_TRUE(WaitFor([&] { return Y() == y + 1; }, 5000)) << "the first arrow did not walk";
    ASSERT_TRUE(WindowManagerRoundTrip());
    EXPECT_TRUE(MenusLetGo()) << "the arrow dropped the menu open";
    ASSERT_TRUE(PressKeys("Down"));
    EXPECT_TRUE(WaitFor([&] { return Y() == y + 2; }, 5000)) << "the second arrow did not walk";
    ASSERT_TRUE(PressKeys("Return"));
    ASSERT_TRUE(WindowManagerRoundTrip());
    EXPECT_TRUE(main_->NewGameFrame->isHidden()) << "Return ran an entry";
    EXPECT_TRUE(MenusLetGo());
}

TEST_F(MenuKeysTest, ALetterTypedInAnOpenMenuRunsItsCommandAndClosesTheMenu) {
    const int y = Y();
    ASSERT_TRUE(PressKeys("alt+m"));
    ASSERT_TRUE(WaitFor([&] { return main_->mnuMain->isVisible(); })) << "Alt+M did not open the menu";
    ASSERT_TRUE(PressKeys("o"));
    ASSERT_TRUE(WaitFor([&] { return main_->optionsframe->isVisible(); })) << "O did not show the options";
    ASSERT_TRUE(WaitFor([&] { return !main_->mnuMain->isVisible(); })) << "the menu stays open";
    ASSERT_TRUE(WindowManagerRoundTrip());
    EXPECT_TRUE(MenusLetGo()) << "the menu bar keeps the keys";

    // Return is the game's again: it presses the options' "Done".
    ASSERT_TRUE(PressKeys("Return"));
    EXPECT_TRUE(WaitFor([&] { return main_->optionsframe->isHidden(); }, 5000)) << "Return did not reach the game";
    ASSERT_TRUE(WindowManagerRoundTrip());
    EXPECT_TRUE(main_->NewGameFrame->isHidden()) << "Return ran an entry";
    EXPECT_TRUE(MenusLetGo());
    ASSERT_TRUE(PressKeys("Down"));
    EXPECT_TRUE(WaitFor([&] { return Y() == y + 1; }, 5000)) << "the arrow did not walk";
}

}  // namespace
}  // namespace mv::test
