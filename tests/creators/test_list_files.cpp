// Reading the current list files with their recovery, rewriting them, and
// the Load and "Save as..." of chosen files.
#include <fstream>

#include "creators/list_files.h"
#include "formats/content_list_file.h"
#include "platform/system/stored_path.h"
#include "tests/creators/list_folder.h"

namespace mv::test {
namespace {

namespace fs = std::filesystem;

// This one item list text is written, loaded and compared in every test below.
const std::string kItems = "\xD7Potion\xD6" "3\xD6\xF4&Door:1\xD6\\events\\heal.mve\xD6" "1\xD6" "1";

using CurrentListRead = ListFolder;

TEST_F(CurrentListRead, EmptyCurrentFilesUseTheDefaultsAndMissingFilesAreCreatedEmpty) {
    CurrentListFiles files;
    ContentLists lists;
    // The four list kinds are numbered 0 to 3.
    for (int n = 0; n < 4; ++n) {
        const ContentListKind kind = *ContentListKindFromNumber(n);
        EXPECT_EQ(ReadCurrentList(kind, files, lists), "");
        // With no file named, each kind falls back to its default file.
        EXPECT_EQ(files.of(kind), DefaultListFile(kind));
        EXPECT_EQ(lists.of(kind), "");
        // A missing file is created holding an empty quoted text and CRLF.
        EXPECT_EQ(FileBytes(At(files.of(kind))), "\"\"\r\n");
    }
}

TEST_F(CurrentListRead, AnEmptyFileIsMadeFromTheHeldTextAndAReadableOneIsTaken) {
    CurrentListFiles files;
    ContentLists lists;
    lists.ItemList = kItems;
    // An empty file sits where the current item list is read from.
    std::ofstream(At("\\config\\item lists\\itemlist.mvc"), std::ios::binary) << "";
    EXPECT_EQ(ReadCurrentList(ContentListKind::Items, files, lists), "");
    // The held text is written into the empty file in the list file format.
    EXPECT_EQ(FileBytes(At(files.LItemPath)), FormatContentListFile(kItems));

    files.LSkillPath = "\\config\\skill lists\\mine.mvc";
    // A readable file with its own list text.
    std::ofstream(At(files.LSkillPath), std::ios::binary) << "\"/Heal:2:1:HP:5\"\r\n";
    lists.SkillList = "/Older:0:1:Dam:1";
    EXPECT_EQ(ReadCurrentList(ContentListKind::Skills, files, lists), "");
    // The file's text replaces the list that was held.
    EXPECT_EQ(lists.SkillList, "/Heal:2:1:HP:5");
}

TEST_F(CurrentListRead, AFileThatCannotBeReadIsKeptAndReported) {
    // The author's list is there, but the system refuses to read it.
    CurrentListFiles files;
    ContentLists lists;
    lists.EquipList = ",Sword:Old:1:1//";
    const std::string authors = FormatContentListFile(",Helmet:Cap:1:15//");
    std::ofstream(At("\\config\\equip lists\\equiplist.mvc"), std::ios::binary) << authors;
    int reads = 0;
    // This reader counts its calls and always fails with an error text.
    const FileBytesReader refused = [&](const fs::path&, std::string* error) -> std::optional<std::string> {
        ++reads;
        if (error) *error = "Permission denied";
        return std::nullopt;
    };
    const std::string notice = ReadCurrentList(ContentListKind::Equipment, files, lists, refused);
    // The notice names the stored path and the system's error.
    EXPECT_NE(notice.find("\\config\\equip lists\\equiplist.mvc"), std::string::npos) << notice;
    EXPECT_NE(notice.find("Permission denied"), std::string::npos) << notice;
    // Both the held list and the author's file stay as they were.
    EXPECT_EQ(lists.EquipList, ",Sword:Old:1:1//");
    EXPECT_EQ(FileBytes(At(files.LEquipPath)), authors);
    // The failing file is read only once.
    EXPECT_EQ(reads, 1);
    // A change of the list held is never written over the author's file.
    EXPECT_EQ(WriteCurrentList(files, ContentListKind::Equipment, ",Sword:Old:1:1//,Axe:Old:1:1//"), notice);
    EXPECT_EQ(FileBytes(At(files.LEquipPath)), authors);

    // A folder standing where the file should be is kept as well.
    fs::create_directories(At("\\config\\skill lists\\skilllist.mvc") / "inside");
    EXPECT_NE(ReadCurrentList(ContentListKind::Skills, files, lists), "");
    EXPECT_TRUE(fs::exists(At("\\config\\skill lists\\skilllist.mvc") / "inside"));
}

TEST_F(CurrentListRead, AFileThatCannotBeWrittenIsReportedOnceWithoutLooping) {
    CurrentListFiles files;
    ContentLists lists;
    files.LEnPath = "\\config\\no such folder\\enemylist.mvc";
    lists.EnemyList = "\\held";
    // The folder does not exist, so the file cannot be created.
    const std::string notice = ReadCurrentList(ContentListKind::Enemies, files, lists);
    EXPECT_FALSE(notice.empty());
    // The held list is kept and no file appears.
    EXPECT_EQ(lists.EnemyList, "\\held");
    EXPECT_FALSE(fs::exists(At(files.LEnPath)));
}

using ChosenListFiles = ListFolder;

TEST_F(ChosenListFiles, LoadInsideTheFolderGivesTheStoredPathAndOutsideIsRefused) {
    const fs::path mine = At("\\config\\item lists\\mine.mvc");
    ASSERT_TRUE(WriteContentListFile(mine, kItems));
    // A chosen full path inside the folder gives a stored path starting with a backslash.
    const ChosenList in = LoadChosenList(platform::FullPathText(mine));
    EXPECT_EQ(in.notice, "");
    EXPECT_EQ(in.text, kItems);
    EXPECT_EQ(in.storedPath, "\\config\\item lists\\mine.mvc");

    // This file sits next to the folder, not inside it.
    const fs::path outside = folder_.parent_path() / "mv_creators_outside.mvc";
    ASSERT_TRUE(WriteContentListFile(outside, kItems));
    const ChosenList out = LoadChosenList(platform::FullPathText(outside));
    EXPECT_EQ(out.notice, "Please don't work with lists outside of the Morvane folder");
    EXPECT_EQ(out.storedPath, "");
    fs::remove(outside);

    std::ofstream(At("\\config\\item lists\\empty.mvc"), std::ios::binary) << "";
    // An empty chosen file is refused instead of falling back to defaults.
    EXPECT_NE(LoadChosenList(platform::FullPathText(At("\\config\\item lists\\empty.mvc"))).notice, "");
}

// A list whose name a vantor cannot hold could never be used: Load and
// Save as refuse it with the box's notice and change nothing.
TEST_F(ChosenListFiles, ANameAVantorCannotHoldIsRefused) {
    const fs::path colon = At("\\config\\item lists\\a:b.mvc");
    ASSERT_TRUE(WriteContentListFile(colon, kItems));
    const ChosenList in = LoadChosenList(platform::FullPathText(colon));
    // The notice is the File name box's separator refusal.
    EXPECT_EQ(in.notice, "The File name box cannot hold the character \":\"!");
    EXPECT_EQ(in.storedPath, "");

    const fs::path bar = At("\\config\\item lists\\a|b.mvc");
    EXPECT_EQ(SaveListCopy(platform::FullPathText(bar), kItems), "The File name box cannot hold the character \"|\"!");
    // The refused Save as leaves no file behind.
    EXPECT_FALSE(fs::exists(bar));
}

TEST_F(ChosenListFiles, SaveCopyAndRewriteGoThroughTheListWriter) {
    const fs::path copy = At("\\config\\item lists\\copy.mvc");
    EXPECT_EQ(SaveListCopy(platform::FullPathText(copy), kItems), "");
    // The copy is written in the list file format.
    EXPECT_EQ(FileBytes(copy), FormatContentListFile(kItems));
    // This overload takes the stored path directly.
    EXPECT_EQ(WriteCurrentList("\\config\\item lists\\itemlist.mvc", kItems), "");
    EXPECT_EQ(FileBytes(At("\\config\\item lists\\itemlist.mvc")), FormatContentListFile(kItems));
    // A path whose folder does not exist gives a notice.
    EXPECT_NE(WriteCurrentList("\\config\\gone\\itemlist.mvc", kItems), "");
}

}  // namespace
}  // namespace mv::test
