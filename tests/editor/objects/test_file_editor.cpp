// The file editor: item counts by name, a map and a list file shown and
// written back item by item, and the saves it refuses.
#include <gtest/gtest.h>

#include "editor/objects/file_editor.h"
#include "editor/objects/shown_file_text.h"
#include "formats/record_line.h"
#include "platform/system/text_encoding.h"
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
    ASSERT_EQ(load.items.size(), 17u);
    EXPECT_EQ(load.items[0], "item0");
    EXPECT_EQ(load.items[1], "0");

    const FileEditorSave saved = SaveEdited(Under("\\maps\\town.mvm"), true, 17, {}, load.items);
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
    EXPECT_EQ(list.items, std::vector<std::string>{",Sword:Short Sword:5:20//"});
    ASSERT_TRUE(SaveEdited(Under("\\config\\list.mvc"), true, 1, {}, {list.items[0] + "x"}).ok);
    EXPECT_EQ(*ReadFileBytes(Under("\\config\\list.mvc")), "\",Sword:Short Sword:5:20//x\"\r\n");
}

TEST_F(FileEditor, NoSaveAfterAFailedLoadWithoutAFileOrWithTheWrongItemCount) {
    const std::string whole = "\"a\",\"b\"\r\n";
    WriteFile("\\maps\\short.mvm", whole);
    const FileEditorLoad load = LoadForEditing(Under("\\maps\\short.mvm"), 17);
    EXPECT_FALSE(load.ok);
    EXPECT_FALSE(load.error.empty());
    EXPECT_EQ(load.items, (std::vector<std::string>{"a", "b"}));  // what was read is shown

    const FileEditorLimits none;
    const struct {
        bool loadedWhole;
        std::size_t count;
        FileEditorLimits limits;
        std::vector<std::string> sections;
    } refused[] = {
        {false, 17, none, load.items},                   // a half-loaded file
        {false, 1, none, {}},                            // no file loaded
        {true, 1, none, {}},                             // short of the one item its kind reads
        {true, 17, none, load.items},                    // sections merged
        {true, 2, none, {"a", "b \"c\""}},               // a quote in an item the kind reads
        {true, 1, FileEditorLimitsOf("notes.mvc", true), {"log", "more"}},  // the comment log is one item
        {true, 1, {SIZE_MAX, 13}, {"0123456789"}},       // longer than the readers take, line end and all
        {true, 1, none, {"a", "\"open"}},                // as it stands it would run into the next item
        {true, 1, none, {"a", "x\"y,z"}},                // ... or be two
    };
    for (const auto& r : refused) {
        const FileEditorSave s = SaveEdited(Under("\\maps\\short.mvm"), r.loadedWhole, r.count, r.limits, r.sections);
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
    EXPECT_EQ(twenty.items.size(), 20u);
    const FileEditorSave mapSaved = SaveEdited(Under("\\maps\\town.mvm"), twenty.ok, 17, {}, twenty.items);
    ASSERT_TRUE(mapSaved.ok) << mapSaved.error;
    const std::vector<RecordItem> back = ParseAllRecordItems(*ReadFileBytes(Under("\\maps\\town.mvm")));
    ASSERT_EQ(back.size(), 20u);
    for (std::size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i].AsText(), map[i].AsText()) << i;

    // "StartSection" typed into a list adds an item.
    WriteFile("\\config\\list.mvc", "\"/Fire:1:1:Dam:2\"\r\n");
    const FileEditorLoad one = LoadForEditing(Under("\\config\\list.mvc"), 1);
    ASSERT_TRUE(one.ok);
    ASSERT_TRUE(SaveEdited(Under("\\config\\list.mvc"), one.ok, 1, {}, {one.items[0], "note"}).ok);
    EXPECT_EQ(*ReadFileBytes(Under("\\config\\list.mvc")), "\"/Fire:1:1:Dam:2\"\r\n\"note\"\r\n");

    // An item after the list holding quotes is shown as it stands and
    // written back so, its bytes unchanged.
    const std::string noted = "\"/Fire:1:1:Dam:2\"\r\n\"note: the \"old\" list\"\r\n";
    WriteFile("\\config\\list.mvc", noted);
    const FileEditorLoad two = LoadForEditing(Under("\\config\\list.mvc"), 1);
    ASSERT_TRUE(two.ok) << two.error;
    EXPECT_EQ(two.items, (std::vector<std::string>{"/Fire:1:1:Dam:2", "\"note: the \"old\" list\""}));
    ASSERT_TRUE(SaveEdited(Under("\\config\\list.mvc"), two.ok, 1, {}, two.items).ok);
    EXPECT_EQ(*ReadFileBytes(Under("\\config\\list.mvc")), noted);

    WriteFile("\\notes.mvc", "\"Bridge \"fixed\" on day 3\"\r\n");
    const FileEditorLoad log = LoadForEditing(Under("\\notes.mvc"), 1);
    EXPECT_FALSE(log.ok);
    EXPECT_EQ(log.error, kQuoteInsideItemText);
    EXPECT_EQ(log.items, std::vector<std::string>{"Bridge "});  // what was read is shown
}

// An item beyond the kind's count that holds a double quote, bare or
// quoted, is shown and written back as it stood, whatever it was; the items
// the kind reads are written in the editor's form, one quoted item a line.
TEST_F(FileEditor, AnItemBeyondTheCountHoldingAQuoteIsWrittenBackAsItStood) {
    std::string map;
    for (int i = 0; i < 17; ++i) map += "\"item" + std::to_string(i) + "\"\r\n";
    const struct {
        const char* file;
        std::size_t count;
        std::string bytes;
        std::string saved;
    } cases[] = {
        {"\\config\\list.mvc", 1, "\"/Fire:1:1:Dam:2\",note \"bare\"\r\n", "\"/Fire:1:1:Dam:2\"\r\nnote \"bare\"\r\n"},
        {"\\config\\list.mvc", 1, "\"/Fire:1:1:Dam:2\",5\"\r\n", "\"/Fire:1:1:Dam:2\"\r\n5\"\r\n"},
        {"\\config\\list.mvc", 1, "/Fire:1:1:Dam:2\r\n\"b\"c\r\n", "\"/Fire:1:1:Dam:2\"\r\n\"b\"c\r\n"},
        {"\\config\\list.mvc", 1, "\"/Fire\",\"a\r\nb\"c\"d,\"e\"", "\"/Fire\"\r\n\"a\r\nb\"c\"d\r\n\"e\"\r\n"},
        {"\\maps\\town.mvm", 17, map + "\"b\"c\r\n", map + "\"b\"c\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        WriteFile(c.file, c.bytes);
        const FileEditorLoad load = LoadForEditing(Under(c.file), c.count);
        ASSERT_TRUE(load.ok) << load.error;
        ASSERT_TRUE(SaveEdited(Under(c.file), load.ok, c.count, {}, load.items).ok);
        EXPECT_EQ(*ReadFileBytes(Under(c.file)), c.saved);
        EXPECT_EQ(LoadForEditing(Under(c.file), c.count).items, load.items);
    }
}

// A file far larger than any of the editor's kinds, though memory could hold
// it, is refused unread: the box would hold it many times over.
TEST_F(FileEditor, AFileFarBeyondItsKindIsRefusedUnread) {
    const long peakBefore = PeakMemoryKilobytes();
    WriteSparseFile(Under("\\maps\\huge.mvm"), "\"item0\"\r\n", kLargestEditedFile + 1);
    const FileEditorLoad load = LoadForEditing(Under("\\maps\\huge.mvm"), 17);
    EXPECT_FALSE(load.ok);
    EXPECT_EQ(load.error, kFileTooLongText);
    EXPECT_TRUE(load.items.empty());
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

// The section word inside an item is the item's own: the view shows it so
// that it starts no section, also where the box cuts a long line in its
// middle, and reads it back as it stood. Typed by the author, it starts one.
TEST(ShownFileText, TheSectionWordInsideAnItemIsTheItemsOwn) {
    const std::vector<std::string> items = {std::string(985, 'x') + "StartSection" + std::string(20, 'y'),
                                            "/Fire:1:1:Dam:2/StartSection Ice", "StartSection", "",
                                            "a\r\nStartSection\r\nb", "StartSectionStartSection", "Start", "Section"};
    const ShownFileText text = ShownFileText::OfSections(items);
    ASSERT_TRUE(text.shown().contains(QStringLiteral("Sta\u200B\nrt")));  // the long line's cut
    const auto sections = [&](const QString& box) {
        std::vector<std::string> out;
        for (const QString& s : text.Sections(box)) out.push_back(platform::ToWin1252(s));
        return out;
    };
    EXPECT_EQ(sections(text.shown()), items);

    std::vector<std::string> added = items;
    added[1] = "/Fire:1:1:Dam:2/StartSection";
    added.insert(added.begin() + 2, "Ice");
    QString typed = text.shown();
    typed.insert(typed.indexOf(QStringLiteral(" Ice")), QStringLiteral("StartSection"));
    typed.remove(typed.indexOf(QStringLiteral(" Ice")), 1);
    EXPECT_EQ(sections(typed), added);
}

// A line break typed keeps none of the spelling of one it was typed over:
// typed is CR LF. A break the author did not type keeps the file's
// spelling, also with letters typed on both sides of it.
TEST(ShownFileText, ABreakTypedOverOneIsWrittenAsTyped) {
    struct Edit {
        qsizetype at, removed;
        QString typed;
    };
    const struct {
        std::string file;
        std::vector<Edit> edits;
        std::string written;
    } cases[] = {
        {"a\nb", {{0, 3, QStringLiteral("c\nd")}}, "c\r\nd"},
        {"a\rb", {{0, 3, QStringLiteral("c\nd")}}, "c\r\nd"},
        {"a\n\r\nb", {{0, 4, QStringLiteral("c\n\nd")}}, "c\r\n\r\nd"},
        {"a\rb", {{0, 3, QStringLiteral("c\n")}}, "c\r\n"},
        {"a\nb", {{0, 1, QStringLiteral("c")}, {2, 1, QStringLiteral("d")}}, "c\nd"},
        {"a\rb", {{1, 0, QStringLiteral("\n")}}, "a\r\n\rb"},
        {"a\nb", {{1, 1, QStringLiteral("\n")}}, "a\r\nb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ShownFileText text(c.file);
        QString box = text.shown();
        for (const Edit& e : c.edits) {
            box.replace(e.at, e.removed, e.typed);
            text.Edited(e.at, e.removed, box.size());
        }
        EXPECT_EQ(text.Written(box).toStdString(), c.written);
    }
}

}  // namespace
}  // namespace mv::test
