// The game window comes back from the level editor whole on a real desktop:
// the window manager's frame, as the screen shows it, is the one it had.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "editor/map/level_maker.h"
#include "state/game_state.h"
#include "tests/desktop/desktop_fixture.h"

namespace mv::test {
namespace {

using EditorReturnTest = DesktopFixture;

// What the screen shows of the window, its frame included.
QImage ScreenOf(const QRect& frame) {
    WindowManagerRoundTrip();
    return QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
}

// The pixels on the frame's outer edge, around the whole window.
std::vector<QRgb> OuterEdge(const QImage& shot) {
    std::vector<QRgb> edge;
    const int right = shot.width() - 1, bottom = shot.height() - 1;
    for (int y = 0; y <= bottom; ++y) edge.insert(edge.end(), {shot.pixel(0, y), shot.pixel(right, y)});
    for (int x = 0; x <= right; ++x) edge.push_back(shot.pixel(x, bottom));
    return edge;
}

// A won battle leaves the game window; the player then makes levels and
// returns to the game.
TEST_F(EditorReturnTest, TheGameWindowComesBackWithItsWholeFrameAfterABattle) {
    ConnectLevelEditor(*main_);
    GameState& g = Game();
    g.Flags.GameRunning = true;
    BattleScreen& b = StartBattle(false);
    b.cmdattack_Click();
    ASSERT_TRUE(WaitFor([&] { return b.endfight; }));
    PressSpace();
    ASSERT_TRUE(WaitFor([this] { return main_->isVisible() && BattleScreen::Existing() == nullptr; }));
    ASSERT_TRUE(SettledOnDesktop(main_.get()));
    const QRect frame = main_->frameGeometry();
    ASSERT_GT(frame.height(), main_->height()) << "the window manager frames the window";
    const QImage before = ScreenOf(frame);

    dialogs_->AnswerMessage(platform::DialogAnswer::Yes);  // leave the game
    main_->mnuMainCreateCustom_Click();
    LevelMaker& editor = LevelMaker::Get();
    editor.EndProgram = [] {};
    ASSERT_TRUE(WaitFor([&] { return editor.isActiveWindow() && !main_->isVisible(); }));
    editor.mnuMapReturn_Click();
    ASSERT_TRUE(WaitFor([this] { return main_->isVisible(); }));
    ASSERT_TRUE(SettledOnDesktop(main_.get()));

    EXPECT_EQ(main_->frameGeometry(), frame);
    EXPECT_EQ(main_->windowState() & Qt::WindowMaximized, 0) << "a window of fixed size is never maximised";
    EXPECT_TRUE(OuterEdge(ScreenOf(frame)) == OuterEdge(before)) << "the frame's border is not drawn all round";
}

}  // namespace
}  // namespace mv::test
