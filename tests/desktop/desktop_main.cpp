// The test main of the window tests that need a real X desktop: they run on
// Qt's X platform under the display and window manager that
// with-x-desktop.sh starts, never on the offscreen platform.
#include <cstdlib>

#include <QApplication>
#include <gtest/gtest.h>

#include "tests/support/headless_env.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (std::getenv("DISPLAY") == nullptr) {
        fprintf(stderr, "These tests need an X display: run them through tests/desktop/with-x-desktop.sh\n");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    mv::test::FailTestsOnUnexpectedDialogs();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
