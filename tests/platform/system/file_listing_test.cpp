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

// A save killed after its temporary file had bytes left it beside the
// vantors, and New Game listed it as a second vantor, or one cut off.
TEST(FileListing, TheFilesOfAWriterAtWorkAreNotListed) {
    test::ScratchFolder folder(false);
    for (const char* name : {".mv~0123456789abcdef", "isle.mvv.~0123456789abcdef", ".mv~0123456789abcdef.set",
                             "isle.mvv", ".mv~0123", "notes.mv~0123456789abcdef"})
        folder.Write(name);
    EXPECT_EQ(ListFiles(folder.Path(), "*.*"), (Names{".mv~0123", "isle.mvv", "notes.mv~0123456789abcdef"}));
    EXPECT_EQ(ListFiles(folder.Path(), "*.set;*.mvv*"), (Names{"isle.mvv"}));
}

TEST(FileListing, MissingFolderGivesNothing) {
    EXPECT_TRUE(ListFiles("/no/such/folder/anywhere", "*.*").empty());
}

}  // namespace
}  // namespace mv::platform
