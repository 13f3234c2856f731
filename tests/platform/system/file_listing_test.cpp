#include "platform/system/file_listing.h"

#include <gtest/gtest.h>

#include "tests/platform/system/scratch_folder.h"

namespace mv::platform {
namespace {

using Names = std::vector<std::filesystem::path>;

TEST(FileListing, MatchesPatternsWithoutRegardToCaseInAStableOrder) {
    test::ScratchFolder folder(false);
    for (const char* name : {"b.MVM", "A.mvm", "a.mvm", "c.txt", "noext", "x.mvm.bak", "_z.mvm"}) {
        folder.Write(name);
    }
    folder.MakeFolder("d.mvm");  // folders are not listed
    struct Case {
        const char* pattern;
        Names expected;
    };
    const Case cases[] = {
        {"*.mvm", {"_z.mvm", "A.mvm", "a.mvm", "b.MVM"}},
        {"*.MVM", {"_z.mvm", "A.mvm", "a.mvm", "b.MVM"}},
        {"*.*", {"_z.mvm", "A.mvm", "a.mvm", "b.MVM", "c.txt", "noext", "x.mvm.bak"}},
        {"*", {"_z.mvm", "A.mvm", "a.mvm", "b.MVM", "c.txt", "noext", "x.mvm.bak"}},
        {"?.txt", {"c.txt"}},
        {"*.txt;no*", {"c.txt", "noext"}},
        {"*.bmp", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ListFiles(folder.Path(), c.pattern), c.expected) << c.pattern;
}

TEST(FileListing, MissingFolderGivesNothing) {
    EXPECT_TRUE(ListFiles("/no/such/folder/anywhere", "*.*").empty());
}

}  // namespace
}  // namespace mv::platform
