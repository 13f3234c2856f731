#include <QApplication>
#include <gtest/gtest.h>

#include "tests/support/headless_env.h"

int main(int argc, char** argv) {
    mv::test::UseHeadlessBackends();
    mv::test::FailTestsOnUnexpectedDialogs();
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests must not need a window system either, but with the
    // offscreen platform making the application is cheap and always works.
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
