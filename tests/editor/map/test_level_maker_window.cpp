// The level editor window, driven without a screen: from the game to a new
// map, painted, filled, resized, undone, saved, loaded back and played; and
// the ways out that must not lose work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <system_error>

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "editor/map/level_maker.h"
#include "editor/map/comment_log.h"
#include "editor/objects/creators_hooks.h"
#include "editor/objects/object_tools.h"
#include "formats/comment_log_file.h"
#include "formats/file_steps.h"
#include "formats/map_file.h"
#include "formats/record_line.h"
#include "formats/save_notices.h"
#include "formats/single_item_file.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/plain_text_box.h"
#include "platform/ui/save_notices_shown.h"
#include "state/game_state.h"
#include "tests/support/label_fit.h"
#include "tests/state/game_fixture.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;
using platform::DialogKind;

constexpr int kTwips = 15;

class LevelMakerWindow : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WritePicture("\\images\\specialpics.bmp", 48, 120);
        std::filesystem::create_directories(folder_ / "maps");
        editor_ = std::make_unique<LevelMaker>();
        editor_->game = main_.get();
        editor_->EndProgram = [this] { ++programEnds_; };
        ConnectLevelEditor(*main_);
    }
    void TearDown() override {
        editor_.reset();
        GameFixture::TearDown();
    }

    std::string Full(const std::string& relative) const { return (folder_ / relative).string(); }
    std::string Text(QLabel* label) const { return platform::ToWin1252(label->text()); }

    // Clicks view cell (cx, cy) and palette tile (c, r), in twips as the window gets them.
    void ClickMap(int cx, int cy) {
        editor_->showlevel_MouseDown(cx * 360 + 100, cy * 360 + 100);
        editor_->showlevel_MouseUp();
    }
    void ClickPalette(int c, int r) { editor_->picTiles_MouseDown((24 * c + 3) * kTwips, (24 * r + 3) * kTwips); }

    void NewMap(const char* w, const char* h) {
        dialogs_->AnswerMessage(DialogAnswer::Yes);
        editor_->mnuMapNew_Click();
        ASSERT_TRUE(editor_->setting);
        editor_->txtlvlstats[2]->setText(QString::fromLatin1(w));
        editor_->txtlvlstats[3]->setText(QString::fromLatin1(h));
        editor_->cmdokms_Click();
    }

    struct Exit {
        const char* name;
        std::function<void()> leave;
    };
    // The two ways out that write the comment log.
    std::vector<Exit> BothExits() {
        return {{"the editor's close box", [this] { editor_->Form_Unload(); }},
                {"the game's Exit", [this] { main_->mnuMainExit_Click(); }}};
    }

    std::unique_ptr<LevelMaker> editor_;
    int programEnds_ = 0;
};

TEST_F(LevelMakerWindow, NewMapPaintFillResizeUndoSaveLoadAndPlay) {
    main_->mnuMainCreateCustom_Click();
    ASSERT_EQ(LevelMaker::Existing(), editor_.get());
    EXPECT_EQ(editor_->windowTitle(), QStringLiteral("Morvane Level Creator"));
    EXPECT_EQ(editor_->tileframe->title(), QStringLiteral("Map Tiles (default.mvt)"));
    EXPECT_EQ(Text(editor_->lblCurLevel), "\\maps\\newlevel.mvm");
    EXPECT_TRUE(std::filesystem::exists(folder_ / "notes.mvc"));

    NewMap("30", "25");
    EditorLevel& level = editor_->state.level;
    EXPECT_FALSE(editor_->setting);
    EXPECT_EQ(level.width(), 30);
    EXPECT_TRUE(editor_->HScroll->isEnabled());
    EXPECT_EQ(editor_->HScroll->maximum(), 12);
    EXPECT_EQ(editor_->VScroll->maximum(), 8);

    // Paint tile (1, 0), impassable by the tileset, at view cell (2, 3).
    ClickPalette(1, 0);
    ClickMap(2, 3);
    EXPECT_EQ(level.LevelTiles.Get(2, 3), "24|0");
    EXPECT_EQ(level.Passability.Get(2, 3), "2");
    EXPECT_TRUE(editor_->LChanged);
    EXPECT_TRUE(editor_->mnuUndo->isEnabled());

    // Screen fill from the far corner with tile (2, 0).
    editor_->HScroll->setValue(12);
    EXPECT_EQ(Text(editor_->numbertiles[1]), "12");
    ClickPalette(2, 0);
    dialogs_->AnswerMessage(DialogAnswer::Yes);
    editor_->cmdScreenFill_Click();
    EXPECT_EQ(level.LevelTiles.Get(29, 16), "48|0");
    EXPECT_EQ(level.LevelTiles.Get(30, 16), "0|0");
    editor_->HScroll->setValue(0);

    // Grow, then undo the last filled cell.
    editor_->txtlvlstats[0]->setText(QStringLiteral("32"));
    editor_->txtlvlstats[1]->setText(QStringLiteral("26"));
    editor_->cmdUpdate_Click();
    EXPECT_EQ(level.width(), 32);
    EXPECT_EQ(level.LevelTiles.Get(31, 26), "0|0");
    EXPECT_EQ(editor_->HScroll->maximum(), 14);
    editor_->mnuUndo_Click();
    EXPECT_EQ(level.LevelTiles.Get(29, 16), "0|0");

    // Saving without a start is refused and leaves the work counted unsaved.
    dialogs_->AnswerSave(Full("maps/made.mvm")).AnswerMessage(DialogAnswer::Ok);
    editor_->mnuMapSave_Click();
    EXPECT_EQ(dialogs_->shown().back().title, "Required!");
    EXPECT_TRUE(editor_->LChanged);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "maps/made.mvm"));

    editor_->ctile_Click(0);
    ClickMap(1, 1);
    EXPECT_TRUE(level.StartSet);

    dialogs_->AnswerSave(Full("maps/made"));  // typed without ".mvm"
    editor_->mnuMapSaveAs_Click();
    const platform::ShownDialog& saveDialog = dialogs_->shown().back();
    EXPECT_EQ(saveDialog.title, "Save 'Morvane' Map File");
    EXPECT_TRUE(saveDialog.file.overwritePrompt);
    EXPECT_EQ(saveDialog.file.startFolder, platform::ProgramFolderText() + "\\maps");
    ASSERT_TRUE(std::filesystem::exists(folder_ / "maps/made.mvm"));
    EXPECT_FALSE(editor_->LChanged);
    EXPECT_EQ(Text(editor_->lblCurLevel), "\\maps\\made.mvm");
    const std::string saved = *ReadFileBytes(folder_ / "maps/made.mvm");

    // Taking a change back is a change too; then paint, and load the saved
    // map back without saving.
    editor_->mnuUndo_Click();
    EXPECT_TRUE(editor_->LChanged);
    ClickPalette(3, 3);
    ClickMap(5, 5);
    dialogs_->AnswerMessage(DialogAnswer::No).AnswerOpen(Full("maps/made.mvm"));
    editor_->mnuMapLoad_Click();
    EXPECT_EQ(level.LevelTiles.Get(5, 5), "0|0");
    EXPECT_EQ(level.LevelTiles.Get(2, 3), "24|0");
    EXPECT_EQ(level.width(), 32);
    EXPECT_FALSE(editor_->LChanged);
    EXPECT_FALSE(editor_->mnuUndo->isEnabled());
    EXPECT_EQ(level.MapRelPath, "\\maps\\made.mvm");

    // Saving again without a dialog writes the same bytes.
    editor_->mnuMapSave_Click();
    EXPECT_EQ(*ReadFileBytes(folder_ / "maps/made.mvm"), saved);

    editor_->mnuMapReturn_Click();
    EXPECT_FALSE(editor_->isVisible());
    EXPECT_FALSE(Game().Flags.unloaded());

    // The game enters the map as the editor made it.
    Enter("\\maps\\made.mvm");
    EXPECT_EQ(Game().Level.MapTiles.Get(2, 3), "24|0");
    EXPECT_EQ(Game().Level.MapPassability.Get(2, 3), "2");
}

TEST_F(LevelMakerWindow, EveryLabelShowsItsWholeText) {
    main_->mnuMainCreateCustom_Click();
    EXPECT_EQ(test::LabelsCutOff(*editor_), std::vector<std::string>{});
    NewMap("200", "200");
    editor_->HScroll->setValue(editor_->HScroll->maximum());
    editor_->VScroll->setValue(editor_->VScroll->maximum());
    EXPECT_EQ(test::LabelsCutOff(*editor_), std::vector<std::string>{});
}

TEST_F(LevelMakerWindow, AMalformedOrCancelledLoadKeepsTheLevelAndItsUnsavedState) {
    editor_->OpenFromGame();
    ClickPalette(1, 1);
    ClickMap(4, 4);
    ASSERT_TRUE(editor_->LChanged);

    // Cancelled at the question, and cancelled at the dialog.
    dialogs_->AnswerMessage(DialogAnswer::Cancel);
    editor_->mnuMapLoad_Click();
    dialogs_->AnswerMessage(DialogAnswer::No).CancelFile(DialogKind::OpenFile);
    editor_->mnuMapLoad_Click();
    EXPECT_TRUE(editor_->LChanged);

    MapFile shortMap = MapFile::NewLevel(20, 20);
    std::vector<RecordItem> items = MapFileItems(shortMap);
    items.resize(16);
    WriteFile("\\maps\\broken.mvm", FormatRecordLine(items));
    dialogs_->AnswerMessage(DialogAnswer::No)
        .AnswerOpen(Full("maps/broken.mvm"))
        .AnswerMessage(DialogAnswer::Ok)
        .AnswerMessage(DialogAnswer::Ok);
    editor_->mnuMapLoad_Click();
    EXPECT_EQ(dialogs_->shown()[dialogs_->shown().size() - 2].text, "There was an error during Load!");
    EXPECT_EQ(editor_->state.level.LevelTiles.Get(4, 4), "24|24");
    EXPECT_EQ(editor_->state.level.width(), 18);
    EXPECT_TRUE(editor_->LChanged);

    // A named pipe in place of a map is refused at once, as a file that
    // cannot be read.
    ASSERT_EQ(::mkfifo((folder_ / "maps/pipe.mvm").c_str(), 0600), 0);
    dialogs_->AnswerMessage(DialogAnswer::No)
        .AnswerOpen(Full("maps/pipe.mvm"))
        .AnswerMessage(DialogAnswer::Ok)
        .AnswerMessage(DialogAnswer::Ok);
    editor_->mnuMapLoad_Click();
    EXPECT_EQ(dialogs_->shown().back().text, kNotAPlainFileText);
    EXPECT_EQ(editor_->state.level.LevelTiles.Get(4, 4), "24|24");

    // The next map dialog starts in the folder of the file that failed.
    std::filesystem::create_directories(folder_ / "maps/old");
    WriteFile("\\maps\\old\\broken.mvm", "");
    dialogs_->AnswerMessage(DialogAnswer::No)
        .AnswerOpen(Full("maps/old/broken.mvm"))
        .AnswerMessage(DialogAnswer::Ok)
        .AnswerMessage(DialogAnswer::Ok);
    editor_->mnuMapLoad_Click();
    dialogs_->AnswerMessage(DialogAnswer::No).CancelFile(DialogKind::OpenFile);
    editor_->mnuMapLoad_Click();
    EXPECT_EQ(dialogs_->shown().back().file.startFolder, platform::FullPathText(folder_ / "maps/old"));
}

TEST_F(LevelMakerWindow, ClosingANeverSavedLevelAsksForANameAndNeverOverwritesNewlevel) {
    WriteFile("\\maps\\newlevel.mvm", "someone else's map");
    editor_->OpenFromGame();
    editor_->ctile_Click(0);
    ClickMap(0, 0);

    // Yes, then the Save As dialog cancelled: the editor stays open.
    dialogs_->AnswerMessage(DialogAnswer::Yes).CancelFile(DialogKind::SaveFile);
    EXPECT_FALSE(editor_->Form_Unload());
    EXPECT_EQ(dialogs_->shown()[0].text,
              "The level has changed since your last save, would you like to save the changes before you exit?");
    EXPECT_EQ(programEnds_, 0);
    EXPECT_EQ(*ReadFileBytes(folder_ / "maps/newlevel.mvm"), "someone else's map");

    // "Exit Morvane" asks the same question; Cancel keeps the editor.
    dialogs_->AnswerMessage(DialogAnswer::Cancel);
    editor_->mnuMapExit_Click();
    EXPECT_EQ(programEnds_, 0);

    dialogs_->AnswerMessage(DialogAnswer::Yes).AnswerSave(Full("maps/mine.mvm"));
    editor_->mnuMapExit_Click();
    EXPECT_EQ(programEnds_, 1);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "maps/mine.mvm"));
}

TEST_F(LevelMakerWindow, ExitWithAToolOpenStillWritesANeverSavedLevelOrStays) {
    struct Case {
        const char* tool;
        std::function<void(LevelMaker&)> open;
    };
    const Case cases[] = {
        {"New Map Settings",
         [this](LevelMaker& e) {
             dialogs_->AnswerMessage(DialogAnswer::Yes);
             e.mnuMapNew_Click();
         }},
        {"warp frame", [](LevelMaker& e) { e.mnuEditWarps_Click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        editor_ = std::make_unique<LevelMaker>();
        editor_->EndProgram = [this] { ++programEnds_; };
        programEnds_ = 0;
        editor_->OpenFromGame();
        editor_->ctile_Click(0);
        ClickMap(0, 0);
        c.open(*editor_);
        ASSERT_TRUE(editor_->setting);

        // The name dialog cancelled: the editor stays, with its work.
        dialogs_->AnswerMessage(DialogAnswer::Yes).CancelFile(DialogKind::SaveFile);
        EXPECT_FALSE(editor_->Form_Unload());
        EXPECT_EQ(programEnds_, 0);

        const std::string name = std::string("maps/") + (c.tool[0] == 'N' ? "settings" : "warps") + ".mvm";
        dialogs_->AnswerMessage(DialogAnswer::Yes).AnswerSave(Full(name));
        editor_->mnuMapExit_Click();
        EXPECT_EQ(programEnds_, 1);
        EXPECT_TRUE(std::filesystem::exists(folder_ / name));
    }
}

// A command the open tool keeps the editor from is never refused unseen:
// with the creators window shown but the editor active (as when the window
// manager put the editor over it), each brings that window forward.
TEST_F(LevelMakerWindow, ACommandRefusedForAnOpenToolBringsTheToolForward) {
    QWidget tool;
    tool.setWindowTitle(QStringLiteral("Item Creator"));
    editor_->OpenFromGame();
    tool.show();
    const auto settle = [] {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };
    struct Case {
        const char* command;
        std::function<void(LevelMaker&)> give;
    };
    const Case cases[] = {
        {"Save Current Map", [](LevelMaker& e) { e.mnuMapSave_Click(); }},
        {"Save Current Map As...", [](LevelMaker& e) { e.mnuMapSaveAs_Click(); }},
        {"Load Map", [](LevelMaker& e) { e.mnuMapLoad_Click(); }},
        {"New Map", [](LevelMaker& e) { e.mnuMapNew_Click(); }},
        {"Return to Main", [](LevelMaker& e) { e.mnuMapReturn_Click(); }},
        {"Load Existing Tileset", [](LevelMaker& e) { e.mnuMapTilesLoad_Click(); }},
        {"Insert NPC", [](LevelMaker& e) { e.mnuInsertNPC_Click(); }},
        {"Insert Level Event", [](LevelMaker& e) { e.mnuInsertEvent_Click(); }},
        {"Warps", [](LevelMaker& e) { e.mnuEditWarps_Click(); }},
        {"a click on the map", [](LevelMaker& e) { e.showlevel_MouseDown(460, 460); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The editor activated while it does not see the tool: it keeps the
        // focus, the tool shown behind it.
        Creators().loadedWindow = nullptr;
        editor_->activateWindow();
        settle();
        ASSERT_EQ(QApplication::activeWindow(), editor_.get());
        Creators().loadedWindow = [&tool] { return &tool; };
        editor_->setting = true;
        c.give(*editor_);
        settle();
        EXPECT_EQ(QApplication::activeWindow(), &tool);
        EXPECT_TRUE(editor_->setting);
    }
    tool.hide();
    editor_->setting = false;
    Creators().loadedWindow = nullptr;
}

TEST_F(LevelMakerWindow, AnUnreadableCommentLogIsNeverWrittenOver) {
    const std::string unreadable = "\"Bridge\" is \"fixed\"\r\n";
    WriteFile("\\notes.mvc", unreadable);
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    editor_->OpenFromGame();
    EXPECT_EQ(dialogs_->shown().back().text, kCommentLogUnreadable);
    editor_->txtLog->setPlainText(QStringLiteral("typed"));
    dialogs_->AnswerMessage(DialogAnswer::Yes);
    ASSERT_TRUE(editor_->Form_Unload());
    EXPECT_EQ(*ReadFileBytes(folder_ / "notes.mvc"), unreadable);

    // A readable log is read at the start and written at the exit.
    WriteFile("\\notes.mvc", FormatCommentLogFile("Remember the bridge"));
    LevelMaker other;
    other.EndProgram = [] {};
    other.OpenFromGame();
    EXPECT_EQ(other.txtLog->toPlainText(), QStringLiteral("Remember the bridge"));
    other.txtLog->setPlainText(QStringLiteral("Bridge done"));
    dialogs_->AnswerMessage(DialogAnswer::Yes);
    ASSERT_TRUE(other.Form_Unload());
    EXPECT_EQ(ReadCommentLogFile(folder_ / "notes.mvc"), "Bridge done");
}

// An empty log holds no notes to keep: it is made anew with the default
// text, its Save writes, and the exit asks nothing but whether to exit.
TEST_F(LevelMakerWindow, AnEmptyCommentLogIsMadeAnewAndSavedOver) {
    WriteFile("\\notes.mvc", "");
    editor_->OpenFromGame();
    EXPECT_TRUE(dialogs_->shown().empty());
    EXPECT_EQ(editor_->txtLog->toPlainText(), QString::fromLatin1(kDefaultCommentLogText));
    EXPECT_EQ(ReadCommentLogFile(folder_ / "notes.mvc"), kDefaultCommentLogText);

    editor_->txtLog->setPlainText(QStringLiteral("Bridge done"));
    editor_->cmdComment_Click();
    EXPECT_TRUE(dialogs_->shown().empty());
    EXPECT_EQ(ReadCommentLogFile(folder_ / "notes.mvc"), "Bridge done");

    editor_->txtLog->setPlainText(QStringLiteral("Bridge done, gate next"));
    dialogs_->AnswerMessage(DialogAnswer::Yes);
    ASSERT_TRUE(editor_->Form_Unload());
    ASSERT_EQ(dialogs_->shown().size(), 1u);
    EXPECT_EQ(dialogs_->shown()[0].title, "Are you sure?");
    EXPECT_EQ(ReadCommentLogFile(folder_ / "notes.mvc"), "Bridge done, gate next");
}

// A log holding more than its one text was read as its first part, and the
// next exit wrote that part over the whole of the author's notes.
TEST_F(LevelMakerWindow, ACommentLogReadOnlyInPartIsNeverWrittenOver) {
    main_->EndProgram = [this] { ++programEnds_; };
    struct Exit {
        const char* name;
        std::function<void()> leave;
    };
    const Exit exits[] = {
        {"the editor opened and closed",
         [this] {
             dialogs_->AnswerMessage(DialogAnswer::Ok);
             editor_->OpenFromGame();
             dialogs_->AnswerMessage(DialogAnswer::Yes);
             editor_->Form_Unload();
         }},
        {"the game's Exit, the editor never opened",
         [this] {
             dialogs_->AnswerMessage(DialogAnswer::Yes).AnswerMessage(DialogAnswer::Ok);
             main_->mnuMainExit_Click();
         }},
    };
    for (const Exit& exit : exits)
        for (const std::string log : {"\"Notes one\"\r\n\"Notes two\"\r\n", "\"Bridge \"fixed\" on day 3\"\r\n"}) {
            SCOPED_TRACE(std::string(exit.name) + ": " + log);
            editor_ = std::make_unique<LevelMaker>();
            editor_->game = main_.get();
            editor_->EndProgram = [this] { ++programEnds_; };
            programEnds_ = 0;
            WriteFile("\\notes.mvc", log);
            const std::size_t before = dialogs_->shown().size();
            exit.leave();
            EXPECT_EQ(programEnds_, 1);
            ASSERT_GT(dialogs_->shown().size(), before);
            EXPECT_TRUE(std::any_of(dialogs_->shown().begin() + static_cast<std::ptrdiff_t>(before),
                                    dialogs_->shown().end(),
                                    [](const auto& d) { return d.text == kCommentLogUnreadable; }));
            EXPECT_EQ(*ReadFileBytes(folder_ / "notes.mvc"), log);
        }
}

// A comment log that could not be written at an exit was lost without a
// word: the author is asked, and may stay to keep the notes.
TEST_F(LevelMakerWindow, ACommentLogThatCannotBeWrittenAtAnExitIsNotLostUnasked) {
    main_->EndProgram = [this] { ++programEnds_; };
    editor_->OpenFromGame();
    const std::optional<std::string> before = ReadCommentLogFile(folder_ / "notes.mvc");
    editor_->txtLog->setPlainText(QStringLiteral("The bridge's event sets Bridge Fixed"));
    WatchFileSteps([](FileStep step, const std::filesystem::path& path) {
        return step == FileStep::Rename && path.filename() == "notes.mvc" ? EIO : 0;
    });
    for (const Exit& exit : BothExits()) {
        SCOPED_TRACE(exit.name);
        programEnds_ = 0;
        dialogs_->AnswerMessage(DialogAnswer::Yes).AnswerMessage(DialogAnswer::No);
        exit.leave();
        EXPECT_EQ(programEnds_, 0);
        EXPECT_EQ(dialogs_->shown().back().text,
                  CommentLogLostQuestion(std::generic_category().message(EIO)));
        EXPECT_EQ(dialogs_->shown().back().title, "Morvane");
        EXPECT_EQ(editor_->txtLog->toPlainText(), QStringLiteral("The bridge's event sets Bridge Fixed"));
        EXPECT_EQ(ReadCommentLogFile(folder_ / "notes.mvc"), before);

        // Leaving without the notes is the author's word.
        dialogs_->AnswerMessage(DialogAnswer::Yes).AnswerMessage(DialogAnswer::Yes);
        exit.leave();
        EXPECT_EQ(programEnds_, 1);
    }
    WatchFileSteps({});
}

// The comment log saved at an exit whose folder the disk did not confirm:
// its notice waited for an event loop that had been told to end, and the
// program ended without a word.
TEST_F(LevelMakerWindow, ANoticeOfTheLastSaveIsShownBeforeTheProgramEnds) {
    main_->EndProgram = [this] { ++programEnds_; };
    // As the program shows them, once its event loop is free.
    platform::ShowSaveNoticesAsTheyCome("Morvane");
    editor_->OpenFromGame();
    bool renamed = false;
    WatchFileSteps([&](FileStep step, const std::filesystem::path& path) {
        renamed = renamed || (step == FileStep::Rename && path.filename() == "notes.mvc");
        return renamed && step == FileStep::SyncFolder ? EIO : 0;
    });
    const std::string notice = platform::ShownSaveNoticeText(
        {SaveNotice::Kind::NotConfirmed, folder_, folder_ / "notes.mvc", std::generic_category().message(EIO)});
    for (const Exit& exit : BothExits()) {
        SCOPED_TRACE(exit.name);
        ForgetSaveNotices();
        renamed = false;
        programEnds_ = 0;
        std::vector<std::string> shownAtTheEnd;
        const auto end = [&] {
            ++programEnds_;
            for (const auto& d : dialogs_->shown()) shownAtTheEnd.push_back(d.text);
        };
        editor_->EndProgram = end;
        main_->EndProgram = end;
        editor_->txtLog->setPlainText(QString::fromLatin1(exit.name));
        dialogs_->AnswerMessage(DialogAnswer::Yes).AnswerMessage(DialogAnswer::Ok);
        exit.leave();
        EXPECT_EQ(programEnds_, 1);
        EXPECT_EQ(ReadCommentLogFile(folder_ / "notes.mvc"), exit.name);
        ASSERT_FALSE(shownAtTheEnd.empty());
        EXPECT_EQ(shownAtTheEnd.back(), notice);
        // Told once.
        const std::size_t shown = dialogs_->shown().size();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs_->shown().size(), shown);
    }
    WatchFileSteps({});
    WhenSaveNoticeKept({});
}

// With the level editor never opened, the game's Exit wrote no comment log:
// the log is read through the editor, loaded hidden, whose load makes the
// file with its default text.
TEST_F(LevelMakerWindow, ExitWithTheEditorNeverOpenedLeavesTheCommentLogWithItsDefaultText) {
    editor_.reset();
    main_->EndProgram = [this] { ++programEnds_; };
    dialogs_->AnswerMessage(DialogAnswer::Yes);
    main_->mnuMainExit_Click();
    EXPECT_EQ(programEnds_, 1);
    EXPECT_EQ(ReadCommentLogFile(folder_ / "notes.mvc"), kDefaultCommentLogText);
    ASSERT_TRUE(LevelMaker::Existing());
    EXPECT_FALSE(LevelMaker::Existing()->isVisible());
    delete LevelMaker::Existing();
}

TEST_F(LevelMakerWindow, AMapWhoseTilesetCannotBeReadKeepsItsTilesetNameOnSave) {
    editor_->OpenFromGame();
    MapFile map = MapFile::NewLevel(18, 17);
    map.tileset = "lost.mvt";
    WriteFile("\\maps\\lost.mvm", FormatMapFile(map));
    dialogs_->AnswerOpen(Full("maps/lost.mvm")).AnswerMessage(DialogAnswer::Ok).AnswerMessage(DialogAnswer::Ok);
    editor_->mnuMapLoad_Click();
    EXPECT_EQ(dialogs_->shown()[1].text, "There was an error loading the tileset: lost.mvt!");
    EXPECT_EQ(editor_->state.level.MapFilePath, Full("maps/lost.mvm"));

    editor_->mnuMapSave_Click();
    const auto items = ParseRecordLine(*ReadFileBytes(folder_ / "maps/lost.mvm"), kMapFileItems);
    ASSERT_TRUE(items);
    EXPECT_EQ((*items)[9].AsText(), "lost.mvt");
}

TEST_F(LevelMakerWindow, AFailedTilesetLoadLeavesTheLoadedTilesetWhole) {
    editor_->OpenFromGame();
    const platform::Picture before = editor_->picTiles1;
    const auto passBefore = editor_->state.level.TilesetPassability;
    // A picture that is missing, and a tile value that is not a number (read
    // as 0 it would paint cells the game cannot walk onto).
    TilesetFile broken = TilesetFile::Blank("missing.bmp");
    broken.setValue(0, 0, 2);
    ASSERT_TRUE(WriteTilesetFile(folder_ / "tilesets/broken.mvt", broken));
    WritePicture("\\tilesets\\letter.bmp", 48, 48);
    std::string values = TilesetFile::Blank("letter.bmp").Build();
    values.replace(0, 2, ":x");
    WriteFile("\\tilesets\\letter.mvt", FormatSingleItemFile(values));

    for (const std::string name : {"broken.mvt", "letter.mvt"}) {
        SCOPED_TRACE(name);
        dialogs_->AnswerOpen(Full("tilesets/" + name)).AnswerMessage(DialogAnswer::Ok).AnswerMessage(DialogAnswer::Ok);
        editor_->mnuMapTilesLoad_Click();
        const auto& shown = dialogs_->shown();
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(shown[shown.size() - 2].text, "There was an error loading the tileset: " + name + "!");
        EXPECT_EQ(editor_->loadedtileset, "default.mvt");
        EXPECT_EQ(editor_->state.level.TilesetPassability, passBefore);
        EXPECT_EQ(editor_->picTiles1, before);
        EXPECT_FALSE(editor_->LChanged);
    }

    dialogs_->AnswerOpen(Full("tilesets/default.mvt")).AnswerMessage(DialogAnswer::Ok);
    editor_->mnuMapTilesLoad_Click();
    EXPECT_EQ(dialogs_->shown().back().text, "You already have that Tileset loaded!");

    // Another good tileset re-derives the cells' passability and counts as a change.
    WritePicture("\\tilesets\\other.bmp", 48, 48);
    TilesetFile other = TilesetFile::Blank("other.bmp");
    other.setValue(0, 0, 2);
    ASSERT_TRUE(WriteTilesetFile(folder_ / "tilesets/other.mvt", other));
    dialogs_->AnswerOpen(Full("tilesets/other.mvt"));
    editor_->mnuMapTilesLoad_Click();
    EXPECT_EQ(editor_->loadedtileset, "other.mvt");
    EXPECT_EQ(editor_->state.level.Passability.Get(5, 5), "2");
    EXPECT_TRUE(editor_->LChanged);
}

TEST_F(LevelMakerWindow, ATilesetNameTheMapCannotHoldIsNotLoaded) {
    editor_->OpenFromGame();
    WritePicture("\\tilesets\\other.bmp", 48, 48);
    ASSERT_TRUE(WriteTilesetFile(folder_ / "tilesets/say\"hi.mvt", TilesetFile::Blank("other.bmp")));
    dialogs_->AnswerOpen(Full("tilesets/say\"hi.mvt")).AnswerMessage(DialogAnswer::Ok);
    editor_->mnuMapTilesLoad_Click();
    EXPECT_EQ(dialogs_->shown().back().text, "The Map Tiles box cannot hold the character \"\"\"!");
    EXPECT_EQ(editor_->loadedtileset, "default.mvt");
    EXPECT_FALSE(editor_->LChanged);

    // A tileset file named with a blank at its start (made outside the
    // tools): the map would name a file the game does not look for.
    ASSERT_TRUE(WriteTilesetFile(folder_ / "tilesets/ Moor.mvt", TilesetFile::Blank("other.bmp")));
    dialogs_->AnswerOpen(Full("tilesets/ Moor.mvt")).AnswerMessage(DialogAnswer::Ok);
    editor_->mnuMapTilesLoad_Click();
    EXPECT_EQ(dialogs_->shown().back().text,
              "The Map Tiles box cannot hold a tileset name that begins or ends with a blank: the game finds a "
              "map's tileset by its name without them!");
    EXPECT_EQ(editor_->loadedtileset, "default.mvt");
    EXPECT_FALSE(editor_->LChanged);
}

TEST_F(LevelMakerWindow, SizeRefusalsAndCancelKeepTheLevel) {
    editor_->OpenFromGame();
    EXPECT_FALSE(editor_->HScroll->isEnabled());  // 18 x 17: nothing to scroll
    EXPECT_FALSE(editor_->VScroll->isEnabled());
    dialogs_->AnswerMessage(DialogAnswer::Yes).AnswerMessage(DialogAnswer::Ok);
    editor_->mnuMapNew_Click();
    editor_->txtlvlstats[2]->setText(QStringLiteral("17"));
    editor_->txtlvlstats[3]->setText(QStringLiteral("20"));
    editor_->cmdokms_Click();
    EXPECT_EQ(dialogs_->shown().back().text,
              "You are limited to 18-200 tiles in Width, no negative values are permitted either!");
    EXPECT_TRUE(editor_->mapsetup->isVisibleTo(editor_.get()));
    editor_->cmdcancelms_Click();
    EXPECT_FALSE(editor_->setting);
    EXPECT_EQ(editor_->state.level.width(), 18);

    editor_->txtlvlstats[0]->setText(QStringLiteral("20"));
    editor_->txtlvlstats[1]->setText(QStringLiteral("201"));
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    editor_->cmdUpdate_Click();
    EXPECT_EQ(dialogs_->shown().back().text,
              "You are limited to 17-200 tiles in Height, no negative values are permitted either!");
    EXPECT_EQ(editor_->state.level.width(), 18);
}

TEST_F(LevelMakerWindow, AStartOutsideTheLevelIsNeverSaved) {
    // New Map 30 x 25, the start at 25;3, Update Settings to 18 x 17, Save As.
    main_->mnuMainCreateCustom_Click();
    NewMap("30", "25");
    EditorLevel& level = editor_->state.level;
    editor_->ctile_Click(0);
    editor_->HScroll->setValue(12);
    ClickMap(13, 3);
    editor_->HScroll->setValue(0);
    ASSERT_TRUE(level.StartSet);
    ASSERT_EQ(level.StartX, 25);
    editor_->txtlvlstats[0]->setText(QStringLiteral("18"));
    editor_->txtlvlstats[1]->setText(QStringLiteral("17"));
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    editor_->cmdUpdate_Click();
    EXPECT_EQ(dialogs_->shown().back().text,
              "The default start location (25, 3) is outside the level's new size and has been removed: please "
              "set it again before you save the map!");
    EXPECT_FALSE(level.StartSet);
    dialogs_->AnswerSave(Full("maps/small.mvm")).AnswerMessage(DialogAnswer::Ok);
    editor_->mnuMapSaveAs_Click();
    EXPECT_EQ(dialogs_->shown().back().text, "You forgot to set the default start location for player!");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "maps/small.mvm"));

    // A start outside that came another way (a map file holding one) on the
    // stored but hidden column 18 is refused by the save too.
    level.StartX = 18;
    level.StartY = 3;
    level.StartSet = true;
    dialogs_->AnswerSave(Full("maps/small.mvm")).AnswerMessage(DialogAnswer::Ok);
    editor_->mnuMapSaveAs_Click();
    EXPECT_EQ(dialogs_->shown().back().title, "Required!");
    EXPECT_EQ(dialogs_->shown().back().text,
              "The default start location (18, 3) lies outside the level (18 x 17 tiles): please set it again!");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "maps/small.mvm"));
    EXPECT_TRUE(level.SaveFailed);

    // Set again inside, it saves and the game enters the map on it.
    editor_->ctile_Click(0);
    ClickMap(17, 16);
    dialogs_->AnswerSave(Full("maps/small.mvm"));
    editor_->mnuMapSaveAs_Click();
    ASSERT_TRUE(std::filesystem::exists(folder_ / "maps/small.mvm"));
    editor_->mnuMapReturn_Click();
    Enter("\\maps\\small.mvm");
    EXPECT_EQ(Game().Level.CurrentMapPath, "\\maps\\small.mvm");
    EXPECT_EQ(Game().Player.PlayerX.asNumber(), 17);
    EXPECT_EQ(Game().Player.PlayerY.asNumber(), 16);
}

// Counts the times a widget comes up, with what its first label then said.
class ShowWatch : public QObject {
public:
    ShowWatch(QWidget* watched, QLabel* label) : label_(label) { watched->installEventFilter(this); }
    int shows = 0;
    std::string said;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            ++shows;
            said = platform::ToWin1252(label_->text());
        }
        return false;
    }

private:
    QLabel* label_;
};

TEST_F(LevelMakerWindow, TheProgressPanelComesUpForSaveLoadAndTilesetChangeAndNeverStaysUp) {
    editor_->OpenFromGame();
    std::filesystem::create_directories(folder_ / "maps/taken.mvm");  // a folder: the write fails
    WritePicture("\\tilesets\\other.bmp", 48, 48);
    ASSERT_TRUE(WriteTilesetFile(folder_ / "tilesets/other.mvt", TilesetFile::Blank("other.bmp")));
    ASSERT_TRUE(WriteTilesetFile(folder_ / "tilesets/broken.mvt", TilesetFile::Blank("missing.bmp")));
    WriteFile("\\maps\\broken.mvm", "\"only one item\"\r\n");

    struct Step {
        const char* what;
        std::function<void()> run;
        int shows;
        const char* said;
    };
    const auto saveAs = [this](const std::string& path, int notices) {
        dialogs_->AnswerSave(Full(path));
        for (int i = 0; i < notices; ++i) dialogs_->AnswerMessage(DialogAnswer::Ok);
        editor_->mnuMapSaveAs_Click();
    };
    const auto load = [this](const std::string& path, int notices) {
        dialogs_->AnswerOpen(Full(path));
        for (int i = 0; i < notices; ++i) dialogs_->AnswerMessage(DialogAnswer::Ok);
        editor_->mnuMapLoad_Click();
    };
    const auto tileset = [this](const std::string& path, int notices) {
        dialogs_->AnswerOpen(Full(path));
        for (int i = 0; i < notices; ++i) dialogs_->AnswerMessage(DialogAnswer::Ok);
        editor_->mnuMapTilesLoad_Click();
    };
    const std::vector<Step> steps = {
        {"save refused without a start", [&] { saveAs("maps/a.mvm", 1); }, 0, ""},
        {"start set", [&] { editor_->ctile_Click(0); ClickMap(1, 1); }, 0, ""},
        {"save that fails to write", [&] { saveAs("maps/taken.mvm", 2); }, 1, "Saving..."},
        {"save", [&] { saveAs("maps/a.mvm", 0); }, 1, "Saving..."},
        {"malformed load", [&] { load("maps/broken.mvm", 2); }, 1, "Loading..."},
        {"load", [&] { load("maps/a.mvm", 0); }, 1, "Loading..."},
        {"tileset that fails to load", [&] { tileset("tilesets/broken.mvt", 2); }, 0, ""},
        {"tileset change", [&] { tileset("tilesets/other.mvt", 0); }, 1, "Updating..."},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ShowWatch watch(editor_->savframe, editor_->lblop);
        step.run();
        EXPECT_EQ(watch.shows, step.shows);
        EXPECT_EQ(watch.said, step.said);
        EXPECT_FALSE(editor_->savframe->isVisible());
    }
    EXPECT_EQ(Text(editor_->lblsavop), "(Warps, Misc Stuff)");
    EXPECT_TRUE(std::filesystem::exists(folder_ / "maps/a.mvm"));
}

TEST_F(LevelMakerWindow, CoordinateLabelsTakeTheHoverMarkerAndTheStartImageTakesTheMouse) {
    editor_->OpenFromGame();
    editor_->showlevel_MouseMove(3 * 360 + 100, 3 * 360 + 100);
    ASSERT_TRUE(editor_->showselected->isVisible());
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(editor_->numbertiles[5], &move);
    EXPECT_FALSE(editor_->showselected->isVisible());
    EXPECT_EQ(Text(editor_->lblCurTile), "3, 3") << "only the marker goes; the tile shown stays";

    // A press on the start image paints nothing beneath it.
    ClickPalette(1, 0);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(editor_->defaultstart, &press);
    QApplication::sendEvent(editor_->defaultstart, &release);
    EXPECT_EQ(editor_->state.level.LevelTiles.Get(0, 0), "0|0");
    EXPECT_FALSE(editor_->LChanged);
    // The same press on the view paints.
    QApplication::sendEvent(editor_->showlevel, &press);
    QApplication::sendEvent(editor_->showlevel, &release);
    EXPECT_EQ(editor_->state.level.LevelTiles.Get(0, 0), "24|0");
}

TEST_F(LevelMakerWindow, NewMapCountsTheOldWorkUnsavedUntilOkAndStartsUnchanged) {
    editor_->OpenFromGame();
    ClickPalette(1, 0);
    ClickMap(2, 2);
    ASSERT_TRUE(editor_->LChanged);
    // "No" at the question, and Cancel in the size frame: the work is still unsaved.
    dialogs_->AnswerMessage(DialogAnswer::No);
    editor_->mnuMapNew_Click();
    dialogs_->AnswerMessage(DialogAnswer::Yes);
    editor_->mnuMapNew_Click();
    editor_->cmdcancelms_Click();
    EXPECT_TRUE(editor_->LChanged);
    EXPECT_EQ(editor_->state.level.LevelTiles.Get(2, 2), "24|0");

    // OK erases it, as agreed: the fresh level is as unchanged as the one
    // the editor starts with, and closing asks only whether to exit.
    NewMap("18", "17");
    EXPECT_FALSE(editor_->LChanged);
    dialogs_->AnswerMessage(DialogAnswer::No);
    EXPECT_FALSE(editor_->Form_Unload());
    EXPECT_EQ(dialogs_->shown().back().text, "Are you sure you wish to exit Morvane?");
}

// A map's messages on the border row and column (-1;5 and 4;-1, as the
// File Editor can write them) belong to that map: a map loaded or made after
// it and saved holds none of them.
TEST_F(LevelMakerWindow, BorderMessagesStayWithTheirOwnMap) {
    MapFile bordered = SampleMap(18, 17);
    bordered.specialTiles = {SpecialTileRecord::Message({-1, 5}, "West wind", "1", ""),
                             SpecialTileRecord::Message({4, -1}, "North wind", "1", "")};
    WriteMap("\\maps\\bordered.mvm", bordered);
    WriteMap("\\maps\\plain.mvm", SampleMap(18, 17));
    editor_->OpenFromGame();
    const struct {
        const char* name;
        std::function<void()> next;
    } routes[] = {
        {"Load Map",
         [&] {
             dialogs_->AnswerOpen(Full("maps/plain.mvm"));
             editor_->mnuMapLoad_Click();
         }},
        {"New Map",
         [&] {
             NewMap("18", "17");
             editor_->ctile_Click(0);
             ClickMap(1, 1);
         }},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        dialogs_->AnswerOpen(Full("maps/bordered.mvm"));
        editor_->mnuMapLoad_Click();
        ASSERT_EQ(editor_->state.level.SpecialTile.Get(-1, 5), kMessageTile);
        ASSERT_EQ(editor_->state.level.SpecialTile.Get(4, -1), kMessageTile);

        route.next();
        dialogs_->AnswerSave(Full("maps/copy.mvm"));
        editor_->mnuMapSaveAs_Click();
        std::string error;
        const std::optional<MapFile> copy = ReadMapFile(folder_ / "maps/copy.mvm", &error);
        ASSERT_TRUE(copy) << error;
        EXPECT_TRUE(copy->specialTiles.empty()) << copy->specialTiles.front().text();
        EXPECT_EQ(editor_->tools.curmsg->count(), 0);
    }
}

}  // namespace
}  // namespace mv::test
