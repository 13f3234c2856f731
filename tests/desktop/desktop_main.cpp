// The test main of the window tests that need a real X desktop: they run on
// Qt's X platform under the display and window manager that
// with-x-desktop.sh starts, never on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

#include "tests/desktop/desktop_env.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!mv::test::UseXDesktop()) return 1;
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
