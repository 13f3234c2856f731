#include "platform/system/stored_path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "tests/platform/system/scratch_folder.h"

namespace mv::platform {
namespace {

namespace fs = std::filesystem;

class StoredPathTest : public ::testing::Test {
protected:
    StoredPathTest() {
        folder.Write("Maps/Town.MVM");
        folder.Write("sfx/intro.mid");
        folder.Write("sfx/Intro.MID");  // an exact match wins over this one
        folder.Write("images/npcs/Caf\xC3\xA9.bmp");
    }
    test::ScratchFolder folder;
};

TEST_F(StoredPathTest, ResolvesUnderTheProgramFolder) {
    struct Case {
        const char* stored;
        std::optional<const char*> expected;  // relative to the program folder
    };
    const Case cases[] = {
        {"\\maps\\town.mvm", "Maps/Town.MVM"},      // any letter case
        {"\\MAPS\\TOWN.MVM", "Maps/Town.MVM"},
        {"\\sfx\\intro.mid", "sfx/intro.mid"},      // the exact name first
        {"\\sfx\\INTRO.mid", "sfx/Intro.MID"},      // several case matches: first in byte order
        {"\\maps/Town.mvm", "Maps/Town.MVM"},       // "/" separates too
        {"maps\\town.mvm", "Maps/Town.MVM"},        // no leading separator
        {"\\maps\\\\.\\town.mvm", "Maps/Town.MVM"}, // empty and "." parts
        {"\\maps\\Missing.mvm", "Maps/Missing.mvm"},// keeps its spelling
        {"\\nowhere\\X.mvm", "nowhere/X.mvm"},
        {"\\images\\npcs\\CAF\xC9.bmp", "images/npcs/Caf\xC3\xA9.bmp"},  // Windows-1252 name
        {"\\..\\secret", std::nullopt},
        {"\\maps\\..\\..\\secret", std::nullopt},
        {"\\maps\\..\\sfx\\intro.mid", std::nullopt},  // ".." refused even when it stays inside
        {"/etc/passwd", std::nullopt},
        {"C:\\Windows\\win.ini", std::nullopt},
        {"\\maps\\c:x", std::nullopt},
        {"\\\\server\\share\\x", std::nullopt},
        {"//server/share/x", std::nullopt},
        {"\\/server/x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto resolved = ResolveStoredPath(c.stored);
        if (!c.expected) {
            EXPECT_FALSE(resolved) << c.stored;
            continue;
        }
        ASSERT_TRUE(resolved) << c.stored;
        EXPECT_EQ(*resolved, folder.Path() / *c.expected) << c.stored;
    }
}

// Paths that open one file share one key, whatever their letter case,
// separators or blanks; other files, and paths that cannot be opened, keep
// keys of their own.
TEST_F(StoredPathTest, PathsOfOneFileShareOneKey) {
    const struct {
        const char* stored;
        const char* key;
    } cases[] = {
        {"\\maps\\town.mvm", "\\Maps\\Town.MVM"},
        {" \\MAPS/TOWN.mvm  ", "\\Maps\\Town.MVM"},
        {"maps\\\\.\\Town.MVM", "\\Maps\\Town.MVM"},
        {"\\sfx\\intro.mid", "\\sfx\\intro.mid"},
        {"\\sfx\\INTRO.mid", "\\sfx\\Intro.MID"},
        {"\\images\\npcs\\CAF\xC9.bmp", "\\images\\npcs\\Caf\xE9.bmp"},
        {"\\maps\\Missing.mvm", "\\Maps\\Missing.mvm"},
        {"\\..\\secret ", "\\..\\secret"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(StoredPathKey(c.stored), c.key) << c.stored;
}

TEST_F(StoredPathTest, InProgramFolderNeedsARealSubpath) {
    const fs::path& pf = folder.Path();
    EXPECT_TRUE(InProgramFolder(pf / "maps" / "x.mvm"));
    EXPECT_TRUE(InProgramFolder(pf / "x"));
    EXPECT_FALSE(InProgramFolder(pf));
    EXPECT_FALSE(InProgramFolder(pf.string() + "/"));
    // A sibling whose name merely begins with the program folder's name.
    EXPECT_FALSE(InProgramFolder(pf.string() + "2/maps/x.mvm"));
    EXPECT_FALSE(InProgramFolder(pf.parent_path()));
    EXPECT_FALSE(InProgramFolder(pf / ".." / "x"));
    EXPECT_FALSE(InProgramFolder("/etc/passwd"));
}

TEST_F(StoredPathTest, ToStoredPathGivesRecordText) {
    const fs::path& pf = folder.Path();
    EXPECT_EQ(ToStoredPath(pf / "maps" / "x.mvm"), "\\maps\\x.mvm");
    EXPECT_EQ(ToStoredPath(pf / "maps" / "." / "x.mvm"), "\\maps\\x.mvm");
    EXPECT_EQ(ToStoredPath(pf / "images" / "npcs" / "Caf\xC3\xA9.bmp"), "\\images\\npcs\\Caf\xE9.bmp");
    EXPECT_EQ(ToStoredPath(pf.string() + "2/x.mvm"), std::nullopt);
    EXPECT_EQ(ToStoredPath(pf / "a\\b.mvm"), std::nullopt);              // "\" inside a name
    EXPECT_EQ(ToStoredPath(pf / "\xE2\x84\xA6.mvm"), std::nullopt);      // not in Windows-1252
    // What is stored is found again.
    const auto stored = ToStoredPath(pf / "Maps" / "Town.MVM");
    ASSERT_TRUE(stored);
    EXPECT_EQ(ResolveStoredPath(*stored), pf / "Maps" / "Town.MVM");
}

TEST_F(StoredPathTest, FullPathTextIsProgramFolderTextPlusStoredPath) {
    const std::string pf = ProgramFolderText();
    EXPECT_EQ(FullPathFromText(pf), folder.Path());
    EXPECT_EQ(ResolveProgramPathText(pf + "\\maps\\town.mvm"), folder.Path() / "Maps" / "Town.MVM");
    EXPECT_EQ(ResolveProgramPathText(FullPathText(folder.Path() / "sfx" / "intro.mid")),
              folder.Path() / "sfx" / "intro.mid");
    EXPECT_EQ(ResolveProgramPathText(pf + "\\..\\x"), std::nullopt);
    EXPECT_EQ(ResolveProgramPathText(pf + "2\\x"), std::nullopt);
    EXPECT_EQ(ResolveProgramPathText("/etc/passwd"), std::nullopt);
    EXPECT_EQ(ResolveProgramPathText("\\maps\\town.mvm"), std::nullopt);  // not a full path
    EXPECT_EQ(ResolveProgramPathText(pf), std::nullopt);
}

// A program folder named in Cyrillic became "????" in full-path text, so
// nothing under it was found. Only what goes into a record is spelled in
// Windows-1252; a part the code page cannot spell is refused, not changed.
TEST(StoredPathNames, AProgramFolderInAnyAlphabetKeepsItsName) {
    test::ScratchFolder scratch(false);
    const fs::path pf = scratch.Path() / "\xD0\x9C\xD0\xBE\xD1\x80\xD0\xB2\xD0\xB5\xD0\xB9\xD0\xBD";  // Морвейн
    fs::create_directories(pf / "sfx");
    std::ofstream(pf / "sfx" / "intro.mid") << "x";
    SetProgramFolderForTests(pf);
    EXPECT_EQ(FullPathFromText(ProgramFolderText()), pf);
    EXPECT_EQ(ResolveProgramPathText(ProgramFolderText() + "\\sfx\\intro.mid"), pf / "sfx" / "intro.mid");
    EXPECT_EQ(ToStoredPath(FullPathFromText(FullPathText(pf / "sfx" / "intro.mid"))), "\\sfx\\intro.mid");
    EXPECT_EQ(RecordPartOf(pf / "sfx" / "intro.mid"), fs::path("sfx") / "intro.mid");
    EXPECT_EQ(RecordPartOf(scratch.Path() / "Caf\xC3\xA9.mid"), fs::path("Caf\xC3\xA9.mid"));
    EXPECT_EQ(RecordSpelling("Caf\xC3\xA9.mid"), "Caf\xE9.mid");
    EXPECT_EQ(RecordSpelling("\xD0\x9B\xD0\xB5\xD1\x81.mvm"), std::nullopt);  // Лес.mvm
    EXPECT_EQ(RecordSpelling("\xE9t\xE9.mvm"), std::nullopt);  // Latin-1 bytes, not the file system's UTF-8
}

// A link inside the program folder once led the readers to a file elsewhere.
TEST_F(StoredPathTest, ALinkLeadingOutsideIsAMissingFile) {
    test::ScratchFolder outside(false);
    const fs::path secret = outside.Write("secret.mvm", "x");
    const fs::path& pf = folder.Path();
    fs::create_symlink(secret, pf / "Maps" / "link.mvm");
    fs::create_symlink(outside.Path(), pf / "elsewhere");
    fs::create_symlink(pf / "Maps" / "Town.MVM", pf / "Maps" / "alias.mvm");
    fs::create_symlink("../sfx", pf / "Maps" / "sounds");

    EXPECT_EQ(ResolveStoredPath("\\maps\\link.mvm"), std::nullopt);
    EXPECT_EQ(ResolveStoredPath("\\elsewhere\\secret.mvm"), std::nullopt);
    EXPECT_EQ(ResolveStoredPath("\\elsewhere\\not yet there.mvm"), std::nullopt);
    EXPECT_EQ(ResolveProgramPathText(FullPathText(pf / "Maps" / "link.mvm")), std::nullopt);
    EXPECT_EQ(ResolveProgramPathText(ProgramFolderText() + "\\elsewhere\\secret.mvm"), std::nullopt);
    // A chosen file is judged the same way: it is neither inside nor stored.
    EXPECT_FALSE(InProgramFolder(pf / "Maps" / "link.mvm"));
    EXPECT_FALSE(InProgramFolder(pf / "elsewhere" / "new.mvs"));
    EXPECT_EQ(ToStoredPath(pf / "elsewhere" / "secret.mvm"), std::nullopt);
    EXPECT_TRUE(InProgramFolder(pf / "Maps" / "alias.mvm"));
    // Links that stay inside are followed as before.
    EXPECT_EQ(ResolveStoredPath("\\maps\\alias.mvm"), pf / "Maps" / "alias.mvm");
    EXPECT_EQ(ResolveStoredPath("\\maps\\sounds\\intro.mid"), pf / "Maps" / "sounds" / "intro.mid");

    // A program folder that is itself reached through a link still holds its files.
    const fs::path viaLink = outside.Path() / "program";
    fs::create_symlink(pf, viaLink);
    SetProgramFolderForTests(viaLink);
    EXPECT_EQ(ResolveStoredPath("\\maps\\town.mvm"), viaLink / "Maps" / "Town.MVM");
    EXPECT_EQ(ResolveStoredPath("\\maps\\link.mvm"), std::nullopt);
    SetProgramFolderForTests(pf);
}

}  // namespace
}  // namespace mv::platform
