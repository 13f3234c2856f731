// The file editor in the level editor's window, as the author uses it: a
// file loaded and saved with nothing typed keeps every item, whatever the
// items hold, for every kind of file it opens; an item typed over changes
// only that item, written as typed; a file it refuses stays as it was; and
// the comment log it saves is the one the editor's log box holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include "editor/map/level_maker.h"
#include "editor/objects/file_editor.h"
#include "editor/objects/object_tools.h"
#include "formats/comment_log_file.h"
#include "formats/content_list_file.h"
#include "formats/enemy_set_file.h"
#include "formats/map_file.h"
#include "formats/numbers.h"
#include "formats/record_line.h"
#include "formats/save_file.h"
#include "formats/saved_event_file.h"
#include "formats/tileset_file.h"
#include "formats/vantor_file.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/plain_text_box.h"
#include "tests/editor/objects/boxes_under_keys.h"
#include "tests/state/game_fixture.h"
#include "tests/support/typing.h"
#include "tests/tools/generated_folder.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;
constexpr std::size_t kNoBound = std::numeric_limits<std::size_t>::max();

// A value as the program takes it where the file editor wrote it quoted: a
// number's text as the number, "True" and "False" as the truth values, the
// empty text as empty.
GameValue AsTaken(const GameValue& v) {
    const GameValue t = WithTruthWords(v);
    if (t.isText() && t.asText().empty()) return GameValue();
    if (t.isText() && IsWholeNumberText(t.asText())) return GameValue::Number(t.asNumber());
    return t;
}

std::optional<MapFile> MapAsTaken(std::string_view bytes) {
    std::optional<MapFile> map = ParseMapFile(bytes);
    if (map)
        for (GameValue* v : {&map->unused2, &map->width, &map->height, &map->unused13, &map->night, &map->extra})
            *v = AsTaken(*v);
    return map;
}

class FileEditorWindow : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WritePicture("\\images\\specialpics.bmp", 48, 120);
        editor_ = std::make_unique<LevelMaker>();
        editor_->game = main_.get();
        editor_->EndProgram = [] {};
        editor_->Form_Load();
        editor_->show();
        editor_->mnuToolFile_Click();
    }
    void TearDown() override {
        editor_.reset();
        GameFixture::TearDown();
    }

    QPlainTextEdit& Box() { return *editor_->tools.txtfilecontents; }
    std::string Bytes(const std::string& stored) { return ReadFileBytes(FullPath(stored)).value_or("(unreadable)"); }

    // "Load File" on a file of the program folder; a load that fails tells
    // it in two boxes, answered here.
    void Load(const std::string& stored, bool fails = false) {
        dialogs_->AnswerOpen(FullPath(stored).string());
        if (fails) dialogs_->AnswerMessage(DialogAnswer::Ok).AnswerMessage(DialogAnswer::Ok);
        editor_->cmdloadcont_Click();
    }
    // "Save File"; a refusal is told in a box, answered here.
    void Save(bool refused = false) {
        if (refused) dialogs_->AnswerMessage(DialogAnswer::Ok);
        const std::size_t before = dialogs_->shown().size();
        editor_->cmdsavcont_Click();
        EXPECT_EQ(dialogs_->shown().size(), before + (refused ? 1 : 0))
            << (dialogs_->shown().empty() ? std::string() : dialogs_->shown().back().text);
    }

    // Selects the text of section `index` in the box, as the author drags
    // over it, and types `typed` in its place ("\n" is Return).
    void TypeOver(std::size_t index, const QString& typed) {
        const QString box = platform::DocumentText(*Box().document());
        // The box's own block breaks (a zero-width space and a break) are
        // no letters of the view: the sections are found without them.
        QString view;
        std::vector<qsizetype> at;
        for (qsizetype k = 0; k < box.size(); ++k) {
            if (box[k] == QChar(u'\u200B') && k + 1 < box.size() && box[k + 1] == QChar(u'\n')) {
                ++k;
                continue;
            }
            view.append(box[k]);
            at.push_back(k);
        }
        at.push_back(box.size());
        const QString mark = QStringLiteral("StartSection");
        qsizetype from = view.indexOf(mark);
        for (std::size_t n = 0; n < index && from >= 0; ++n) from = view.indexOf(mark, from + mark.size());
        ASSERT_GE(from, 0) << "no section " << index;
        from += mark.size();
        const qsizetype next = view.indexOf(mark, from);
        const qsizetype to = next < 0 ? view.size() : next;
        QTextCursor cursor(Box().document());
        cursor.setPosition(static_cast<int>(at[static_cast<std::size_t>(from)]));
        cursor.setPosition(static_cast<int>(at[static_cast<std::size_t>(to)]), QTextCursor::KeepAnchor);
        Box().setTextCursor(cursor);
        Box().insertPlainText(typed);
    }

    std::unique_ptr<LevelMaker> editor_;
};

// A break typed over an item's text is CR LF, whatever break stood there.
TEST_F(FileEditorWindow, ALineBreakTypedOverAnItemIsWrittenAsTyped) {
    for (const std::string brk : {"\n", "\r", "\r\n"}) {
        SCOPED_TRACE(Shown(brk));
        WriteFile("\\config\\skill lists\\skilllist.mvc", "\"a" + brk + "b\"\r\n");
        Load("\\config\\skill lists\\skilllist.mvc");
        TypeOver(0, QStringLiteral("c\nd"));
        Save();
        EXPECT_EQ(Bytes("\\config\\skill lists\\skilllist.mvc"), "\"c\r\nd\"\r\n");
    }
}

// The section word inside an item stays in it: a map whose event list
// holds it reads as before with its 17 items, a skill list keeps its one
// item. Typed by the author, the word adds an item.
TEST_F(FileEditorWindow, TheSectionWordInsideAnItemStaysInIt) {
    MapFile map = SampleMap(18, 17);
    map.events = "\xDCGate StartSection\xC4" "1\xC4StartSection";
    WriteMap("\\maps\\gate.mvm", map);
    const std::string before = Bytes("\\maps\\gate.mvm");
    Load("\\maps\\gate.mvm");
    Save();
    const std::string after = Bytes("\\maps\\gate.mvm");
    EXPECT_EQ(ParseAllRecordItems(after).size(), 17u);
    EXPECT_EQ(MapAsTaken(after), MapAsTaken(before));
    EXPECT_EQ(ParseMapFile(after)->events, map.events);

    const std::string list = "\\config\\skill lists\\skilllist.mvc";
    const std::string skills = "\"/Fire:1:1:Dam:2/StartSection Ice:2:1:Dam:3\"\r\n";
    WriteFile(list, skills);
    Load(list);
    Save();
    EXPECT_EQ(Bytes(list), skills);
    QTextCursor cursor(Box().document());
    cursor.movePosition(QTextCursor::End);
    Box().setTextCursor(cursor);
    Box().insertPlainText(QStringLiteral("StartSectionnote"));
    Save();
    EXPECT_EQ(Bytes(list), skills + "\"note\"\r\n");
}

// The comment log's text has one owner, the editor's log box: a log saved
// through the file editor is what the box holds afterwards, and what the
// exits write, never the text the box held before.
TEST_F(FileEditorWindow, TheCommentLogSavedInTheFileEditorIsTheOneTheExitsWrite) {
    Load("\\notes.mvc");
    TypeOver(0, QStringLiteral("Bridge fixed\nGate next"));
    Save();
    const std::string saved = "\"Bridge fixed\r\nGate next\"\r\n";
    EXPECT_EQ(Bytes("\\notes.mvc"), saved);
    EXPECT_EQ(editor_->txtLog->toPlainText(), QStringLiteral("Bridge fixed\nGate next"));
    dialogs_->AnswerMessage(DialogAnswer::Yes);
    ASSERT_TRUE(editor_->Form_Unload());
    EXPECT_EQ(Bytes("\\notes.mvc"), saved);

    // A log of two items is no log the editor reads: not saved so; mended
    // in the file editor, it is the log again, and the exits write it.
    LevelMaker other;
    other.EndProgram = [] {};
    other.Form_Load();
    other.mnuToolFile_Click();
    WriteFile("\\notes.mvc", "\"Bridge fixed\"\r\n\"Gate next\"\r\n");
    dialogs_->AnswerOpen(FullPath("\\notes.mvc").string());
    other.cmdloadcont_Click();
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    other.cmdsavcont_Click();
    EXPECT_EQ(dialogs_->shown().back().text, "This file must hold 1 section, but the text holds 2. Nothing was saved.");
    QString text = other.tools.txtfilecontents->toPlainText();
    other.tools.txtfilecontents->setPlainText(text.remove(text.lastIndexOf(QStringLiteral("StartSection")), 12));
    other.cmdsavcont_Click();
    EXPECT_EQ(Bytes("\\notes.mvc"), "\"Bridge fixedGate next\"\r\n");
    EXPECT_EQ(other.CommentLogText(), "Bridge fixedGate next");
}

// A file changed since the file editor loaded it (saved from the log box,
// another window or another program) is not written over unasked; a save
// that would put the file editor's text in the log box in place of notes
// typed there and not saved asks first. No keeps everything as it is.
TEST_F(FileEditorWindow, NeitherBoxWritesOverTheOthersNotesOrANewerFileUnasked) {
    const std::string log = "\\notes.mvc";
    const auto logBox = [&] { return editor_->txtLog->toPlainText().toStdString(); };
    const auto typeInLog = [&](const QString& text) {
        QTextCursor cursor(editor_->txtLog->document());
        cursor.movePosition(QTextCursor::End);
        editor_->txtLog->setTextCursor(cursor);
        editor_->txtLog->insertPlainText(text);
    };
    const auto lastQuestion = [&] { return dialogs_->shown().back().text; };
    WriteFile(log, "\"Old notes\"\r\n");
    editor_->ShowCommentLog("Old notes", true, MarkOfBytes("\"Old notes\"\r\n"));

    // (a) Notes typed in the log box, not saved; the log saved in the file editor.
    typeInLog(QStringLiteral(" and the bridge"));
    Load(log);
    TypeOver(0, QStringLiteral("Gate"));
    dialogs_->AnswerMessage(DialogAnswer::No);
    editor_->cmdsavcont_Click();
    EXPECT_NE(lastQuestion().find("The comment log box holds notes that are not saved"), std::string::npos);
    EXPECT_EQ(Bytes(log), "\"Old notes\"\r\n");
    EXPECT_EQ(logBox(), "Old notes and the bridge");
    dialogs_->AnswerMessage(DialogAnswer::Yes);
    editor_->cmdsavcont_Click();
    EXPECT_EQ(Bytes(log), "\"Gate\"\r\n");
    EXPECT_EQ(logBox(), "Gate");

    // (b) The log box saves a newer text after the file editor loaded the log.
    Load(log);
    typeInLog(QStringLiteral(" opened"));
    editor_->cmdComment_Click();
    EXPECT_EQ(Bytes(log), "\"Gate opened\"\r\n");
    dialogs_->AnswerMessage(DialogAnswer::No);
    editor_->cmdsavcont_Click();
    EXPECT_NE(lastQuestion().find("\"notes.mvc\" has changed since it was loaded"), std::string::npos);
    EXPECT_EQ(Bytes(log), "\"Gate opened\"\r\n");
    EXPECT_EQ(logBox(), "Gate opened");

    // A list written by another window after the file editor loaded it.
    const std::string list = "\\config\\skill lists\\skilllist.mvc";
    WriteFile(list, "\"/Fire:1:1:Dam:2\"\r\n");
    Load(list);
    WriteFile(list, "\"/Fire:1:1:Dam:2/Ice:2:1:Dam:3\"\r\n");
    dialogs_->AnswerMessage(DialogAnswer::No);
    editor_->cmdsavcont_Click();
    EXPECT_EQ(Bytes(list), "\"/Fire:1:1:Dam:2/Ice:2:1:Dam:3\"\r\n");
    // Answered Yes, the file editor's text is written; saved again, nothing is asked.
    dialogs_->AnswerMessage(DialogAnswer::Yes);
    editor_->cmdsavcont_Click();
    EXPECT_EQ(Bytes(list), "\"/Fire:1:1:Dam:2\"\r\n");
    Save();
    EXPECT_EQ(Bytes(list), "\"/Fire:1:1:Dam:2\"\r\n");
}

// The comment log is the log by its name, whether its file is on the disk or
// not: saved through the file editor after another program removed it, it
// is what the log box holds and what the exit writes.
TEST_F(FileEditorWindow, TheLogIsTheLogByItsNameWhileItsFileIsGone) {
    const std::string log = "\\notes.mvc";
    WriteFile(log, "\"Old notes\"\r\n");
    editor_->ShowCommentLog("Old notes", true, MarkOfBytes("\"Old notes\"\r\n"));
    Load(log);
    QTextCursor cursor(Box().document());
    cursor.movePosition(QTextCursor::End);
    Box().setTextCursor(cursor);
    Box().insertPlainText(QStringLiteral(" and the gate"));
    ASSERT_TRUE(std::filesystem::remove(FullPath(log)));
    dialogs_->AnswerMessage(DialogAnswer::Yes);
    editor_->cmdsavcont_Click();
    EXPECT_NE(dialogs_->shown().back().text.find("\"notes.mvc\" has changed since it was loaded into the file editor"),
              std::string::npos);
    EXPECT_EQ(Bytes(log), "\"Old notes and the gate\"\r\n");
    EXPECT_EQ(editor_->txtLog->toPlainText(), QStringLiteral("Old notes and the gate"));
    dialogs_->AnswerMessage(DialogAnswer::Yes);  // the exit's question
    ASSERT_TRUE(editor_->Form_Unload());
    EXPECT_EQ(Bytes(log), "\"Old notes and the gate\"\r\n");
}

// A letter the files cannot keep is named by its section and its place
// there, as the author counts: a line break is one letter.
TEST_F(FileEditorWindow, ARefusedLetterIsNamedByItsSectionAndItsPlaceThere) {
    const std::string list = "\\config\\skill lists\\skilllist.mvc";
    WriteFile(list, "\"/Fire:1:1:Dam:2\"\r\n\"a\r\nb\"\r\n");
    Load(list);
    QTextCursor cursor(Box().document());
    cursor.movePosition(QTextCursor::End);
    Box().setTextCursor(cursor);
    Box().insertPlainText(QStringLiteral("\u0142"));
    Save(true);
    EXPECT_NE(dialogs_->shown().back().text.find("cannot hold the letter U+0142 (letter 4 of section 2)"),
              std::string::npos)
        << dialogs_->shown().back().text;
    EXPECT_EQ(Bytes(list), "\"/Fire:1:1:Dam:2\"\r\n\"a\r\nb\"\r\n");
}

// --- The view's marks under the author's keys ---

// Random keys in the file editor's box and the comment log's box, as the
// author presses them, across the view's block breaks and inside the
// section words of items, with copies, cuts and pastes between the boxes,
// Undo and Redo: every save holds exactly what the box shows, without the
// view's marks; no copy carries one; no refusal or exit is held by one.

TEST_F(FileEditorWindow, TheViewsMarksNeverReachAFileTheClipboardOrANotice) {
    editor_->activateWindow();
    const BoxesUnderKeys run{*editor_,
                             [this](const std::string& stored, const std::string& bytes) { WriteFile(stored, bytes); },
                             [this](const std::string& stored) { return Bytes(stored); },
                             [this](const std::string& stored) { Load(stored); },
                             [this](bool refused) { Save(refused); },
                             [this] { return dialogs_->shown().back().text; },
                             {}};
    PlayKeysAcrossTheMarks(run, 1, 12, 90);
}

// --- The kinds of file the editor opens, and what their readers read ---

std::optional<SaveFile> SaveAsTaken(std::string_view bytes) {
    std::optional<SaveFile> save = ParseSaveFile(bytes);
    if (save)
        for (GameValue* v : {&save->weaponIsSword, &save->weaponIsFists, &save->weaponIsBow, &save->day,
                             &save->daysPassed, &save->usesImage, &save->playerSprite, &save->animationOn})
            *v = AsTaken(*v);
    return save;
}

template <class Read>
std::function<bool(std::string_view, std::string_view)> SameBy(Read read) {
    return [read](std::string_view a, std::string_view b) { return read(a) == read(b); };
}

struct FileKind {
    const char* name;
    std::string file;  // where it lies in the program folder
    std::size_t count;
    std::size_t itemBytes = kNoBound;  // the bound its readers read its item within
    bool commentLog = false;
    // Whether its reader reads two files alike.
    std::function<bool(std::string_view, std::string_view)> sameReading;
    // What item `index` holds for its reader: 'T' a text, 'N' a number, 'B' a truth value.
    std::function<char(std::size_t)> field = [](std::size_t) { return 'T'; };
    std::string separators = ":/";  // of its records
};

std::vector<FileKind> Kinds() {
    const auto list = [](std::string_view b) { return ParseContentListFile(b); };
    std::vector<FileKind> kinds = {
        {"map", "\\maps\\town.mvm", 17, kNoBound, false, SameBy(MapAsTaken),
         [](std::size_t i) { return i == 1 || i == 10 || i == 11 ? 'N' : i == 13 ? 'B' : 'T'; },
         "|:/\\^\xA7\xD7\xD6\xA3\xA5"},
        {"saved game", "\\saves\\hero.mvs", 17, kNoBound, false, SameBy(SaveAsTaken),
         [](std::size_t i) {
             return i == 2 || i == 3 || i == 4 || i == 8 || i == 11 || i == 15 ? 'B' : i == 9 || i == 13 ? 'N' : 'T';
         },
         "\xF4*:/|\xD7\xD6"},
        {"tileset", "\\tilesets\\town.mvt", 1, kTilesetFileMaxBytes, false,
         SameBy([](std::string_view b) { return ParseTilesetFile(b); })},
        {"saved event", "\\events\\door.mve", 1, kNoBound, false,
         SameBy([](std::string_view b) { return ParseSavedEventFile(b); }), {}, "\xC4\xDC\xA3:|"},
        {"equipment list", "\\config\\equip lists\\equiplist.mvc", 1, kNoBound, false, SameBy(list), {}, ",:/"},
        {"skill list", "\\config\\skill lists\\skilllist.mvc", 1, kNoBound, false, SameBy(list), {}, "/:"},
        {"enemy list", "\\config\\enemy lists\\enemylist.mvc", 1, kNoBound, false, SameBy(list), {}, "\\:,"},
        {"item list", "\\config\\item lists\\itemlist.mvc", 1, kNoBound, false, SameBy(list), {}, "\xD7\xD6"},
        {"comment log", "\\notes.mvc", 1, kNoBound, true,
         SameBy([](std::string_view b) { return ParseCommentLogFile(b); })},
        {"enemy set", "\\sets\\enemies\\forest.mvl", 1, kNoBound, false,
         SameBy([](std::string_view b) { return ParseEnemySetFile(b); }), {}, "/:-"},
        {"vantor", "\\vantors\\isle.mvv", 1, kVantorFileMaxBytes, false,
         SameBy([](std::string_view b) { return ParseVantorFile(b); }), {}, "\x83\xA3:"},
    };
    for (FileKind& k : kinds)
        if (!k.field) k.field = [](std::size_t) { return 'T'; };
    return kinds;
}

// --- Random files ---

class RandomFile {
public:
    RandomFile(std::uint32_t seed, const FileKind& kind) : rng_(seed), kind_(kind) {}

    std::string Make() {
        const std::size_t items = kind_.count - 1 + Pick(6);  // one fewer than the count to several more
        std::string bytes;
        if (Pick(6) == 0) bytes += Pick(2) ? "\r\n" : " ";
        for (std::size_t i = 0; i < items; ++i) {
            if (i > 0) bytes += OneOf({",", "\r\n", "\r\n", "\n", "\r"});
            bytes += i < kind_.count ? ReadItem(kind_.field(i)) : FurtherItem(i + 1 == items);
        }
        bytes += OneOf({"\r\n", "\r\n", "", "\n", "\r\n\r\n"});
        return bytes;
    }

    // A text the author types: no double quote, no section word; "\n" is Return.
    std::string Typed() {
        std::string t;
        for (std::size_t n = Pick(6); n > 0; --n) {
            switch (Pick(5)) {
                case 0: t += "\n"; break;
                case 1: t += static_cast<char>(0xC0 + Pick(64)); break;
                case 2: t += kind_.separators[Pick(kind_.separators.size())]; break;
                default: t += Letters(); break;
            }
        }
        return t;
    }

private:
    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    std::string OneOf(std::initializer_list<const char*> choices) { return *(choices.begin() + Pick(choices.size())); }
    std::string Letters() {
        std::string s;
        const std::string_view letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
        for (std::size_t n = 1 + Pick(8); n > 0; --n) s += letters[Pick(letters.size())];
        return s;
    }

    // A text of pieces; `quotes` lets it hold double quotes, `breaks` commas
    // and line ends.
    std::string Text(bool quotes, bool breaks) {
        std::string t;
        const auto piece = [&] {
            switch (Pick(14)) {
                case 0: t += "StartSection"; break;
                case 1: t += Pick(2) ? "Start" : "Section"; break;
                case 2: if (breaks) t += OneOf({"\r", "\n", "\r\n"}); break;
                case 3: if (breaks) t += ","; break;
                case 4: if (quotes) t += '"'; break;
                case 5: t += kind_.separators[Pick(kind_.separators.size())]; break;
                case 6: t += static_cast<char>(0x80 + Pick(128)); break;
                case 7: t += "\x81\x8D\x8F\x90\x9D"[Pick(5)]; break;
                case 8: t += OneOf({" ", "\t", "\x01", "\x1F", "\x7F"}); break;
                default: t += Letters(); break;
            }
        };
        if (Pick(40) == 0) {
            while (t.size() < 100000) piece();
            t.resize(100000);
            // Cut where it may be: a bare item runs to its separator.
            if (!breaks) std::erase_if(t, [](char c) { return c == ',' || c == '\r' || c == '\n'; });
            if (!quotes) std::erase(t, '"');
            return t;
        }
        for (std::size_t n = Pick(9); n > 0; --n) piece();
        return t;
    }

    // An item the kind's reader takes, of the kind it reads there; now and
    // then one holding a double quote, which the reader would read only up
    // to it.
    std::string ReadItem(char field) {
        if (field == 'N' && Pick(3)) return OneOf({"18", "-3", "007", "1.50", "0", "2.5E+3"});
        if (field == 'B' && Pick(3)) return OneOf({"#TRUE#", "#FALSE#", "0", "1", "-1"});
        // Now and then (one file in twenty) an item is damaged.
        if (Pick(20 * kind_.count) == 0) return "\"" + Text(false, true) + "\"x\"";
        switch (Pick(20)) {
            case 0:
            case 1: return "";
            case 2: case 3: {
                std::string bare = Text(false, false);
                while (!bare.empty() && (bare.front() == ' ' || bare.front() == '\t')) bare.erase(0, 1);
                return bare;
            }
            default: return "\"" + Text(false, true) + "\"";
        }
    }

    // An item beyond the count, never read: anything at all.
    std::string FurtherItem(bool last) {
        switch (Pick(8)) {
            case 0: return "\"" + Text(false, true) + "\"" + Text(true, false);  // text after the closing quote
            case 1: return "note " + Text(true, false);                           // bare, quotes inside
            case 2: return Text(true, false) + "\"";
            case 3: return OneOf({"", "5", "#TRUE#", "-2.5"});
            case 4: return last ? "\"" + Text(false, true) : "\"\"";              // never closed
            default: return "\"" + Text(false, true) + "\"";
        }
    }

    std::mt19937 rng_;
    const FileKind& kind_;
};

// --- The round trip ---

// The items of `after` read as those of `before` did: the same number, each
// read alike by the record reader; an item beyond the count holding a
// double quote stands as it stood.
void ExpectSameItems(std::string_view before, std::string_view after, std::size_t count, std::size_t typedOver,
                     const std::string& typed) {
    const std::vector<WrittenItem> a = ParseAllWrittenItems(before);
    const std::vector<WrittenItem> b = ParseAllWrittenItems(after);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i + 1));
        if (i == typedOver) {
            EXPECT_EQ(Shown(b[i].item.AsText()), Shown(typed));
            EXPECT_FALSE(b[i].quoteInside);
        } else if (i >= count && a[i].quoteInside) {
            EXPECT_EQ(Shown(b[i].written), Shown(a[i].written));
            EXPECT_TRUE(b[i].quoteInside);
        } else {
            EXPECT_EQ(Shown(b[i].item.AsText()), Shown(a[i].item.AsText()));
            EXPECT_FALSE(b[i].quoteInside);
        }
    }
}

class FileEditorRoundTrip : public FileEditorWindow {
protected:
    // Loads the file, saves it unchanged, and checks what was written. Then,
    // with `typing`, types over one section and checks that only that item
    // changed.
    void RoundTrip(const FileKind& kind, const std::string& bytes, RandomFile* typing = nullptr,
                   std::size_t typeOver = 0) {
        SCOPED_TRACE(Shown(bytes));
        WriteFile(kind.file, bytes);
        const std::vector<WrittenItem> items = ParseAllWrittenItems(bytes);
        // A file an item of which its reader would read only in part, or
        // without all its items, is shown but not saved.
        const bool loadFails = items.size() < kind.count || CheckRecordLine(bytes, kind.count).quoteInsideItem;
        // Nor one its readers would not take once written so.
        const bool saveRefused =
            loadFails || (kind.commentLog && items.size() > 1) ||
            (kind.itemBytes != kNoBound && items[0].item.AsText().size() + 4 > kind.itemBytes);
        Load(kind.file, loadFails);
        Save(saveRefused);
        const std::string saved = Bytes(kind.file);
        if (saveRefused) {
            EXPECT_EQ(Shown(saved), Shown(bytes)) << "a refused file is kept as it was";
            return;
        }
        ExpectSameItems(bytes, saved, kind.count, kNoBound, {});
        EXPECT_TRUE(kind.sameReading(bytes, saved)) << "its reader reads it otherwise";
        // Its kind's readers take what the editor saved.
        std::string error;
        EXPECT_TRUE(ReadItemsWithin(FullPath(kind.file), kind.count, kind.itemBytes, &error)) << error;
        if (kind.commentLog) {
            EXPECT_EQ(editor_->CommentLogText(), items[0].item.AsText());
        }

        // Written in the editor's form, a file is saved as it stands.
        Load(kind.file);
        Save();
        EXPECT_EQ(Shown(Bytes(kind.file)), Shown(saved));
        if (!typing) return;

        // One section typed over: only its item changes, to what was typed
        // (letters at its ends that the box shows as they stood keep the
        // file's spelling).
        const std::size_t index = typeOver % items.size();
        const std::string typed = typing->Typed();
        FollowedBox box(Box(), ViewOf(LoadForEditing(FullPath(kind.file), kind.count).items, true));
        ASSERT_EQ(platform::DocumentText(*Box().document()), TextOf(box.cells()));
        box.SelectSection(index);
        box.Type(platform::FromWin1252(typed));
        Box().insertPlainText(platform::FromWin1252(typed));
        Save();
        const std::string written = SectionsOf(box.cells()).at(index);
        ExpectSameItems(saved, Bytes(kind.file), kind.count, index, written);
        if (kind.commentLog) {
            EXPECT_EQ(editor_->CommentLogText(), written);
        }
    }
};

// Random files of every kind the editor opens, with items holding double
// quotes at their start, their end and inside, text after a closing quote,
// the section word inside a line and on one of its own, every line end,
// the kinds' separators, every byte above 127, empty items and items of
// 100,000 bytes; from one item fewer than the count to several more.
TEST_F(FileEditorRoundTrip, RandomFilesOfEveryKindKeepEveryItem) {
    const std::vector<FileKind> kinds = Kinds();
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const FileKind& kind = kinds[k];
        SCOPED_TRACE(kind.name);
        for (std::uint32_t n = 0; n < 40; ++n) {
            const std::uint32_t seed = 7919u * static_cast<std::uint32_t>(k) + n;
            SCOPED_TRACE("seed " + std::to_string(seed));
            RandomFile random(seed, kind);
            const std::string bytes = random.Make();
            RoundTrip(kind, bytes, &random, seed);
            if (HasFailure()) return;
        }
    }
}

// Every data file of the project's fixtures and of the starter content made
// for the program folder, saved unchanged: every item kept, and its reader
// reads it as before.
TEST_F(FileEditorRoundTrip, EveryFixtureAndStarterFileKeepsEveryItem) {
    const std::vector<FileKind> kinds = Kinds();
    const auto kindOf = [&kinds](const std::filesystem::path& file) -> const FileKind* {
        const std::string name = file.filename().string();
        const auto named = [&kinds](std::string_view kindName) {
            for (const FileKind& k : kinds)
                if (k.name == kindName) return &k;
            return static_cast<const FileKind*>(nullptr);
        };
        if (name == "notes.mvc" || name == "comment_log") return named("comment log");
        if (name == "enemy_set") return named("enemy set");
        const std::string ext = file.extension().string();
        for (const auto& [end, kindName] : {std::pair{".mvm", "map"}, std::pair{".mvs", "saved game"},
                                           std::pair{".mvt", "tileset"}, std::pair{".mve", "saved event"},
                                           std::pair{".mvc", "equipment list"}, std::pair{".mvl", "enemy set"},
                                           std::pair{".mvv", "vantor"}})
            if (ext == end) return named(kindName);
        return nullptr;
    };
    struct Found {
        std::filesystem::path file;
        const FileKind* kind;
        std::string bytes;
    };
    std::vector<Found> files;
    const auto take = [&](const std::filesystem::path& root) {
        for (const std::filesystem::path& relative : assetgen::testing::FilesUnder(root)) {
            const std::filesystem::path file = root / relative;
            const FileKind* kind = kindOf(file);
            if (!kind) continue;
            std::string bytes = ReadFileBytes(file).value_or("");
            // A fuzzer's input of several records starts with the byte that
            // chooses the record.
            if (file.extension().empty() && !bytes.empty()) bytes.erase(0, 1);
            files.push_back({file, kind, std::move(bytes)});
        }
    };
    take(std::filesystem::path(MORVANE_SOURCE_DIR) / "fuzz" / "corpus");
    const std::size_t fixtures = files.size();
    take(assetgen::testing::Generated().root);
    ASSERT_GT(fixtures, 10u);
    ASSERT_GT(files.size(), fixtures + 10);
    for (const Found& f : files) {
        SCOPED_TRACE(f.file.string());
        RoundTrip(*f.kind, f.bytes);
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace mv::test
