// The file editor: item counts by name, a map and a list file shown and
// written back item by item, and the saves it refuses.
#include <gtest/gtest.h>

#include <QObject>
#include <QPlainTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>

#include "editor/objects/file_editor.h"
#include "editor/objects/followed_text_box.h"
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
// box's own block breaks are taken out, whichever of their parts the author
// took away. What the author typed is taken as typed: a new break is CR LF,
// a zero-width space pasted from elsewhere stays a letter (which the files
// cannot hold), even where it stands before a line break as the box's own
// breaks do.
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
    QString unmarked = shown;  // ... or only its mark, which cannot be seen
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
        {"a block break's mark taken away", unmarked, view},
        {"letters around a block break", around,
         head + longLine.substr(0, kFirstBlock) + "ab" + longLine.substr(kFirstBlock) + "StartSectionend"},
        {"an edit undone", undone, view},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text.Written(c.box).toStdString(), c.expected);  // the literals are UTF-8
    }
}

// An edit of the box as its document tells it: the text from `at`, `removed`
// characters, replaced by `typed`, or put back by Undo of the edit before.
struct BoxEdit {
    qsizetype at, removed;
    QString typed;
    bool undone = false;
};

// The edits told one after another, each a step of the document's undo.
QString Apply(ShownFileText& text, QString box, const std::vector<BoxEdit>& edits) {
    int steps = 0;
    for (const BoxEdit& e : edits) {
        box.replace(e.at, e.removed, e.typed);
        const int after = e.undone ? steps - 1 : steps + 1;
        text.Edited(e.at, e.removed, e.typed, {steps, after});
        steps = after;
    }
    return box;
}

std::vector<std::string> SectionsOf(const ShownFileText& text, const QString& box) {
    std::vector<std::string> out;
    for (const QString& s : text.Sections(box)) out.push_back(platform::ToWin1252(s));
    return out;
}

// The section word inside an item is the item's own: it starts no section,
// also where the box cuts a long line in its middle, and reads back as it
// stood; the view adds no letter to it. Typed by the author, the word starts
// a section. An edit inside the word leaves what the box shows.
TEST(ShownFileText, TheSectionWordInsideAnItemIsTheItemsOwn) {
    const std::vector<std::string> items = {std::string(985, 'x') + "StartSection" + std::string(20, 'y'),
                                            "/Fire:1:1:Dam:2/StartSection Ice", "StartSection", "",
                                            "a\r\nStartSection\r\nb", "StartSectionStartSection", "Start", "Section"};
    const ShownFileText text = ShownFileText::OfSections(items);
    ASSERT_TRUE(text.shown().contains(QStringLiteral("Sta\u200B\nrt")));  // the long line's cut
    EXPECT_FALSE(text.shown().contains(QChar(u'\u2060')));
    EXPECT_EQ(SectionsOf(text, text.shown()), items);

    std::vector<std::string> added = items;
    added[1] = "/Fire:1:1:Dam:2/StartSection";
    added.insert(added.begin() + 2, "Ice");
    ShownFileText typed = text;
    const qsizetype ice = text.shown().indexOf(QStringLiteral(" Ice"));
    const QString box = Apply(typed, text.shown(), {{ice, 0, QStringLiteral("StartSection")}, {ice + 12, 1, {}}});
    EXPECT_EQ(SectionsOf(typed, box), added);

    // Edits inside the word of "aStartSectionb", as the author makes them.
    const ShownFileText one = ShownFileText::OfSections({"aStartSectionb"});
    const qsizetype word = 13;  // after the section's own "StartSection" and "a"
    const struct {
        const char* what;
        std::vector<BoxEdit> edits;
        std::vector<std::string> sections;
    } cases[] = {
        {"a space typed inside", {{word + 5, 0, QStringLiteral(" ")}}, {"aStart Sectionb"}},
        {"Start deleted", {{word, 5, {}}}, {"aSectionb"}},
        {"Section deleted", {{word + 5, 7, {}}}, {"aStartb"}},
        {"Section typed over", {{word + 5, 7, QStringLiteral("Part")}}, {"aStartPartb"}},
        {"a letter typed and taken back", {{word + 3, 0, QStringLiteral("z")}, {word + 3, 1, {}}}, {"aStartSectionb"}},
        {"the word cut and put back by Undo",
         {{word, 12, {}}, {word, 0, QStringLiteral("StartSection"), true}},
         {"aStartSectionb"}},
        {"the word cut and typed again", {{word, 12, {}}, {word, 0, QStringLiteral("StartSection")}}, {"a", "b"}},
        {"the item typed over", {{12, 14, QStringLiteral("58")}}, {"58"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShownFileText edited = one;
        const QString after = Apply(edited, one.shown(), c.edits);
        EXPECT_EQ(SectionsOf(edited, after), c.sections);
    }
}

// The box's own breaks never reach the file or the clipboard, wherever the
// author's edits leave their parts: the mark deleted alone, a letter typed
// between the mark and its break, the two cut and put back by Undo. A break
// typed where one of them was is the author's: CR LF. A document that tells
// a larger stretch than changed (as a paste may) changes only what differs.
TEST(ShownFileText, TheBoxsOwnBreaksNeverReachTheFileOrTheClipboard) {
    const std::string block(1000, 'x'), rest = "y" + std::string(499, 'x');
    const std::string file = "a\n" + block + rest + "\nb";  // the box breaks the line before "y"
    const ShownFileText text(file);
    const qsizetype mark = text.shown().indexOf(QChar(u'\u200B'));
    ASSERT_EQ(text.shown().mid(mark - 1, 3), QStringLiteral("x\u200B\n"));
    const struct {
        const char* what;
        std::vector<BoxEdit> edits;
        std::string written;
    } cases[] = {
        {"untouched", {}, file},
        {"the mark deleted alone", {{mark, 1, {}}}, file},
        {"the break deleted alone", {{mark + 1, 1, {}}}, file},
        {"a letter typed between them", {{mark + 1, 0, QStringLiteral("z")}}, "a\n" + block + "z" + rest + "\nb"},
        {"cut across them and put back by Undo",
         {{mark - 3, 6, {}}, {mark - 3, 0, QStringLiteral("xxx\u200B\ny"), true}},
         file},
        {"cut across them, and Return typed there",
         {{mark - 1, 4, {}}, {mark - 1, 0, QStringLiteral("\n")}},
         "a\n" + block.substr(1) + "\r\n" + rest.substr(1) + "\nb"},
        {"a paste told as a larger stretch", {{0, 3, QStringLiteral("qa\nx")}}, "q" + file},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShownFileText edited = text;
        const QString box = Apply(edited, text.shown(), c.edits);
        EXPECT_EQ(platform::ToWin1252(edited.Written(box)), c.written);
    }
    // Copied across the break: the letters only, the file's line breaks as "\n".
    const QString copied = text.Copied(text.shown(), mark - 2, mark + 4);
    EXPECT_EQ(copied, QStringLiteral("xxyx"));
    EXPECT_EQ(text.Copied(text.shown(), 0, 3), QStringLiteral("a\nx"));
}

// A line break typed keeps none of the spelling of one it was typed over:
// typed is CR LF. A break the author did not type keeps the file's
// spelling, also with letters typed on both sides of it, and so does a
// break typed over the same break, which changes nothing the box shows.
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
        {"a\nb", {{1, 1, QStringLiteral("\n")}}, "a\nb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ShownFileText text(c.file);
        QString box = text.shown();
        int steps = 0;
        for (const Edit& e : c.edits) {
            box.replace(e.at, e.removed, e.typed);
            text.Edited(e.at, e.removed, e.typed, {steps, steps + 1});
            ++steps;
        }
        EXPECT_EQ(text.Written(box).toStdString(), c.written);
    }
}

// A box's document, followed as the box follows it, edited as the text
// control edits it for the author's keys, drags, Undo and Redo.
class FollowedDocument {
public:
    explicit FollowedDocument(ShownFileText shown) : shown_(std::move(shown)) {
        // The layout of a plain text box: a document tells its changes through it.
        document_.setDocumentLayout(new QPlainTextDocumentLayout(&document_));
        document_.setPlainText(shown_.shown());
        FollowDocument(document_, context_, shown_, [this] { return moving_; });
    }
    const ShownFileText& shown() const { return shown_; }
    QString text() const { return platform::DocumentText(document_); }
    std::string Written() const { return platform::ToWin1252(shown_.Written(text())); }
    std::vector<std::string> Sections() const { return SectionsOf(shown_, text()); }

    // The letters from `from` to `to` dragged and dropped at `at` (places
    // before the move) with a move, as the text control drops them: one
    // edit that takes the selection away and puts in what the drag carries
    // (the letters the box copies), while the box tells the move.
    void Drag(qsizetype from, qsizetype to, qsizetype at) {
        const QString carried = shown_.Copied(text(), from, to);
        QTextCursor selection(&document_);
        selection.setPosition(static_cast<int>(from));
        selection.setPosition(static_cast<int>(to), QTextCursor::KeepAnchor);
        QTextCursor insertion(&document_);
        insertion.setPosition(static_cast<int>(at));
        moving_ = MovedLetters{from, to, at};
        insertion.beginEditBlock();
        selection.removeSelectedText();
        insertion.insertText(carried);
        insertion.endEditBlock();
        moving_.reset();
    }
    void Type(qsizetype at, const QString& typed) {
        QTextCursor cursor(&document_);
        cursor.setPosition(static_cast<int>(at));
        cursor.insertText(typed);
    }
    void Undo() { document_.undo(); }
    void Redo() { document_.redo(); }

private:
    ShownFileText shown_;
    QTextDocument document_;
    QObject context_;
    std::optional<MovedLetters> moving_;
};

// A drag that moves letters within a box is their removal and their
// insertion where they are dropped: the breaks it passes keep the file's
// spelling, an item's own section word stays its own, the box's own break
// stays the box's; and Undo and Redo bring back each state as it was.
TEST(ShownFileText, ADragChangesOnlyTheLettersItMovesAndRedoBringsItBack) {
    const std::string longItem = std::string(988, 'a') + std::string(21, 'b') + "Z";
    const std::string longLog = std::string(1000, 'n') + "tail" + "Z";
    struct Case {
        const char* what;
        ShownFileText shown;
        // Where the letters dragged and the drop are in the box, found by `find`.
        std::function<MovedLetters(const QString& box)> find;
        std::vector<std::string> sections;  // the file editor's view: its sections after the drag
        std::string written;                // a plain view (the comment log): its text after the drag
    };
    const auto lastLetterTo = [](std::function<qsizetype(const QString&)> at) {
        return [at](const QString& box) { return MovedLetters{box.size() - 1, box.size(), at(box)}; };
    };
    const auto beforeTheBoxsBreak = [](const QString& box) { return box.indexOf(QChar(u'\u200B')); };
    const Case cases[] = {
        {"a list's last letter dragged after its first", ShownFileText::OfSections({"a\nb\ncZ"}),
         lastLetterTo([](const QString&) { return 13; }), {"aZ\nb\nc"}, {}},
        {"dragged past an item's own section word", ShownFileText::OfSections({"xStartSectionyZ"}),
         lastLetterTo([](const QString&) { return 13; }), {"xZStartSectiony"}, {}},
        {"dropped just before the box's own break", ShownFileText::OfSections({longItem}),
         lastLetterTo(beforeTheBoxsBreak), {std::string(988, 'a') + "Z" + std::string(21, 'b')}, {}},
        {"a log's letter dropped just before the box's own break", ShownFileText(longLog),
         lastLetterTo(beforeTheBoxsBreak), {}, std::string(1000, 'n') + "Ztail"},
        {"a log's stretch over the box's break dragged to its start", ShownFileText(longLog + "\r\nend"),
         [](const QString& box) {
             const qsizetype mark = box.indexOf(QChar(u'\u200B'));
             return MovedLetters{mark - 2, mark + 4, 0};
         },
         {}, "nnta" + std::string(998, 'n') + "ilZ\r\nend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FollowedDocument box(c.shown);
        const std::string before = box.Written();
        const MovedLetters drag = c.find(box.text());
        box.Drag(drag.from, drag.to, drag.at);
        const auto expectDragged = [&] {
            if (!c.sections.empty()) EXPECT_EQ(box.Sections(), c.sections);
            else EXPECT_EQ(box.Written(), c.written);
            EXPECT_FALSE(box.shown().Written(box.text()).contains(QChar(u'\u200B')));
        };
        expectDragged();
        box.Undo();
        EXPECT_EQ(box.Written(), before);
        box.Redo();
        expectDragged();
        // Typing after the Redo, then Undo and Redo of both.
        box.Type(0, QStringLiteral("q"));
        box.Undo();
        box.Undo();
        EXPECT_EQ(box.Written(), before);
        box.Redo();
        expectDragged();
        box.Redo();
        EXPECT_EQ(box.Written().substr(0, 1), "q");
    }
}

}  // namespace
}  // namespace mv::test
