/*
 * Checks two text guards: IsValidText refuses any text holding a reserved separator and accepts
 * empty text, and InProgramFolder accepts only paths strictly below the program folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/system/program_folder.h"
#include "state/text_checks.h"

namespace mv {
namespace {

TEST(IsValidText, RefusesEachReservedSeparatorAnywhere) {
    EXPECT_TRUE(IsValidText(""));
    EXPECT_TRUE(IsValidText("An old well by the road"));
    for (const char* bad : {"a:b", "end:", "a/b", "back\\slash", "st*r", "up^", "|start"})
        EXPECT_FALSE(IsValidText(bad)) << bad;
}

TEST(InProgramFolder, OnlyPathsBelowTheFolderItself) {
    platform::SetProgramFolderForTests("/tmp/mvgame");
    EXPECT_TRUE(InProgramFolder("/tmp/mvgame/maps/town.mvm"));
    EXPECT_FALSE(InProgramFolder("/tmp/mvgame2/maps/town.mvm"));
    // The folder itself, and a sibling that merely shares its prefix, are both outside.
    EXPECT_FALSE(InProgramFolder("/tmp/mvgame"));
    EXPECT_FALSE(InProgramFolder("/tmp/mv"));
    EXPECT_FALSE(InProgramFolder(""));
    EXPECT_FALSE(InProgramFolder("/elsewhere/maps/town.mvm"));
}

}  // namespace
}  // namespace mv
