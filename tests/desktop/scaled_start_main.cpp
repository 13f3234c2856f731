// The test main of the tests of the scaled start on a real X desktop: like
// Morvane, the program is scaled to the screen with-x-desktop.sh makes
// before its QApplication exists, on Qt's X platform under the window
// manager.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/system/scaled_start.h"
#include "tests/desktop/desktop_env.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!mv::test::UseXDesktop()) return 1;
    auto args = mv::platform::PrepareScaledStart(argc, argv);
    QApplication app(args.argc, args.argv);
    return RUN_ALL_TESTS();
}
