/*
 * Drives the game's main window through the shared fixture and checks what the player sees and
 * what the game state holds. The areas covered are the intro and its tune, menus while a blocker
 * is open, exit confirmation, the New Game frame with its vantor list and character window, custom
 * levels, and saving and loading character files. GameWindowTest writes the default equipment
 * sheets, an arena map and a saves folder. NewGameTest adds vantor files, and SavedGameTest adds
 * save and load helpers. Dialog answers are queued before the call that asks, random draws are
 * scripted, and time moves only through the virtual clock. Most failure cases compare the whole
 * game state before and after, to show that a refused action changed nothing.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include "formats/level_objects.h"
#include "formats/record_line.h"
#include "formats/save_file.h"
#include "formats/single_item_file.h"
#include "formats/vantor_file.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/long_text_box.h"
#include "platform/ui/selected_line.h"
#include "state/game_in_play.h"
#include "state/game_state.h"
#include "state/intro_sequence.h"
#include "state/map_entry.h"
#include "state/new_game.h"
#include "state/popup_box.h"
#include "state/save_game.h"
#include "state/textures.h"
#include "state/update_character_window.h"
#include "state/user_variables.h"
#include "state/value_of.h"
#include "state/welcome_window.h"
#include "world/key_codes.h"
#include "tests/state/game_fixture.h"
#include "tests/support/list_box.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;
using platform::DialogKind;

// Used by VantorText to join fields, and by tests that cut a record at a field boundary or pad its
// description.
const std::string kSep = "\x83";  // "ƒ", between the fields of a vantor record

// A vantor whose stats may not be edited, so "Create!" accepts at once.
std::string VantorText(const std::string& name, const std::string& startMap, const std::string& points = "10") {
    // The tests tie these fields to results: the five colon-separated files become
    // Vantor.ListFiles in order, with startMap last. The two races fill the race list. The points
    // field becomes StatsToStart, the following "2" becomes ExpStats, and the last field becomes
    // the player name, for example "Rowan".
    return name + kSep + "The tale of " + name + kSep + ":\\config\\e.mvc:\\config\\i.mvc:\\config\\s.mvc:\\config\\n.mvc:" +
           startMap + kSep + ":Elf:Dwarf" + kSep + "0" + kSep + points + kSep + ":5:5:20:10:1:3:3\xA3:1:1:1:1:1:1:1" +
           kSep + "2" + kSep + "1" + kSep + "Rowan";
}

// Base fixture for the main window. Each test gets the default equipment sheets, a 20 by 15 arena
// map and an empty saves folder under the fixture's folder_.
class GameWindowTest : public GameFixture {
protected:
    // The base SetUp must run first, since it builds main_ and dialogs_ that the lines below use.
    void SetUp() override {
        GameFixture::SetUp();
        // Replaces the real program end with a counter, so an Exit answered Yes can be checked
        // without stopping the test run.
        main_->EndProgram = [this] { ++programEnds_; };
        // The five default sheets are needed for starting or loading a character; a test that
        // removes one sees the load fail.
        for (const char* sheet : {"\\images\\bodies\\defaultbody.bmp", "\\images\\heads\\defaulthead.bmp",
                                  "\\images\\boots\\defaultboots.bmp", "\\images\\gloves\\defaultgloves.bmp",
                                  "\\images\\weapons\\defaultweapon.bmp"})
            WritePicture(sheet);
        WriteMap("\\maps\\arena.mvm", SampleMap(20, 15));
        // Saves are only accepted inside this folder, so it must exist before any Save or Load.
        std::filesystem::create_directories(folder_ / "saves");
    }
    void TearDown() override {
        // A test may end with the character window still open, so it is unloaded before the
        // fixture is torn down.
        Welcome::Unload();
        GameFixture::TearDown();
    }

    // Builds the absolute path text that the queued file dialogs hand back to the game.
    std::string Full(const std::string& relative) const { return platform::FullPathText(folder_ / relative); }
    // Returns an empty string when no popup is open, so a test can compare against "" instead of
    // checking IsOpen first.
    std::string Notice() const { return PopupBox::IsOpen() ? PopupBox::Get().text() : std::string(); }
    // Expects an open popup; callers that are unsure test PopupBox::IsOpen first. After the click,
    // the virtual clock moves two units.
    void CloseNotice() {
        PopupBox::Get().cmdclosepopup_Click();
        platform::AdvanceVirtualClock(2);
    }

    // The test character on "\maps\arena.mvm".
    void StartTestGame() {
        // The open dialog is answered before the menu click, because the click asks at once and
        // takes the queued answer.
        dialogs_->AnswerOpen(Full("maps/arena.mvm"));
        main_->mnuMainPlayCustom_Click();
        // This is a fatal assertion inside a void helper, so it only leaves the helper; the
        // calling test continues after a failed start.
        ASSERT_TRUE(Game().Flags.GameRunning);
    }

    // Runs `work` from inside the next wait for window messages.
    static void WhileWaiting(std::function<void()> work) { platform::PostToMainThread(std::move(work)); }

    // Counts calls to the replaced EndProgram.
    int programEnds_ = 0;
};

// Converts the label to Win-1252 bytes so it compares directly with the byte strings in
// IntroLineTexts.
std::string IntroLine(const Main& m) { return platform::ToWin1252(m.lblintromsg->text()); }

TEST_F(GameWindowTest, StartUpShowsTenLinesThenAnEmptyEleventhTick) {
    // A draw of 0.3 selects intro.mid, as the test below also shows.
    platform::ScriptRandom({0.3});
    main_->Form_Load();
    // Form_Load leaves a 1 by 1 level until a game starts.
    EXPECT_EQ(Game().Level.MapHeight, GameValue::Number(1));
    EXPECT_EQ(Game().Level.MapWidth, GameValue::Number(1));
    EXPECT_EQ(main_->mvmid.FileName(), platform::ProgramFolderText() + "\\sfx\\intro.mid");
    EXPECT_TRUE(main_->introframe->isVisibleTo(main_.get()));

    platform::AdvanceVirtualClock(4499);
    EXPECT_EQ(IntroLine(*main_), "");
    for (int line = 1; line <= 10; ++line) {
        platform::AdvanceVirtualClock(line == 1 ? 1 : 4500);
        EXPECT_EQ(IntroLine(*main_), IntroLineTexts()[line]) << line;
    }
    platform::AdvanceVirtualClock(4500);
    EXPECT_EQ(IntroLine(*main_), "");
    EXPECT_FALSE(main_->introtimer.Enabled());

    // Started again, the intro begins from its first line.
    platform::ScriptRandom({0.9});
    main_->StartIntro();
    platform::AdvanceVirtualClock(4500);
    EXPECT_EQ(IntroLine(*main_), "Welcome to Morvane");
}

TEST_F(GameWindowTest, IntroTuneFollowsTheDrawAndTheMusicOption) {
    const struct {
        double draw;
        const char* tune;
    } cases[] = {{0.3, "\\sfx\\intro.mid"}, {0.6, "\\sfx\\intro1.mid"}, {0.61, "\\sfx\\intro2.mid"}};
    for (const auto& c : cases) {
        platform::ScriptRandom({c.draw});
        main_->StartIntro();
        EXPECT_EQ(main_->mvmid.FileName(), platform::ProgramFolderText() + c.tune) << c.draw;
    }
    // With music unchecked no tune is set. The draw remains queued afterward, which shows
    // StartIntro did not consume a random number.
    main_->chkMusic->setChecked(false);
    platform::ScriptRandom({0.1});
    main_->StartIntro();
    EXPECT_EQ(main_->mvmid.FileName(), "");
    EXPECT_EQ(platform::ScriptedDrawsLeft(), 1u);
}

// With the Message blocker open, the four menus below must neither change state nor open a dialog.
// Since no dialog answer is queued, any dialog would also show up in dialogs_->shown().
TEST_F(GameWindowTest, BlockedMenusDoNothingWhileTheOthersStillAct) {
    Game().Flags.Block.Open(Blocker::Message);
    Game().Player.PlayerName = GameValue::Text("Kept");
    // No dialog is queued: New, Load, Play Custom Levels and Options must not ask.
    main_->mnuMainNew_Click();
    main_->mnuMainLoad_Click();
    main_->mnuMainPlayCustom_Click();
    main_->mnuMainOptions_Click();
    EXPECT_TRUE(main_->NewGameFrame->isHidden());
    EXPECT_TRUE(main_->optionsframe->isHidden());
    EXPECT_EQ(Game().Player.PlayerName, GameValue::Text("Kept"));
    EXPECT_TRUE(dialogs_->shown().empty());

    // The start label at index 6 gives no popup, while index 2 still shows its notice even though
    // the blocker is open.
    main_->lblshowatstart_Click(6);  // a grey shadow
    EXPECT_FALSE(PopupBox::IsOpen());
    main_->lblshowatstart_Click(2);
    EXPECT_EQ(Notice(), "'Battle Arena' Coming Soon!");
    // Exit keeps asking while blocked; it is answered No so the program does not end.
    dialogs_->AnswerMessage(DialogAnswer::No);
    main_->mnuMainExit_Click();
    EXPECT_EQ(dialogs_->shown().back().title, "Are you sure?");
}

// Covers the refusal cases for Save: a battle gives a notice, while an open Message blocker or a
// disabled Save menu does nothing at all.
TEST_F(GameWindowTest, SaveIsRefusedDuringABattleAndWhileTheSKeyWouldBe) {
    StartTestGame();
    // Counted after StartTestGame, whose open dialog is already in the list.
    const std::size_t dialogsBefore = dialogs_->shown().size();
    // A battle says why it is refused.
    Game().Flags.InCombat = true;
    main_->mnuMainSave_Click();
    EXPECT_EQ(Notice(), GameInPlay::PartNotice(GamePart::Battle));
    CloseNotice();
    Game().Flags.InCombat = false;
    Game().Flags.Block.Open(Blocker::Message);
    main_->mnuMainSave_Click();
    Game().Flags.Block.Close(Blocker::Message);
    main_->mnuMainSave->setEnabled(false);
    main_->mnuMainSave_Click();
    // Neither silent refusal opened a dialog.
    EXPECT_EQ(dialogs_->shown().size(), dialogsBefore);

    main_->mnuMainSave->setEnabled(true);
    // Once enabled and unblocked, Save asks for a file; the cancelled dialog is still recorded
    // under its title.
    dialogs_->CancelFile(DialogKind::SaveFile);
    main_->mnuMainSave_Click();
    EXPECT_EQ(dialogs_->shown().back().title, "Save Character File");
}

// The menu and a direct close() both ask. A No makes close() return false, leaving the window
// visible and EndProgram uncalled.
TEST_F(GameWindowTest, ExitAnsweredNoKeepsRunningAndYesEnds) {
    main_->show();
    dialogs_->AnswerMessage(DialogAnswer::No);
    main_->mnuMainExit_Click();
    dialogs_->AnswerMessage(DialogAnswer::No);
    EXPECT_FALSE(main_->close());
    EXPECT_TRUE(main_->isVisible());
    EXPECT_EQ(programEnds_, 0);
    EXPECT_EQ(dialogs_->shown().back().text, "Are you sure you wish to exit Morvane?");

    dialogs_->AnswerMessage(DialogAnswer::Yes);
    // Yes lets the close through and ends the program exactly once.
    EXPECT_TRUE(main_->close());
    EXPECT_EQ(programEnds_, 1);
}

// Exit first asks levelEditorMayClose. Only when that allows closing and a game is running does it
// ask keepLevelEditorLog, and a false answer there stops the exit.
TEST_F(GameWindowTest, ExitAsksTheLevelEditorAboutUnsavedWorkAndItsLog) {
    bool mayClose = false;
    bool logKept = false;
    int logAsked = 0;
    // If the editor forbids closing, even a Yes to the exit question keeps the program running,
    // and the log is never asked about.
    main_->later.levelEditorMayClose = [&] { return mayClose; };
    main_->later.keepLevelEditorLog = [&] {
        ++logAsked;
        return logKept;
    };
    dialogs_->AnswerMessage(DialogAnswer::Yes);
    main_->mnuMainExit_Click();
    EXPECT_EQ(programEnds_, 0);
    EXPECT_EQ(logAsked, 0);

    // The log could not be written and the author stays: the game goes on.
    mayClose = true;
    StartTestGame();
    // A game's number stays the same while that game goes on; an unchanged number shows the exit
    // did not wind down or restart it.
    const std::uint64_t game = Game().InPlay.Number();
    dialogs_->AnswerMessage(DialogAnswer::Yes);
    main_->mnuMainExit_Click();
    EXPECT_EQ(programEnds_, 0);
    EXPECT_EQ(logAsked, 1);
    EXPECT_EQ(Game().InPlay.Number(), game);

    logKept = true;
    dialogs_->AnswerMessage(DialogAnswer::Yes);
    main_->mnuMainExit_Click();
    EXPECT_EQ(programEnds_, 1);
}

// mvmid_Done restarts the level tune only for a successful end and only when Level.musicpath is
// set. In a battle, the battle window is asked for as well.
TEST_F(GameWindowTest, OnlyALevelTuneThatPlayedToItsEndStartsAgain) {
    GameState& g = Game();
    int battleWindowAsked = 0;
    main_->later.battleWindow = [&]() -> QWidget* {
        ++battleWindowAsked;
        return nullptr;
    };
    main_->mvmid.SetFileName("unchanged");
    // No level tune is set yet, so the file name stays "unchanged".
    main_->mvmid_Done(platform::SequencerDevice::kNotifySuccessful);  // an intro tune: no level tune kept
    g.Level.musicpath = "\\sfx\\town.mid";
    // An aborted end with a level tune set changes nothing either.
    main_->mvmid_Done(platform::SequencerDevice::kNotifyAborted);
    EXPECT_EQ(main_->mvmid.FileName(), "unchanged");

    main_->mvmid_Done(platform::SequencerDevice::kNotifySuccessful);
    // The level tune is replayed with its path under the program folder.
    EXPECT_EQ(main_->mvmid.FileName(), platform::ProgramFolderText() + "\\sfx\\town.mid");
    EXPECT_EQ(battleWindowAsked, 0);
    g.Flags.InCombat = true;
    main_->mvmid_Done(platform::SequencerDevice::kNotifySuccessful);
    EXPECT_EQ(battleWindowAsked, 1);
}

// Without the openLevelEditor hook the menu shows only a notice. With the hook and a running game,
// it asks with No as the default and winds the game down on Yes.
TEST_F(GameWindowTest, LeavingForTheLevelEditorWindsTheGameDown) {
    // Without a level editor the entry only says so.
    main_->mnuMainCreateCustom_Click();
    EXPECT_TRUE(PopupBox::IsOpen());
    CloseNotice();

    int editorOpened = 0;
    main_->later.openLevelEditor = [&] { ++editorOpened; };
    StartTestGame();
    GameState& g = Game();
    // HP 0 with a maximum of 9 lets the check below show that the wind-down refills HP to the
    // maximum.
    g.Player.PlayerHP = GameValue::Number(0);
    g.Player.PlayerMaxHP = GameValue::Number(9);
    g.Player.PlayerItems = "/Potion";

    dialogs_->AnswerMessage(DialogAnswer::No);
    main_->mnuMainCreateCustom_Click();
    EXPECT_EQ(dialogs_->shown().back().text,
              "Are you sure you wish to leave your game? You will lose any progress since your last save!");
    EXPECT_EQ(dialogs_->shown().back().buttons, platform::MessageButtons::YesNoDefaultNo);
    EXPECT_TRUE(g.Flags.GameRunning);
    EXPECT_EQ(editorOpened, 0);

    dialogs_->AnswerMessage(DialogAnswer::Yes);
    main_->mnuMainCreateCustom_Click();
    EXPECT_EQ(editorOpened, 1);
    // After Yes, the wind-down leaves no map, no items, no Save menu and no animation timer.
    EXPECT_FALSE(g.Flags.GameRunning);
    EXPECT_TRUE(g.Flags.unloaded());
    EXPECT_EQ(g.Player.PlayerHP, GameValue::Number(9));
    EXPECT_TRUE(g.Player.PlayerItems.empty());
    EXPECT_TRUE(g.Level.CurrentMapPath.empty());
    EXPECT_FALSE(main_->mnuMainSave->isEnabled());
    EXPECT_FALSE(main_->AniTimer.Enabled());

    // Back from the editor nothing is running, so it opens without a question.
    g.Flags.Block.Close(Blocker::LevelEditor);
    main_->mnuMainCreateCustom_Click();
    EXPECT_EQ(editorOpened, 2);
}

// Adds vantor files with different outcomes. Isle has an existing start map. Lost is a .txt file
// whose start map is missing, yet it is still listed. The empty .mvv holds no record and is not
// listed.
class NewGameTest : public GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        WriteMap("\\maps\\start.mvm", SampleMap(12, 10));
        WriteFile("\\vantors\\isle.mvv", FormatSingleItemFile(VantorText("Isle", "\\maps\\start.mvm")));
        WriteFile("\\vantors\\lost.txt", FormatSingleItemFile(VantorText("Lost", "\\maps\\gone.mvm")));
        WriteFile("\\vantors\\empty.mvv", "");
    }
    // Opens the New Game frame and clicks the row, which makes that vantor the chosen one.
    void Choose(int row) {
        main_->mnuMainNew_Click();
        ClickLine(main_->lstVantors, row);
    }
    // Finds the row by its text converted to Win-1252, so names are matched as the list stores
    // them.
    void Choose(const QString& name) {
        main_->mnuMainNew_Click();
        ClickLineReading(main_->lstVantors, platform::ToWin1252(name));
    }
    // Chooses the vantor and presses "Create!" in the character window.
    void CreateFrom(const QString& name) {
        Choose(name);
        WhileWaiting([] {
            Welcome::Get().cmdcreate_Click();
            // A refused character would keep the wait going: give up.
            if (Welcome::Existing() && Welcome::Existing()->isVisible()) {
                ADD_FAILURE() << "the character was refused";
                PopupBox::Get().cmdclosepopup_Click();
                Welcome::Get().cmdCancel_Click();
            }
        });
        main_->lblNG_Click(0);
    }
};

// Opening the frame unloads the game and lists every readable vantor by the name stored in its
// record. Closing the frame with label 1 hides it and reloads.
TEST_F(NewGameTest, EveryVantorFileIsListedByItsStoredName) {
    main_->mnuMainNew_Click();
    EXPECT_TRUE(Game().Flags.unloaded());
    EXPECT_FALSE(main_->NewGameFrame->isHidden());
    ASSERT_EQ(main_->lstVantors->count(), 2);  // the empty file holds no vantor
    EXPECT_EQ(main_->lstVantors->item(0)->text(), "Isle");
    EXPECT_EQ(main_->lstVantors->item(1)->text(), "Lost");
    // The first vantor is chosen as the frame opens, so the arrows and P act at once.
    EXPECT_EQ(platform::SelectedRow(main_->lstVantors), 0);
    EXPECT_EQ(main_->txtDescription->toPlainText(), "The tale of Isle");
    EXPECT_EQ(main_->NewGameFrame->focusWidget(), main_->lstVantors);

    ClickLine(main_->lstVantors, 1);
    EXPECT_EQ(main_->txtDescription->toPlainText(), "The tale of Lost");
    // ChosenVantor holds the whole record text, not only its name.
    EXPECT_EQ(Game().Vantor.ChosenVantor, VantorText("Lost", "\\maps\\gone.mvm"));

    main_->lblNG_Click(1);
    EXPECT_TRUE(main_->NewGameFrame->isHidden());
    EXPECT_FALSE(Game().Flags.unloaded());
}

// A vantor file is read only as far as a vantor's record can be, the bound
// on the record the game takes: a file whose first item runs further (an
// archive saved there; here a sparse gigabyte) is left out unread, while a
// record followed by a note of any length (the file editor adds one as a
// section of its own) is listed, and found for a loaded game.
TEST_F(NewGameTest, AVantorFileIsReadOnlyAsFarAsItsRecord) {
    // A quoted item with no closing quote, padded with zeros to 1 GiB, runs past the bound, so it
    // is left out without being read in full.
    WriteFile("\\vantors\\archive.zip", "\"" + VantorText("Huge", "\\maps\\start.mvm"));
    std::filesystem::resize_file(FullPath("\\vantors\\archive.zip"), std::uintmax_t{1} << 30);
    // A complete record followed by zero padding to 1 GiB is listed, because its record ends
    // within the bound.
    WriteFile("\\vantors\\far.mvv", FormatSingleItemFile(VantorText("Far", "\\maps\\start.mvm")));
    std::filesystem::resize_file(FullPath("\\vantors\\far.mvv"), std::uintmax_t{1} << 30);
    // A record followed by a 70000-byte second item is still listed.
    WriteFile("\\vantors\\noted.mvv", FormatSingleItemFile(VantorText("Noted", "\\maps\\noted.mvm")) +
                                          FormatSingleItemFile(std::string(70000, 'n')));
    // As long as a vantor file can be, and one byte longer.
    for (const auto& [name, length] :
         {std::pair{"Long", kVantorFileMaxBytes}, std::pair{"Longer", kVantorFileMaxBytes + 1}}) {
        std::string record = VantorText(name, "\\maps\\start.mvm");
        const std::size_t description = record.find(kSep) + kSep.size();
        // Pads the description with 'x' so the formatted record is exactly the target size. For
        // example, if the record formats to 300 bytes and the target is kVantorFileMaxBytes, it
        // inserts kVantorFileMaxBytes - 300 x's. The ASSERT confirms the padding grew the
        // formatted size one for one.
        record.insert(description, length - FormatSingleItemFile(record).size(), 'x');
        ASSERT_EQ(FormatSingleItemFile(record).size(), length);
        // A note follows even the record of exactly the maximum size, and it is still listed.
        WriteFile("\\vantors\\" + std::string(name) + ".mvv", FormatSingleItemFile(record) + "\"note\"\r\n");
    }
    main_->mnuMainNew_Click();
    std::vector<std::string> listed;
    for (int row = 0; row < main_->lstVantors->count(); ++row)
        listed.push_back(main_->lstVantors->item(row)->text().toStdString());
    // Huge and Longer are missing from the list, while Far, Long and Noted appear alongside the
    // fixture's own vantors.
    EXPECT_EQ(listed, (std::vector<std::string>{"Far", "Isle", "Long", "Lost", "Noted"}));
    // Matching the four list files plus the start map returns the full record for Noted, past its
    // long note. This is how a loaded game finds its vantor.
    EXPECT_EQ(FindVantorWithFiles({"\\config\\e.mvc", "\\config\\i.mvc", "\\config\\s.mvc", "\\config\\n.mvc",
                                   "\\maps\\noted.mvm"}),
              VantorText("Noted", "\\maps\\noted.mvm"));
}

// Play opens the character window with CreatingCharacter set and the vantor's two races. Create
// then starts the game on the vantor's start map with the fields from VantorText, and ends the
// intro.
TEST_F(NewGameTest, CreateStartsTheGameOnTheStartMap) {
    platform::ScriptRandom({0.5});
    main_->Form_Load();
    Choose(0);
    WhileWaiting([] {
        Welcome& w = Welcome::Get();
        EXPECT_TRUE(Game().Flags.CreatingCharacter);
        EXPECT_EQ(w.race->count(), 2);
        w.cmdcreate_Click();
    });
    main_->lblNG_Click(0);

    const GameState& g = Game();
    EXPECT_TRUE(g.Flags.GameRunning);
    EXPECT_EQ(g.Level.CurrentMapPath, "\\maps\\start.mvm");
    EXPECT_EQ(g.Player.PlayerName, GameValue::Text("Rowan"));
    EXPECT_EQ(g.Vantor.ListFiles[1], "\\config\\i.mvc");
    EXPECT_EQ(g.Vantor.StatsToStart, 10);
    EXPECT_EQ(g.Vantor.ExpStats, GameValue::Number(2));
    EXPECT_TRUE(main_->NewGameFrame->isHidden());
    EXPECT_FALSE(g.Flags.unloaded());
    EXPECT_FALSE(main_->introtimer.Enabled());
    EXPECT_TRUE(main_->introframe->isHidden());
    EXPECT_TRUE(main_->mnuMainSave->isEnabled());
}

// A new character begins his own story: after a finished game "Create!"
// starts him with an empty journal and no days passed, and his first save
// holds neither. (The test character keeps them; see
// TestCharacterPlaysACustomLevelWithTheDefaultLists.)
TEST_F(NewGameTest, ANewCharacterAfterAFinishedGameStartsHisOwnJournalAndDays) {
    StartTestGame();
    // The event adds a journal entry, checked by the ASSERT below. The daynight timer is stopped
    // before the days are set by hand.
    main_->EventActions("*Chief;I defeated the goblin chief;ChiefDone^9");
    main_->daynight.SetEnabled(false);
    Game().Player.dayspassed = GameValue::Number(3);
    ASSERT_EQ(Game().Player.JournalText, "\xA3" "Chief;I defeated the goblin chief;ChiefDone");

    CreateFrom("Isle");
    const GameState& g = Game();
    ASSERT_TRUE(g.Flags.GameRunning);
    ASSERT_EQ(g.Player.PlayerName, GameValue::Text("Rowan"));
    // Days are read through the game's own variable lookup, as a script would see them.
    EXPECT_EQ(ValueOf(GameValue::Text("&Days Passed")).asNumber(), 0);
    // The J key opens the journal, which shows "- Empty -" when there are no entries. Label 0 then
    // leaves it.
    main_->Form_KeyDown(LetterKey('J'), 0);
    EXPECT_EQ(main_->txtJE->toPlainText(), QStringLiteral("- Empty -"));
    main_->lblj_Click(0);

    dialogs_->AnswerSave(Full("saves/rowan.mvs"));
    main_->mnuMainSave_Click();
    std::string error;
    // Reading the file back checks the stored journal and days, not only the running state.
    const std::optional<SaveFile> saved = ReadSaveFile(folder_ / "saves" / "rowan.mvs", &error);
    ASSERT_TRUE(saved.has_value()) << error << Notice();
    EXPECT_EQ(saved->journal, "");
    EXPECT_EQ(saved->daysPassed.asNumber(), 0);
}

// Cancelling the character window keeps the running test character's lists and StatsToStart. The
// frame is hidden because a character exists.
TEST_F(NewGameTest, CancelKeepsTheRunningGamesVantor) {
    StartTestGame();
    Game().Vantor.StatsToStart = 4;
    Choose(0);
    WhileWaiting([] { Welcome::Get().cmdCancel_Click(); });
    main_->lblNG_Click(0);

    const GameState& g = Game();
    EXPECT_EQ(g.Vantor.ListFiles[0], "\\config\\equip lists\\equiplist.mvc");
    EXPECT_EQ(g.Vantor.ListFiles[4], "\\maps\\arena.mvm");
    EXPECT_EQ(g.Vantor.StatsToStart, 4);
    EXPECT_EQ(g.Player.PlayerName, GameValue::Text("Tester"));
    EXPECT_TRUE(main_->NewGameFrame->isHidden());  // a character exists
    EXPECT_TRUE(g.Flags.GameRunning);
}

// With no character yet, Cancel leaves the New Game frame open and no game running.
TEST_F(NewGameTest, CancelBeforeAnyCharacterLeavesTheFrameOpen) {
    Choose(0);
    WhileWaiting([] { Welcome::Get().cmdCancel_Click(); });
    main_->lblNG_Click(0);
    EXPECT_FALSE(main_->NewGameFrame->isHidden());
    EXPECT_FALSE(Game().Flags.GameRunning);
}

TEST_F(NewGameTest, AnExitWhileTheCharacterWindowIsOpenEndsTheWait) {
    Choose(0);
    dialogs_->AnswerMessage(DialogAnswer::Yes);
    // The exit, answered Yes, is posted into the wait. Play returns even though the character
    // window is still visible, and TearDown unloads it.
    WhileWaiting([this] { main_->mnuMainExit_Click(); });
    main_->lblNG_Click(0);  // returns although the character window is still open
    EXPECT_EQ(programEnds_, 1);
    EXPECT_TRUE(Welcome::Existing() && Welcome::Existing()->isVisible());
}

// The missing start map is reported with its path under the caption "Map Error", and no game
// starts.
TEST_F(NewGameTest, AMissingStartMapIsNoticedAndNoGameStarts) {
    Choose(1);
    WhileWaiting([] { Welcome::Get().cmdcreate_Click(); });
    main_->lblNG_Click(0);
    EXPECT_EQ(PopupBox::Get().caption(), "Map Error");
    EXPECT_EQ(Notice(),
              "Have you downloaded all the map files required for this vantor? This one is missing or misplaced: "
              "\\maps\\gone.mvm");
    EXPECT_FALSE(Game().Flags.GameRunning);
}

TEST_F(NewGameTest, AStartThatFailsChangesNothingAndLeavesTheWindowFree) {
    // One start map is missing, the other cannot be read.
    WriteFile("\\maps\\broken.mvm", "\"one item\"\r\n");
    WriteFile("\\vantors\\broken.mvv", FormatSingleItemFile(VantorText("Broken", "\\maps\\broken.mvm")));
    StartTestGame();
    GameState& g = Game();
    Enter("\\maps\\arena.mvm", true, "3;4");
    g.Player.PlayerGold = GameValue::Number(321);
    // The sheet's cacheKey is kept so the check below can show the failed start did not reload or
    // replace the picture.
    const QImage body = GameTextures().grossbody;

    // Each failed start must leave the running game's place, gold, sheets, lists and timers as
    // they were. The frame must be hidden again once the notice is closed.
    for (const char* name : {"Lost", "Broken"}) {
        SCOPED_TRACE(name);
        CreateFrom(QString::fromLatin1(name));
        EXPECT_TRUE(PopupBox::IsOpen());
        CloseNotice();
        EXPECT_EQ(g.Player.PlayerName, GameValue::Text("Tester"));
        EXPECT_EQ(g.Player.PlayerGold, GameValue::Number(321));
        EXPECT_EQ(g.Player.PlayerX, GameValue::Number(3));
        EXPECT_EQ(GameTextures().grossbody.cacheKey(), body.cacheKey());
        EXPECT_EQ(g.Level.CurrentMapPath, "\\maps\\arena.mvm");
        EXPECT_EQ(g.Vantor.ListFiles[4], "\\maps\\arena.mvm");
        EXPECT_TRUE(g.Flags.GameRunning);
        EXPECT_TRUE(main_->AniTimer.Enabled());
        EXPECT_TRUE(main_->NPCWander.Enabled());
        // The game window is free again once the notice is closed.
        EXPECT_TRUE(main_->NewGameFrame->isHidden());
        EXPECT_FALSE(g.Flags.unloaded());
    }
}

// A failed start over the intro keeps the intro timer and frame, and no player name is set.
TEST_F(NewGameTest, AStartThatFailsDuringTheIntroKeepsTheIntro) {
    platform::ScriptRandom({0.5});
    main_->Form_Load();
    CreateFrom(QStringLiteral("Lost"));
    CloseNotice();
    EXPECT_TRUE(main_->introtimer.Enabled());
    EXPECT_FALSE(main_->introframe->isHidden());
    EXPECT_EQ(Game().Player.PlayerName, GameValue());
    EXPECT_FALSE(Game().Flags.GameRunning);
    // No character was made, so the frame stays open, as after Cancel.
    EXPECT_FALSE(main_->NewGameFrame->isHidden());
}

// While a level-up is pending and its window is shown, New gives the level-up notice and leaves
// that window alone. The same New works once the points are placed.
TEST_F(NewGameTest, ANewGameWaitsForAWaitingUpgrade) {
    StartTestGame();
    Game().Flags.LevelUpPending = true;
    UpdateCharacter::Get().show();
    main_->mnuMainNew_Click();
    EXPECT_EQ(Notice(), GameInPlay::PartNotice(GamePart::LevelUp));
    EXPECT_TRUE(main_->NewGameFrame->isHidden());
    EXPECT_NE(UpdateCharacter::Existing(), nullptr);
    CloseNotice();

    // Once the points are placed the new game starts.
    Game().Flags.LevelUpPending = false;
    UpdateCharacter::Unload();
    CreateFrom(QStringLiteral("Isle"));
    EXPECT_EQ(Game().Player.PlayerName, GameValue::Text("Rowan"));
}

TEST_F(NewGameTest, AVantorWithALockedEmptyNameIsPlayed) {
    std::string text = VantorText("Nameless", "\\maps\\start.mvm");
    // Cuts the record before kSep, "1", kSep, "Rowan" and appends kSep, "0", kSep, so the last
    // field, the player name, is empty.
    text = text.substr(0, text.rfind(kSep + "1" + kSep + "Rowan")) + kSep + "0" + kSep;
    WriteFile("\\vantors\\nameless.mvv", FormatSingleItemFile(text));
    CreateFrom(QStringLiteral("Nameless"));
    GameState& g = Game();
    EXPECT_FALSE(PopupBox::IsOpen()) << Notice();
    EXPECT_TRUE(g.Flags.GameRunning);
    EXPECT_EQ(g.Player.PlayerName, GameValue::Text(""));
    EXPECT_TRUE(main_->NewGameFrame->isHidden());
    EXPECT_FALSE(g.Flags.unloaded());
    // The unnamed character walks.
    main_->show();
    const GameValue x = g.Player.PlayerX;
    // The key code pressed moves the unnamed player one cell right, as the check shows.
    main_->Form_KeyDown(39, 0);
    EXPECT_EQ(g.Player.PlayerX.asNumber(), x.asNumber() + 1);
}

TEST_F(NewGameTest, AVantorPathASaveCannotKeepIsRefusedWhenChosen) {
    WriteFile("\\vantors\\yen.mvv",
              FormatSingleItemFile(VantorText("Yen", "\\maps\\start\xA5" "2.mvm")));
    Choose(QStringLiteral("Yen"));
    // Were the character window shown, the wait would end only by Cancel.
    WhileWaiting([] {
        // If the window did open, cancelling it ends the wait so the test reports the failure
        // instead of hanging.
        if (Welcome* w = Welcome::Existing(); w && w->isVisible()) w->cmdCancel_Click();
    });
    main_->lblNG_Click(0);
    EXPECT_EQ(Notice(), "A saved game cannot keep this path, as it holds \xA5 or |: \\maps\\start\xA5" "2.mvm");
    EXPECT_EQ(Welcome::Existing(), nullptr);
    // Since the vantor was refused before the character window, no start map was taken into the
    // game.
    EXPECT_TRUE(Game().Vantor.ListFiles[4].empty());
}

// Every command letter of the New Game frame over the intro, pressed in the
// vantor list as the desktop delivers it, over vantors that begin with
// those letters: the letter runs its command and never chooses a vantor.
// P plays Alpha, whose character window is cancelled; C closes the frame.
TEST_F(NewGameTest, ACommandLetterNeverChoosesAVantor) {
    // Alpha is the only name that starts with no command letter; every other vantor starts with
    // one of "BCLNOPX".
    for (const char* name : {"Alpha", "Battle", "Cove", "Lore", "Nomads", "Oasis", "Pirates", "Xanadu"})
        WriteFile(std::string("\\vantors\\") + name + ".mvv", FormatSingleItemFile(VantorText(name, "\\maps\\start.mvm")));
    main_->show();
    for (const char letter : std::string("BCLNOPX")) {
        SCOPED_TRACE(letter);
        // C closes the frame, so it is reopened before each letter.
        if (main_->NewGameFrame->isHidden()) main_->mnuMainNew_Click();
        ClickLineReading(main_->lstVantors, "Alpha");
        // X asks to exit; it is answered No, and programEnds_ staying 0 confirms that.
        if (letter == 'X') dialogs_->AnswerMessage(DialogAnswer::No);
        // P plays Alpha, so its character window is cancelled from inside the wait.
        if (letter == 'P')
            WhileWaiting([] {
                if (Welcome* w = Welcome::Existing(); w && w->isVisible()) w->cmdCancel_Click();
            });
        PressLetter(letter);
        if (PopupBox::IsOpen()) CloseNotice();
        // After each letter Alpha is still selected and described, so no letter jumped to a vantor
        // starting with it.
        EXPECT_EQ(platform::SelectedLine(main_->lstVantors), "Alpha");
        EXPECT_EQ(main_->txtDescription->toPlainText(), "The tale of Alpha");
        EXPECT_EQ(Game().Vantor.ChosenVantor, VantorText("Alpha", "\\maps\\start.mvm"));
    }
    EXPECT_EQ(programEnds_, 0);
}

TEST_F(NewGameTest, PlayWithoutAChosenLineDoesNothing) {
    main_->mnuMainNew_Click();
    // Row -1 clears the selection, so Play has no vantor and opens no window.
    main_->lstVantors->setCurrentRow(-1);
    main_->lblNG_Click(0);
    EXPECT_EQ(Welcome::Existing(), nullptr);
}

// The test character keeps the journal it had before the start, unlike a character made with
// Create. It uses the default list files with the chosen map as its start map.
TEST_F(GameWindowTest, TestCharacterPlaysACustomLevelWithTheDefaultLists) {
    Game().Player.JournalText = "\xA3Kept;entry;x";
    StartTestGame();
    const GameState& g = Game();
    EXPECT_EQ(dialogs_->shown().back().title, "Play Custom Level");
    EXPECT_EQ(g.Player.PlayerName, GameValue::Text("Tester"));
    EXPECT_EQ(g.Vantor.ListFiles[3], "\\config\\enemy lists\\enemylist.mvc");
    EXPECT_EQ(g.Vantor.ListFiles[4], "\\maps\\arena.mvm");
    EXPECT_EQ(g.Level.CurrentMapPath, "\\maps\\arena.mvm");
    EXPECT_EQ(g.Player.JournalText, "\xA3Kept;entry;x");
    EXPECT_FALSE(GameTextures().grossbody.isNull());
}

// Each case starts a fresh test game, changes it, and then makes the custom level fail in one of
// four ways. Every case must leave the changed game exactly as it was.
TEST_F(GameWindowTest, ACancelledOrFailedCustomLevelLeavesTheGameAsItWas) {
    WriteFile("\\maps\\broken.mvm", "not a map");
    // A map whose path a saved game could not keep: refused before it is played.
    WriteMap("\\maps\\say \"hi\".mvm", SampleMap(20, 15));
    enum class Answer { Cancel, Missing, Damaged, Unsavable };
    for (const Answer answer : {Answer::Cancel, Answer::Missing, Answer::Damaged, Answer::Unsavable}) {
        SCOPED_TRACE(static_cast<int>(answer));
        StartTestGame();
        GameState& g = Game();
        g.Player.PlayerName = GameValue::Text("Ayla");
        g.Player.PlayerGold = GameValue::Number(250);
        g.Player.UserVariables.Set("Quest", "3");
        g.Vantor.ListFiles[0] = "\\config\\mine.mvc";
        const std::string variablesBefore = g.Player.UserVariables.text();
        const std::array<std::string, 5> listsBefore = g.Vantor.ListFiles;
        const QImage body = GameTextures().grossbody;
        // The sheet is cleared so that any reload of pictures by the failed start would show as a
        // non-null image.
        GameTextures().grossbody = QImage();

        switch (answer) {
            case Answer::Cancel: dialogs_->CancelFile(DialogKind::OpenFile); break;
            case Answer::Missing: dialogs_->AnswerOpen(Full("maps/gone.mvm")); break;
            case Answer::Damaged: dialogs_->AnswerOpen(Full("maps/broken.mvm")); break;
            case Answer::Unsavable: dialogs_->AnswerOpen(Full("maps/say \"hi\".mvm")); break;
        }
        main_->mnuMainPlayCustom_Click();
        if (answer == Answer::Unsavable)
            EXPECT_EQ(Notice(), "A saved game cannot keep this path, as it holds a double quote: \\maps\\say \"hi\".mvm");
        if (answer != Answer::Cancel) {
            // Every case except Cancel leaves a notice to close.
            EXPECT_NE(Notice(), "");
            CloseNotice();
        }
        EXPECT_EQ(g.Player.PlayerName, GameValue::Text("Ayla"));
        EXPECT_EQ(g.Player.PlayerGold, GameValue::Number(250));
        EXPECT_EQ(g.Player.UserVariables.text(), variablesBefore);
        EXPECT_EQ(g.Vantor.ListFiles, listsBefore);
        EXPECT_EQ(g.Level.CurrentMapPath, "\\maps\\arena.mvm");
        EXPECT_TRUE(GameTextures().grossbody.isNull()) << "the sheets are the game's, not the tester's";
        EXPECT_TRUE(g.Flags.GameRunning);
        // Restores the sheet before the next case starts a game.
        GameTextures().grossbody = body;
    }
}

// Cancelling the file dialog over the intro starts nothing and keeps the intro running.
TEST_F(GameWindowTest, ACancelledCustomLevelAtTheIntroChangesNothing) {
    platform::ScriptRandom({0.1});
    main_->Form_Load();
    dialogs_->CancelFile(DialogKind::OpenFile);
    main_->mnuMainPlayCustom_Click();
    EXPECT_EQ(Game().Player.PlayerName.asText(), "");
    EXPECT_FALSE(Game().Flags.GameRunning);
    EXPECT_TRUE(main_->introtimer.Enabled());
}

// Save and Load queue the dialog answer and then call SaveGame or OpenGame directly, bypassing the
// menu's blocking checks.
class SavedGameTest : public GameWindowTest {
protected:
    void Save(const std::string& relative) {
        dialogs_->AnswerSave(Full(relative));
        main_->SaveGame();
    }
    void Load(const std::string& relative) {
        dialogs_->AnswerOpen(Full(relative));
        main_->OpenGame();
    }
    // The save the running game makes, as text.
    static std::string SaveText() {
        GameState copy = Game();
        copy.Level.SavedNPCCells = FollowersOfMap(copy.Level);
        return FormatSaveFile(BuildSaveFile(copy));
    }
};

TEST_F(SavedGameTest, SaveThenLoadGivesTheSameGame) {
    StartTestGame();
    GameState& g = Game();
    Enter("\\maps\\arena.mvm", true, "3;4");
    g.Player.PlayerGold = GameValue::Number(321);
    g.Player.JournalText = "\xA3Met;the guard;met";
    g.Player.UserVariables.Assign("|door=1");
    // Snapshot taken before saving; after the load, SaveText must match it exactly.
    const std::string saved = SaveText();
    Save("saves/hero.mvs");
    EXPECT_FALSE(PopupBox::IsOpen());

    g.Player.PlayerGold = GameValue::Number(1);
    g.Player.PlayerName = GameValue::Text("Someone else");
    // A load is refused in a battle or a level-up; the Move switches are
    // what a load may meet.
    g.Flags.ControlsDisabled = g.Flags.SpecialTilesDisabled = true;
    Load("saves/hero.mvs");

    EXPECT_FALSE(PopupBox::IsOpen()) << Notice();
    EXPECT_EQ(SaveText(), saved);
    EXPECT_EQ(g.Player.PlayerGold, GameValue::Number(321));
    EXPECT_EQ(g.Player.PlayerX, GameValue::Number(3));
    EXPECT_EQ(g.Player.PlayerY, GameValue::Number(4));
    EXPECT_EQ(g.Level.CurrentMapPath, "\\maps\\arena.mvm");
    EXPECT_TRUE(g.Flags.GameRunning);
    EXPECT_FALSE(g.Flags.InCombat || g.Flags.LevelUpPending || g.Flags.ControlsDisabled ||
                 g.Flags.SpecialTilesDisabled);
}

// Saving under "hero" writes "hero.mvs" and no file without the extension, so the load dialog can
// find it.
TEST_F(SavedGameTest, ANameTypedWithoutTheExtensionIsSavedAsASaveTheLoadDialogShows) {
    StartTestGame();
    Enter("\\maps\\arena.mvm", true, "3;4");
    Game().Player.PlayerGold = GameValue::Number(321);
    Save("saves/hero");
    EXPECT_FALSE(PopupBox::IsOpen()) << Notice();
    EXPECT_FALSE(std::filesystem::exists(folder_ / "saves/hero"));
    ASSERT_TRUE(std::filesystem::exists(folder_ / "saves/hero.mvs"));

    Game().Player.PlayerGold = GameValue::Number(1);
    Load("saves/hero.mvs");
    EXPECT_FALSE(PopupBox::IsOpen()) << Notice();
    EXPECT_EQ(Game().Player.PlayerGold, GameValue::Number(321));
}

// Loading a save while the intro plays hides the intro frame and stops its timer.
TEST_F(SavedGameTest, LoadingDuringTheIntroEndsIt) {
    StartTestGame();
    Save("saves/hero.mvs");
    platform::ScriptRandom({0.1});
    main_->StartIntro();
    Load("saves/hero.mvs");
    EXPECT_TRUE(main_->introframe->isHidden());
    EXPECT_FALSE(main_->introtimer.Enabled());
}

TEST_F(SavedGameTest, AFailedLoadIsNoticedAndChangesNothing) {
    StartTestGame();
    Save("saves/good.mvs");
    const std::string good = ReadFileBytes(folder_ / "saves/good.mvs").value_or("");
    ASSERT_FALSE(good.empty());
    // Field 14 is the character record edited below. withItem replaces one field and rebuilds the
    // line.
    std::vector<RecordItem> items = ParseRecordLine(good, kSaveFileItems).value();
    auto withItem = [&](std::size_t index, const std::string& text) {
        std::vector<RecordItem> changed = items;
        changed[index] = RecordItem::MakeText(text);
        return FormatRecordLine(changed);
    };
    const std::string second = items[14].AsText();
    // The cut falls at the last separator the code searches for. withoutLastField drops the map
    // path, and missingMap keeps everything up to that separator, then names "\maps\gone.mvm".
    const std::string withoutLastField = second.substr(0, second.rfind('\xA5'));
    const std::string missingMap = second.substr(0, second.rfind('\xA5') + 1) + "\\maps\\gone.mvm";
    // The position is the field before the map's path.
    auto atPosition = [&](const std::string& position) {
        // Splices a new position into the second-to-last field. If the record ends
        // "...;3;4;\maps\arena.mvm" (fields shown split by ';'), then "900;3" yields
        // "...;900;3;\maps\arena.mvm".
        return withoutLastField.substr(0, withoutLastField.rfind('\xA5') + 1) + position +
               second.substr(second.rfind('\xA5'));
    };

    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 3), "item"},
        {"short record", withItem(14, withoutLastField), "49 of its 50"},
        {"missing map", withItem(14, missingMap), "gone.mvm"},
        // Beyond every grid: no map ever held that place (a map that has since
        // shrunk loads on its start).
        {"position beyond the grids", withItem(14, atPosition("900;3")), "outside the map"},
        {"position above the grids", withItem(14, atPosition("3;-9")), "outside the map"},
        {"empty", "", ""},
    };
    // Gold is changed after the save, so a load that applied anything would alter SaveText.
    Game().Player.PlayerGold = GameValue::Number(77);
    const std::string before = SaveText();
    for (const auto& c : cases) {
        WriteFile("\\saves\\bad.mvs", c.bytes);
        Load("saves/bad.mvs");
        const std::string notice = Notice();
        // rfind with a start of 0 tests for a prefix. For the empty case the reason is "", which
        // find always locates, so only the prefix is checked.
        EXPECT_EQ(notice.rfind("There was an error loading the Character File:\r\nbad.mvs\r\nThis is the Error:\r\n(", 0),
                  0u)
            << c.name << ": " << notice;
        EXPECT_NE(notice.find(c.reason), std::string::npos) << c.name << ": " << notice;
        EXPECT_EQ(SaveText(), before) << c.name;
        EXPECT_TRUE(Game().Flags.GameRunning) << c.name;
        EXPECT_TRUE(main_->AniTimer.Enabled()) << c.name;
        CloseNotice();
    }
}

// The save holds a following dog whose picture file is not an image. Only loading the save's own
// followers can reveal this, and the load must fail without touching the game.
TEST_F(SavedGameTest, ASaveWhoseOwnFollowerCannotBeDrawnChangesNothing) {
    // The running game has no follower; the save has one whose picture is
    // damaged, so only the save's own followers show the map cannot be entered.
    StartTestGame();
    WriteFile("\\images\\npcs\\dog.bmp", "not a picture");
    GameState copy = Game();
    NPCRecord dog = Npc("Dog", 1, 1, "\\images\\npcs\\dog.bmp");
    dog.followsPlayer = "1";
    // Followers are stored in SavedNPCCells, built here from a copy so the running game gets none.
    copy.Level.SavedNPCCells = "\xA3" + dog.Build();
    WriteFile("\\saves\\dog.mvs", FormatSaveFile(BuildSaveFile(copy)));

    Game().Player.PlayerGold = GameValue::Number(77);
    const std::string before = SaveText();
    Load("saves/dog.mvs");
    EXPECT_NE(Notice().find("dog.mvs"), std::string::npos) << Notice();
    EXPECT_EQ(SaveText(), before);
    EXPECT_TRUE(Game().Flags.GameRunning);
    EXPECT_TRUE(main_->AniTimer.Enabled());
    EXPECT_EQ(Game().Level.CurrentMapPath, "\\maps\\arena.mvm");
}

TEST_F(SavedGameTest, APartlyTakenPileComesBackAsItWasSaved) {
    MapFile hoard = SampleMap(20, 15);
    PileRecord pile;
    pile.variable = "&hoard";
    // The pile holds two entries. Taking the first below leaves only Ring on cell 2;3.
    pile.entries = {PileEntry{"Gem", "2"}, PileEntry{"Ring", "2"}};
    pile.location = "2;3";
    hoard.piles = {pile};
    WriteMap("\\maps\\hoard.mvm", hoard);
    StartTestGame();
    Enter("\\maps\\hoard.mvm", true, "2;3");
    main_->RedrawGIs();
    // Row 0 is Gem, and label 0 takes it into the player's items.
    main_->lstGI->setCurrentRow(0);
    main_->lblGI_Click(0);
    Save("saves/hoard.mvs");

    // Another game, with every pile whole, then the save again.
    StartTestGame();
    Enter("\\maps\\hoard.mvm");
    EXPECT_EQ(Game().Level.PileGrid.Get(2, 3), BuildPileEntries(pile.entries));
    Load("saves/hoard.mvs");
    EXPECT_FALSE(PopupBox::IsOpen()) << Notice();
    EXPECT_EQ(Game().Player.PlayerItems, "/Gem");
    EXPECT_EQ(Game().Level.PileGrid.Get(2, 3), BuildPileEntries({PileEntry{"Ring", "2"}}));

    // The author then put a new pile on that cell: the save shows it whole.
    PileRecord chest;
    chest.variable = "&chest";
    chest.entries = {PileEntry{"Crown", "2"}};
    chest.location = "2;3";
    hoard.piles = {chest};
    WriteMap("\\maps\\hoard.mvm", hoard);
    Load("saves/hoard.mvs");
    EXPECT_FALSE(PopupBox::IsOpen()) << Notice();
    EXPECT_EQ(Game().Level.PileGrid.Get(2, 3), BuildPileEntries(chest.entries));
}

// A list path containing the separator byte would split the record on reading, so the save is
// refused. The notice names the field, and the earlier file stays byte for byte.
TEST_F(SavedGameTest, ASaveThatWouldReadBackOtherwiseIsRefused) {
    StartTestGame();
    Save("saves/hero.mvs");
    const std::string previous = ReadFileBytes(folder_ / "saves/hero.mvs").value_or("");
    // A "\xA5" would split the character record: the race would come back
    // as the next field.
    Game().Vantor.ListFiles[2] = "\\config\\skill\xA5lists.mvc";
    Save("saves/hero.mvs");
    EXPECT_EQ(Notice().rfind("There was an error saving the Character File:\r\nhero.mvs\r\n", 0), 0u) << Notice();
    EXPECT_NE(Notice().find("VantorListFiles"), std::string::npos) << Notice();
    EXPECT_EQ(ReadFileBytes(folder_ / "saves/hero.mvs").value_or(""), previous);
}

TEST_F(SavedGameTest, AMissingPictureFailsTheLoadBeforeAnythingChanges) {
    StartTestGame();
    Save("saves/good.mvs");
    // With a default sheet removed, the load fails before any state is set, so the name set here
    // survives.
    RemoveFile("\\images\\boots\\defaultboots.bmp");
    Game().Player.PlayerName = GameValue::Text("Still here");
    Load("saves/good.mvs");
    EXPECT_NE(Notice().find("good.mvs"), std::string::npos);
    EXPECT_EQ(Game().Player.PlayerName, GameValue::Text("Still here"));
}

// A worn body, boots, head or gloves piece that names no picture is drawn
// with the slot's default sheet when worn; its save loads back the same way,
// the picture path still empty.
TEST_F(SavedGameTest, APieceThatNamesNoPictureLoadsBackWithTheDefaultSheet) {
    // Pointers to members let one loop cover each worn slot together with its default sheet and
    // texture.
    struct Slot {
        EquipSlot PlayerState::*slot;
        const char* defaultSheet;
        QImage Textures::*sheet;
    };
    const Slot worn[] = {
        {&PlayerState::Armour, "\\images\\bodies\\defaultbody.bmp", &Textures::grossbody},
        {&PlayerState::Boots, "\\images\\boots\\defaultboots.bmp", &Textures::grossboots},
        {&PlayerState::Helmet, "\\images\\heads\\defaulthead.bmp", &Textures::grosshead},
        {&PlayerState::Gloves, "\\images\\gloves\\defaultgloves.bmp", &Textures::grossgloves},
    };
    StartTestGame();
    for (const Slot& s : worn) {
        SCOPED_TRACE(s.defaultSheet);
        // A 7 by 5 default sheet makes the size check below prove that this sheet was loaded for
        // the piece.
        WritePicture(s.defaultSheet, 7, 5);
        EquipSlot& piece = Game().Player.*s.slot;
        piece.Name = GameValue::Text("Plain Piece");
        piece.Power = GameValue::Number(3);
        piece.PicturePath = GameValue::Text("");
        Save("saves/plain.mvs");
        ASSERT_FALSE(PopupBox::IsOpen()) << Notice();

        piece.Name = GameValue::Text("Other");
        Load("saves/plain.mvs");
        EXPECT_FALSE(PopupBox::IsOpen()) << Notice();
        if (PopupBox::IsOpen()) CloseNotice();
        EXPECT_EQ(piece.Name, GameValue::Text("Plain Piece"));
        EXPECT_EQ(piece.PicturePath.asText(), "");
        EXPECT_EQ((GameTextures().*s.sheet).size(), QSize(7, 5));
        // Restores the path and the default picture for the next slot.
        piece.PicturePath = GameValue::Text(s.defaultSheet);
        WritePicture(s.defaultSheet);
    }
}

// A map the author shrank since the save: the game loads on the map's start
// with a notice; a place beyond every grid is a damaged save and refused.
TEST_F(SavedGameTest, ASaveWhoseMapHasShrunkLoadsOnTheMapsStart) {
    StartTestGame();
    Enter("\\maps\\arena.mvm", true, "17;13");
    Game().Player.PlayerGold = GameValue::Number(321);
    Save("saves/hero.mvs");
    WriteMap("\\maps\\arena.mvm", SampleMap(10, 8));

    Game().Player.PlayerGold = GameValue::Number(1);
    Load("saves/hero.mvs");
    EXPECT_EQ(Notice(), MapChangedText("\\maps\\arena.mvm"));
    EXPECT_EQ(Game().Player.PlayerGold, GameValue::Number(321));
    EXPECT_EQ(Game().Player.PlayerX, GameValue::Number(1));
    EXPECT_EQ(Game().Player.PlayerY, GameValue::Number(2));
    EXPECT_EQ(Game().Level.CurrentMapPath, "\\maps\\arena.mvm");
    CloseNotice();

    std::string bytes = ReadFileBytes(folder_ / "saves/hero.mvs").value_or("");
    const std::size_t at = bytes.find("17;13");
    ASSERT_NE(at, std::string::npos);
    // Replaces the five characters "17;13" with "900;13". A place beyond every grid marks the save
    // as damaged, so the load is refused and the gold stays 7.
    WriteFile("\\saves\\damaged.mvs", bytes.replace(at, 5, "900;13"));
    Game().Player.PlayerGold = GameValue::Number(7);
    Load("saves/damaged.mvs");
    EXPECT_NE(Notice().find("The player's position 900, 13 lies outside the map"), std::string::npos) << Notice();
    EXPECT_EQ(Game().Player.PlayerGold, GameValue::Number(7));
}

// Files outside the saves folder are refused both ways, each with its own notice, and the refused
// save writes no file.
TEST_F(SavedGameTest, FilesOutsideTheProgramFolderAreRefused) {
    StartTestGame();
    const std::string outside = platform::FullPathText(std::filesystem::temp_directory_path() / "elsewhere.mvs");
    dialogs_->AnswerSave(outside);
    main_->SaveGame();
    EXPECT_EQ(Notice(), "Only Character Files in Morvane 'saves' folder are allowed to be played with this program, "
                        "please save in that directory!");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() / "elsewhere.mvs"));
    CloseNotice();
    dialogs_->AnswerOpen(outside);
    main_->OpenGame();
    EXPECT_EQ(Notice(), "Only Character Files in Morvane 'saves' folder are allowed to be played with this program!");
}

TEST_F(SavedGameTest, AFailedSaveIsNoticedAndKeepsThePreviousSaveWhole) {
    StartTestGame();
    Save("saves/hero.mvs");
    const std::string previous = ReadFileBytes(folder_ / "saves/hero.mvs").value_or("");
    // The player made the save read-only: it is refused, not replaced.
    std::filesystem::permissions(folder_ / "saves/hero.mvs", std::filesystem::perms::owner_read);
    Game().Player.PlayerGold = GameValue::Number(5000);
    Save("saves/hero.mvs");
    EXPECT_EQ(Notice().rfind("There was an error saving the Character File:\r\nhero.mvs\r\n", 0), 0u) << Notice();
    EXPECT_NE(Notice().find("read-only"), std::string::npos) << Notice();
    EXPECT_EQ(ReadFileBytes(folder_ / "saves/hero.mvs").value_or(""), previous);
}

}  // namespace
}  // namespace mv::test
