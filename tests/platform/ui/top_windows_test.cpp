// A window opened over another: centred over it, and never with its title
// bar off the screen.
#include <gtest/gtest.h>

#include <QScreen>
#include <QWidget>

#include "platform/ui/top_windows.h"

namespace mv::platform {
namespace {

TEST(CentreOver, CentresTheWindowOverItsOwnerAndKeepsItOnTheScreen) {
    QWidget owner;
    ASSERT_NE(owner.screen(), nullptr);
    const QRect room = owner.screen()->availableGeometry();
    owner.setGeometry(room.left() + 100, room.top() + 100, 400, 300);
    QWidget window;
    window.resize(200, 100);
    CentreOver(&window, &owner);
    EXPECT_EQ(window.geometry().center(), owner.geometry().center());

    // An owner at the screen's top left corner, a window larger than it: the
    // window's top left corner, where its title bar is, stays on the screen.
    owner.setGeometry(room.left(), room.top(), 100, 60);
    window.resize(300, 200);
    CentreOver(&window, &owner);
    EXPECT_EQ(window.geometry().topLeft(), room.topLeft());
    // And at the bottom right corner: the window comes up and left.
    owner.setGeometry(room.right() - 99, room.bottom() - 59, 100, 60);
    CentreOver(&window, &owner);
    EXPECT_EQ(window.geometry().bottomRight(), room.bottomRight());
}

}  // namespace
}  // namespace mv::platform
