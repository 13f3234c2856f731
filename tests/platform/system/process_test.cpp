/*
 * Checks that StartProgram launches a real executable and, for a missing path or a plain text
 * file, reports failure with the system's error text.
 */
#include "platform/system/process.h"

#include <gtest/gtest.h>

#include "tests/platform/system/scratch_folder.h"

namespace mv::platform {
namespace {

TEST(StartProgram, StartsAnExecutableWithoutWaiting) {
    EXPECT_TRUE(StartProgram("/bin/true").ok);
}

TEST(StartProgram, MissingOrNonExecutableFilesFailWithTheSystemsText) {
    test::ScratchFolder folder(false);
    const auto plain = folder.Write("images/Pixwright", "not a program");
    // One path that was never created, and one file that exists but holds only text.
    for (const auto& path : {folder.Path() / "images" / "missing", plain}) {
        const Outcome outcome = StartProgram(path);
        EXPECT_FALSE(outcome.ok) << path;
        EXPECT_FALSE(outcome.error.empty()) << path;
    }
}

}  // namespace
}  // namespace mv::platform
