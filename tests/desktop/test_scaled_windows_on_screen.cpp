// The program scaled to a real screen under a window manager, as Morvane
// starts: the game window is drawn at the largest whole factor at which it
// lies on the screen with its frame, title bar included, and every window of
// the game and of the tools lies wholly on the screen at that factor.
#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <xcb/xcb.h>

#include "platform/system/window_manager_frame.h"
#include "tests/desktop/x_desktop.h"
#include "tests/tools/every_window.h"

namespace mv::test {
namespace {

// The screens these tests run on (with-x-desktop.sh --screen) and the factor
// each gets under openbox, whose frame around the game window is a 20-pixel
// title bar and 1-pixel borders.
struct ScreenFactor {
    int width, height, factor;
};
constexpr ScreenFactor kScreens[] = {
    {1600, 1200, 1},  // twice only without the frame
    {2560, 1440, 2},
};

// The X screen, in its own pixels.
QRect Screen() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x11->connection())).data;
    return {0, 0, screen->width_in_pixels, screen->height_in_pixels};
}

int ScaleFactorInUse() {
    const char* factor = std::getenv("QT_SCALE_FACTOR");
    return factor != nullptr ? std::atoi(factor) : 1;
}

std::string Text(const QRect& r) {
    return std::to_string(r.width()) + " x " + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
           std::to_string(r.y());
}

bool IsManagedWindow(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

class ScaledWindowsTest : public WindowWalk {
protected:
    // Every window of the program now shown lies wholly on the screen: the
    // window manager's frame around it, read from the X server.
    void Look(const char* where) override {
        SCOPED_TRACE(where);
        const QRect screen = Screen();
        // The waits below hand out events: a window may be deleted meanwhile.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets()) windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows) {
            if (window.isNull() || !window->isVisible() || !IsManagedWindow(window)) continue;
            const std::string title = window->windowTitle().toStdString();
            ASSERT_TRUE(SettledOnDesktop(window)) << "\"" << title << "\" is not on the desktop";
            if (window.isNull()) continue;
            const QRect whole = WholeWindowOnDesktop(window);
            EXPECT_TRUE(screen.contains(whole))
                << "\"" << title << "\", " << Text(whole) << " with its frame, leaves the screen of " << Text(screen);
            looked_.insert(title);
        }
    }

    std::set<std::string> looked_;  // the titles of the windows looked at
};

TEST_F(ScaledWindowsTest, TheGameWindowWithItsTitleBarFillsTheScreenAsFarAsWholeFactorsGo) {
    const QRect screen = Screen();
    const auto known = std::find_if(std::begin(kScreens), std::end(kScreens), [&](const ScreenFactor& s) {
        return s.width == screen.width() && s.height == screen.height();
    });
    ASSERT_NE(known, std::end(kScreens)) << "no factor is known for a screen of " << Text(screen);
    EXPECT_EQ(ScaleFactorInUse(), known->factor);

    main_->Form_Load();
    main_->show();
    ASSERT_TRUE(SettledOnDesktop(main_.get()));
    const FrameExtents frame = ExtentsOf(main_.get());
    EXPECT_GT(frame.top, 0) << "the window manager gave the game window no title bar";
    const QRect whole = WholeWindowOnDesktop(main_.get());
    EXPECT_TRUE(screen.contains(whole)) << "the game window, " << Text(whole) << " with its frame, leaves the screen";
    // Drawn at the factor chosen: its own area is 800 x 600 that many times.
    const int f = ScaleFactorInUse();
    EXPECT_EQ(whole.size(), QSize(800 * f + frame.left + frame.right, 600 * f + frame.top + frame.bottom));
}

TEST_F(ScaledWindowsTest, EveryWindowOfTheGameAndTheToolsLiesOnTheScreen) {
    PlayTheGame();
    OpenTheTools();
    for (const char* title : {"Morvane", "Battle", "Morvane Level Creator", "Tileset Creator", "Pixwright"})
        EXPECT_EQ(looked_.count(title), 1u) << "\"" << title << "\" was not looked at";
}

TEST_F(ScaledWindowsTest, TheWindowManagerGivesTheFrameItSaidItWould) {
    const auto said = platform::AskWindowManagerForFrame(std::chrono::seconds(10));
    ASSERT_TRUE(said.has_value()) << "the window manager did not say which frame it gives";
    main_->show();
    ASSERT_TRUE(SettledOnDesktop(main_.get()));
    const FrameExtents given = ExtentsOf(main_.get());
    EXPECT_EQ(said->left, given.left);
    EXPECT_EQ(said->right, given.right);
    EXPECT_EQ(said->top, given.top);
    EXPECT_EQ(said->bottom, given.bottom);
}

}  // namespace
}  // namespace mv::test
