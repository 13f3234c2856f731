/*
 * Entry point for tests without Qt: headless setup and dialog failure come before GoogleTest.
 */
#include <gtest/gtest.h>

#include "tests/support/headless_env.h"

int main(int argc, char** argv) {
    mv::test::UseHeadlessBackends();
    mv::test::FailTestsOnUnexpectedDialogs();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
