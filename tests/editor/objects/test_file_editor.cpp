// The file editor: item counts by name, a map and a list file shown and
// written back item by item, and the saves it refuses.
#include <gtest/gtest.h>

#include "editor/objects/file_editor.h"
#include "editor/objects/shown_file_text.h"
#include "formats/record_line.h"
#include "tests/editor/map/editor_folder.h"
#include "tests/support/larger_than_memory.h"

namespace mv::test {
namespace {

class FileEditor : public EditorFolder {};

TEST_F(FileEditor, ItemCountByTheNamesLastThreeLetters) {
    const struct {
        const char* name;
        std::optional<std::size_t> count;
    } cases[] = {{"town.mvm", 17}, {"game.mvs", 17}, {"default.mvt", 1}, {"door.mve", 1}, {"itemlist.mvc", 1},
                 {"forest.mvl", 1}, {"tale.mvv", 1}, {"TOWN.MVM", std::nullopt}, {"notes.txt", std::nullopt},
                 {"mv", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(FileEditorItemCount(c.name), c.count) << c.name;
}

TEST_F(FileEditor, MapAndListFileRoundTripItemByItem) {
    std::vector<RecordItem> map;
    for (int i = 0; i < 17; ++i) map.push_back(i == 1 ? RecordItem::MakeNumber(0) : RecordItem::MakeText("item" + std::to_string(i)));
    ASSERT_TRUE(WriteRecordFile(Under("\\maps\\town.mvm"), map));
    const FileEditorLoad load = LoadForEditing(Under("\\maps\\town.mvm"), 17);
    ASSERT_TRUE(load.ok);
    EXPECT_EQ(SectionCount(load.view), 17u);
    EXPECT_EQ(load.view.substr(0, 31), "StartSectionitem0StartSection0S");

    const FileEditorSave saved = SaveEdited(Under("\\maps\\town.mvm"), true, 17, load.view);
    ASSERT_TRUE(saved.ok) << saved.error;
    const auto items = ReadRecordFile(Under("\\maps\\town.mvm"), 17);
    ASSERT_TRUE(items);
    EXPECT_EQ((*items)[0].AsText(), "item0");
    EXPECT_EQ((*items)[1].AsNumberValue().asNumber(), 0);
    EXPECT_EQ((*items)[16].AsText(), "item16");
    EXPECT_EQ(ReadFileBytes(Under("\\maps\\town.mvm"))->substr(0, 14), "\"item0\"\r\n\"0\"\r\n");

    WriteFile("\\config\\list.mvc", "\",Sword:Short Sword:5:20//\"\r\n");
    const FileEditorLoad list = LoadForEditing(Under("\\config\\list.mvc"), 1);
    ASSERT_TRUE(list.ok);
    EXPECT_EQ(list.view, "StartSection,Sword:Short Sword:5:20//");
    ASSERT_TRUE(SaveEdited(Under("\\config\\list.mvc"), true, 1, list.view + "x").ok);
    EXPECT_EQ(*ReadFileBytes(Under("\\config\\list.mvc")), "\",Sword:Short Sword:5:20//x\"\r\n");
}

TEST_F(FileEditor, NoSaveAfterAFailedLoadWithoutAFileOrWithTheWrongItemCount) {
    const std::string whole = "\"a\",\"b\"\r\n";
    WriteFile("\\maps\\short.mvm", whole);
    const FileEditorLoad load = LoadForEditing(Under("\\maps\\short.mvm"), 17);
    EXPECT_FALSE(load.ok);
    EXPECT_FALSE(load.error.empty());
    EXPECT_EQ(load.view, "StartSectionaStartSectionb");  // what was read is shown

    const struct {
        bool loadedWhole;
        std::size_t count;
        std::string view;
    } refused[] = {
        {false, 17, load.view},                             // a half-loaded file
        {false, 1, ""},                                     // no file loaded
        {true, 1, "no section at all"},                     // short of the one item its kind reads
        {true, 17, load.view},                              // sections merged
        {true, 2, "StartSectionaStartSectionb \"c\""},      // a quote in an item the kind reads
    };
    for (const auto& r : refused) {
        const FileEditorSave s = SaveEdited(Under("\\maps\\short.mvm"), r.loadedWhole, r.count, r.view);
        EXPECT_TRUE(s.refused);
        EXPECT_FALSE(s.error.empty());
        EXPECT_EQ(*ReadFileBytes(Under("\\maps\\short.mvm")), whole);
    }
}

// What the view does not hold, the save would not write back: every item is
// shown, those beyond the kind's count too, and the save writes what the view
// shows, however many sections it has beyond the count. A file with a double
// quote inside an item its kind reads, read only up to it, is no whole file
// to save.
TEST_F(FileEditor, EveryItemIsShownAndSavedAsItStands) {
    // A map with three items after its seventeen, saved unchanged.
    std::vector<RecordItem> map;
    for (int i = 0; i < 20; ++i) map.push_back(RecordItem::MakeText("item" + std::to_string(i)));
    map[18] = RecordItem::MakeNumber(12);
    ASSERT_TRUE(WriteRecordFile(Under("\\maps\\town.mvm"), map));
    const FileEditorLoad twenty = LoadForEditing(Under("\\maps\\town.mvm"), 17);
    ASSERT_TRUE(twenty.ok);
    EXPECT_EQ(SectionCount(twenty.view), 20u);
    const FileEditorSave mapSaved = SaveEdited(Under("\\maps\\town.mvm"), twenty.ok, 17, twenty.view);
    ASSERT_TRUE(mapSaved.ok) << mapSaved.error;
    const std::vector<RecordItem> back = ParseAllRecordItems(*ReadFileBytes(Under("\\maps\\town.mvm")));
    ASSERT_EQ(back.size(), 20u);
    for (std::size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i].AsText(), map[i].AsText()) << i;

    // "StartSection" typed into a list adds an item.
    WriteFile("\\config\\list.mvc", "\"/Fire:1:1:Dam:2\"\r\n");
    const FileEditorLoad one = LoadForEditing(Under("\\config\\list.mvc"), 1);
    ASSERT_TRUE(one.ok);
    ASSERT_TRUE(SaveEdited(Under("\\config\\list.mvc"), one.ok, 1, one.view + "StartSectionnote").ok);
    EXPECT_EQ(*ReadFileBytes(Under("\\config\\list.mvc")), "\"/Fire:1:1:Dam:2\"\r\n\"note\"\r\n");

    // An item after the list holding quotes is shown as it stands and
    // written back so, its bytes unchanged.
    const std::string noted = "\"/Fire:1:1:Dam:2\"\r\n\"note: the \"old\" list\"\r\n";
    WriteFile("\\config\\list.mvc", noted);
    const FileEditorLoad two = LoadForEditing(Under("\\config\\list.mvc"), 1);
    ASSERT_TRUE(two.ok) << two.error;
    EXPECT_EQ(two.view, "StartSection/Fire:1:1:Dam:2StartSectionnote: the \"old\" list");
    ASSERT_TRUE(SaveEdited(Under("\\config\\list.mvc"), two.ok, 1, two.view).ok);
    EXPECT_EQ(*ReadFileBytes(Under("\\config\\list.mvc")), noted);

    WriteFile("\\notes.mvc", "\"Bridge \"fixed\" on day 3\"\r\n");
    const FileEditorLoad log = LoadForEditing(Under("\\notes.mvc"), 1);
    EXPECT_FALSE(log.ok);
    EXPECT_EQ(log.error, kQuoteInsideItemText);
    EXPECT_EQ(log.view, "StartSectionBridge ");  // what was read is shown
}

// A file far larger than any of the editor's kinds, though memory could hold
// it, is refused unread: the box would hold it many times over.
TEST_F(FileEditor, AFileFarBeyondItsKindIsRefusedUnread) {
    const long peakBefore = PeakMemoryKilobytes();
    WriteSparseFile(Under("\\maps\\huge.mvm"), "\"item0\"\r\n", kLargestEditedFile + 1);
    const FileEditorLoad load = LoadForEditing(Under("\\maps\\huge.mvm"), 17);
    EXPECT_FALSE(load.ok);
    EXPECT_EQ(load.error, kFileTooLongText);
    EXPECT_TRUE(load.view.empty());
    EXPECT_LT(PeakMemoryKilobytes() - peakBefore, 16 * 1024);
}

// The box shows every line break as one; read back, a break the author left
// keeps the file's spelling, however far from it the author edited, and the
// box's own block breaks are taken out. What the author typed is taken as
// typed: a new break is CR LF, a zero-width space stays a letter (which the
// files cannot hold), even where it stands before a line break as the box's
// own breaks do.
TEST(ShownFileText, WhatTheAuthorLeftIsWrittenAsTheFileSpelledIt) {
    const std::string longLine(2500, 'x');  // shown in three blocks, the first after "StartSection"
    const std::size_t kFirstBlock = 1000 - 12;
    const std::string view = "StartSectionOld\nMillStartSectionOld\rMillStartSectionOld\r\nMill\r\n\nStartSection" +
                             longLine + "StartSectionend";
    const ShownFileText text(view);
    const QString shown = text.shown();
    const QString blockBreak = QStringLiteral("\u200B\n");
    EXPECT_EQ(shown.count(blockBreak), 2);
    EXPECT_FALSE(shown.contains(QChar(u'\r')));
    const auto written = [&](const QString& box) { return text.Written(box).toStdString(); };

    EXPECT_EQ(written(shown), view);  // untouched

    struct Case {
        const char* what;
        QString box;
        std::string expected;
    };
    QString far = shown;
    far.replace(QStringLiteral("end"), QStringLiteral("the end"));
    QString typedBreak = shown;
    typedBreak.replace(QStringLiteral("StartSectionend"), QStringLiteral("StartSectionthe\nend"));
    QString pasted = shown;
    pasted.replace(QStringLiteral("StartSectionend"), QStringLiteral("StartSectionOld\u200B\nMill"));
    QString joined = shown;  // the author took one of the box's breaks away
    joined.remove(joined.indexOf(blockBreak) + 1, 1);
    QString unmarked = shown;  // ... or only its mark: the break is the author's
    unmarked.remove(unmarked.indexOf(blockBreak), 1);
    QString around = shown;  // letters typed on either side of a block break
    const qsizetype at = around.indexOf(blockBreak);
    around.insert(at + 2, QChar(u'b')).insert(at, QChar(u'a'));
    QString undone = far;  // the edit taken back
    undone.replace(QStringLiteral("the end"), QStringLiteral("end"));

    const std::string head = "StartSectionOld\nMillStartSectionOld\rMillStartSectionOld\r\nMill\r\n\nStartSection";
    const std::vector<Case> cases = {
        {"an edit far away", far, head + longLine + "StartSectionthe end"},
        {"a typed break", typedBreak, head + longLine + "StartSectionthe\r\nend"},
        {"a pasted zero-width space", pasted, head + longLine + "StartSectionOld\u200B\r\nMill"},
        {"a block break taken away", joined, view},
        {"a block break's mark taken away", unmarked,
         head + longLine.substr(0, kFirstBlock) + "\r\n" + longLine.substr(kFirstBlock) + "StartSectionend"},
        {"letters around a block break", around,
         head + longLine.substr(0, kFirstBlock) + "ab" + longLine.substr(kFirstBlock) + "StartSectionend"},
        {"an edit undone", undone, view},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text.Written(c.box).toStdString(), c.expected);  // the literals are UTF-8
    }
}

}  // namespace
}  // namespace mv::test
