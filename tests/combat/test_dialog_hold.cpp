// A dialog of a game window's command is a pause: while the command waits on
// its file dialog, its question or the read of the vantor list, nothing of
// the game moves, and once the dialog returns the command acts only on the
// game it was given for. Each dialog answers after a second of game time has
// run under it, as a player browsing for a file lets it run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "formats/numbers.h"
#include "formats/single_item_file.h"
#include "state/about_window.h"
#include "state/new_game.h"
#include "formats/vantor_file.h"
#include "formats/save_file.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "platform/system/stored_path.h"
#include "state/game_in_play.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "state/save_game.h"
#include "state/update_character_window.h"
#include "state/welcome_window.h"
#include "tests/combat/dialog_hold_fixture.h"
#include "tests/platform/media/midi_bytes.h"
#include "world/key_codes.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;

// The command that waits on its dialog.
enum class Dialog { Load, Save, PlayCustom, CreateCustomQuestion, NewCharacterListRead };

const char* Name(Dialog d) {
    switch (d) {
        case Dialog::Load: return "Load";
        case Dialog::Save: return "Save";
        case Dialog::PlayCustom: return "PlayCustom";
        case Dialog::CreateCustomQuestion: return "CreateCustomQuestion";
        case Dialog::NewCharacterListRead: return "NewCharacterListRead";
    }
    return "";
}
void PrintTo(Dialog d, std::ostream* os) { *os << Name(d); }

class DialogAgainstContact : public DialogHoldFixture,
                             public testing::WithParamInterface<std::tuple<Dialog, Contact>> {
protected:
    // Runs the command; `underDialog` is called while its dialog is open,
    // after the second has passed.
    void Run(Dialog dialog, const std::function<void()>& underDialog) {
        dialogs_->WhileShown([underDialog] {
            platform::AdvanceVirtualClock(1000);
            underDialog();
        });
        switch (dialog) {
            case Dialog::Load:
                dialogs_->AnswerOpen(Full("saves/hero.mvs"));
                main_->mnuMainLoad_Click();
                break;
            case Dialog::Save:
                dialogs_->AnswerSave(Full("saves/hero.mvs"));
                main_->mnuMainSave_Click();
                break;
            case Dialog::PlayCustom:
                dialogs_->AnswerOpen(Full("maps/start.mvm"));
                main_->mnuMainPlayCustom_Click();
                break;
            case Dialog::CreateCustomQuestion:
                dialogs_->AnswerMessage(DialogAnswer::Yes);
                main_->mnuMainCreateCustom_Click();
                break;
            case Dialog::NewCharacterListRead:
                // The read lets the window handle its events after each file.
                platform::PostToMainThread([underDialog] {
                    platform::AdvanceVirtualClock(1000);
                    underDialog();
                });
                main_->mnuMainNew_Click();
                break;
        }
        dialogs_->WhileShown({});
    }
};

TEST_P(DialogAgainstContact, NothingOfTheGameMovesUnderTheDialogAndTheCommandActsOnItsOwnGame) {
    const Dialog dialog = std::get<0>(GetParam());
    const Contact contact = std::get<1>(GetParam());
    PlayBesideTheGuard(contact);
    const std::string before = GameNow(*main_);
    std::optional<std::string> underDialog;
    Run(dialog, [&] { underDialog = GameNow(*main_); });
    ASSERT_TRUE(underDialog.has_value()) << "no dialog was waited on";
    EXPECT_EQ(*underDialog, before) << "the game moved under the dialog";

    // The command then acted on the game it was given for, and nothing of
    // that game is open over what the command left.
    const GameState& g = Game();
    EXPECT_FALSE(g.Flags.InCombat);
    EXPECT_EQ(BattleScreen::Existing(), nullptr);
    EXPECT_FALSE(g.Message.eventinuse);
    EXPECT_TRUE(main_->MessageFrame->isHidden());
    EXPECT_TRUE(main_->PromptFrame->isHidden());
    EXPECT_TRUE(main_->ShopFrame->isHidden());
    EXPECT_FALSE(PopupBox::IsOpen()) << PopupBox::Get().text();
    switch (dialog) {
        case Dialog::Load:
            EXPECT_FALSE(g.InPlay.StillInPlay(game_));
            EXPECT_EQ(g.Level.CurrentMapPath, "\\maps\\arena.mvm");
            EXPECT_EQ(g.Player.PlayerGold.asNumber(), 50);
            EXPECT_FALSE(g.Flags.unloaded());
            break;
        case Dialog::Save: {
            EXPECT_TRUE(g.InPlay.StillInPlay(game_));
            std::string error;
            const std::optional<SaveFile> saved = ReadSaveFile(SavePath("hero.mvs"), &error);
            ASSERT_TRUE(saved.has_value()) << error;
            EXPECT_EQ(SavedMapPath(*saved), "\\maps\\meet.mvm");
            EXPECT_EQ(SavedPosition(*saved), "2;2");
            EXPECT_EQ(saved->character[CharacterString::PlayerGold], "50");
            break;
        }
        case Dialog::PlayCustom:
            EXPECT_FALSE(g.InPlay.StillInPlay(game_));
            EXPECT_EQ(g.Level.CurrentMapPath, "\\maps\\start.mvm");
            EXPECT_EQ(g.Player.PlayerName, GameValue::Text("Tester"));
            EXPECT_EQ(g.Player.PlayerGold.asNumber(), 0);
            break;
        case Dialog::CreateCustomQuestion:
            EXPECT_EQ(editorOpens_, 1);
            EXPECT_FALSE(g.Flags.GameRunning);
            EXPECT_EQ(g.Player.PlayerGold.asNumber(), 50);
            break;
        case Dialog::NewCharacterListRead:
            EXPECT_TRUE(g.InPlay.StillInPlay(game_));
            EXPECT_FALSE(main_->NewGameFrame->isHidden());
            EXPECT_EQ(main_->lstVantors->count(), 1);
            EXPECT_EQ(g.Player.PlayerGold.asNumber(), 50);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(EachDialogAndContact, DialogAgainstContact,
                         testing::Combine(testing::Values(Dialog::Load, Dialog::Save, Dialog::PlayCustom,
                                                          Dialog::CreateCustomQuestion,
                                                          Dialog::NewCharacterListRead),
                                          testing::Values(Contact::Payment, Contact::Battle, Contact::Message,
                                                          Contact::Prompt, Contact::Shop, Contact::Death)),
                         [](const testing::TestParamInfo<std::tuple<Dialog, Contact>>& info) {
                             return std::string(Name(std::get<0>(info.param))) + "Under" +
                                    Name(std::get<1>(info.param));
                         });

using DialogHoldTest = DialogHoldFixture;

// The clocks stand while the dialog is open and go on from where they stood:
// the NPCs, the walk animation, the minute of day and night under way, and
// the level tune, which starts again once the dialog has returned.
TEST_F(DialogHoldTest, TheClocksStandUnderTheDialogAndGoOnAfterIt) {
    using Mode = platform::SequencerDevice::Mode;
    WriteFile("\\sfx\\town.mid", TwoSecondTune());
    Game().Flags.PlayMusic = true;
    MapFile map = SampleMap(20, 15);
    map.tune = "\\sfx\\town.mid";
    NPCRecord walker = Npc("Walker", 6, 6);
    walker.wanders = "1";
    map.npcs = {walker};
    WriteMap("\\maps\\tuned.mvm", map);
    Enter("\\maps\\tuned.mvm", true, "2;2");
    platform::AdvanceVirtualClock(30000);
    const int dayTicks = Game().Clock.DayTicks;
    platform::ScriptRandom({});

    const std::string before = GameNow(*main_);
    std::optional<std::string> under;
    dialogs_->WhileShown([&] {
        platform::AdvanceVirtualClock(45000);  // past the minute and the tune's end
        under = GameNow(*main_);
        EXPECT_NE(main_->mvmid.CurrentMode(), Mode::Playing) << "the tune started again under the dialog";
    });
    dialogs_->CancelFile(platform::DialogKind::SaveFile);
    main_->mnuMainSave_Click();
    dialogs_->WhileShown({});
    ASSERT_TRUE(under.has_value());
    EXPECT_EQ(*under, before);
    EXPECT_EQ(platform::UnscriptedDraws(), 0u) << "an NPC drew its step under the dialog";
    EXPECT_EQ(main_->mvmid.CurrentMode(), Mode::Playing);
    EXPECT_EQ(main_->mvmid.Position(), 0);

    // The minute under way before the dialog ends 30 s after it.
    platform::AdvanceVirtualClock(29000);
    EXPECT_EQ(Game().Clock.DayTicks, dayTicks);
    platform::AdvanceVirtualClock(1000);
    EXPECT_EQ(Game().Clock.DayTicks, dayTicks + 1);
}

// The vantor list's read hands the window its events after each file, and
// the game holds meanwhile: a command of the game window chosen from its
// menu then, or a click on one of its controls, does nothing, as its keys
// do. Nothing runs inside the read: each vantor is listed once. (The
// commands never blocked act after it: see the next test.)
TEST_F(DialogHoldTest, NothingOfTheGameWindowRunsInsideTheHeldListRead) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const auto click = [](QWidget* control) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control, &press);
        QApplication::sendEvent(control, &release);
    };
    const Case cases[] = {
        {"New Character", [this] { main_->mnuMainNew->trigger(); }},
        {"Save Character", [this] { main_->mnuMainSave->trigger(); }},
        {"Load Character", [this] { main_->mnuMainLoad->trigger(); }},
        {"Create Custom Levels", [this] { main_->mnuMainCreateCustom->trigger(); }},
        {"Play Custom Levels", [this] { main_->mnuMainPlayCustom->trigger(); }},
        {"Options", [this] { main_->mnuMainOptions->trigger(); }},
        {"a click on (U)se Item", [this, click] { click(main_->lblItems[0]); }},
    };
    WriteFile("\\vantors\\dune.mvv", FormatSingleItemFile(kDune));
    GameState& g = Game();
    // The item the click would use takes the player's life.
    main_->show();
    g.Player.PlayerItems = Item("Poison", "\\events\\kill.mve");
    main_->UpdateStats();
    ASSERT_EQ(main_->lstPItems->count(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main_->lstPItems->setCurrentRow(0);
        const std::size_t dialogsBefore = dialogs_->shown().size();
        bool acted = false;
        platform::PostToMainThread([&] {
            c.act();
            acted = true;
        });
        main_->mnuMainNew_Click();
        ASSERT_TRUE(acted);
        EXPECT_EQ(main_->lstVantors->count(), 2);
        EXPECT_EQ(std::count(g.Vantor.VantorList.begin(), g.Vantor.VantorList.end(), kVantorListSeparator), 2);
        EXPECT_EQ(dialogs_->shown().size(), dialogsBefore) << "a dialog came up inside the read";
        EXPECT_FALSE(PopupBox::IsOpen()) << Notice();
        EXPECT_TRUE(main_->optionsframe->isHidden());
        EXPECT_FALSE(About::Get().isVisible());
        EXPECT_EQ(editorOpens_, 0);
        EXPECT_EQ(programEnds_, 0);
        EXPECT_TRUE(g.InPlay.StillInPlay(game_));
        EXPECT_EQ(g.Player.PlayerHP.asNumber(), 20);
        EXPECT_EQ(g.Player.PlayerName, GameValue::Text("Hero"));
        // The New Game frame the read was for is open; it is given up.
        EXPECT_FALSE(main_->NewGameFrame->isHidden());
        main_->lblNG_Click(1);
    }
}

// "(B)attle Arena!", About, "E(x)it Morvane" and the close box are never
// blocked: given inside the vantor list's read, where nothing of the game
// window acts, each acts once the read is over, once, in the order given.
TEST_F(DialogHoldTest, TheCommandsNeverBlockedGivenInsideTheHeldListReadActOnceItEnds) {
    WriteFile("\\vantors\\dune.mvv", FormatSingleItemFile(kDune));
    main_->show();
    using Command = std::function<void()>;
    const Command battleArena = [this] { main_->mnuMainBattle->trigger(); };
    const Command about = [this] { main_->mnuHelpAbout->trigger(); };
    const Command exit = [this] { main_->mnuMainExit->trigger(); };
    const Command closeBox = [this] { main_->close(); };
    // Runs `given` inside the read; then nothing of it has acted yet.
    const auto insideTheRead = [&](const std::vector<Command>& given) {
        const std::size_t dialogsBefore = dialogs_->shown().size();
        bool ran = false;
        platform::PostToMainThread([&] {
            for (const auto& command : given) command();
            ran = true;
        });
        main_->mnuMainNew_Click();
        ASSERT_TRUE(ran);
        EXPECT_EQ(dialogs_->shown().size(), dialogsBefore) << "a dialog came up inside the read";
        EXPECT_FALSE(PopupBox::IsOpen()) << Notice();
        EXPECT_FALSE(About::Get().isVisible());
        EXPECT_EQ(programEnds_, 0);
        EXPECT_FALSE(main_->NewGameFrame->isHidden());
    };
    const auto exitQuestions = [this] {
        return std::count_if(dialogs_->shown().begin(), dialogs_->shown().end(), [](const auto& d) {
            return d.text == "Are you sure you wish to exit Morvane?";
        });
    };

    insideTheRead({battleArena});
    platform::DoEvents();
    EXPECT_EQ(Notice(), "'Battle Arena' Coming Soon!");
    CloseNotice();
    main_->lblNG_Click(1);

    insideTheRead({about});
    platform::DoEvents();
    EXPECT_TRUE(About::Get().isVisible());
    About::Get().hide();
    main_->lblNG_Click(1);

    // No to the question keeps the program running, and nothing comes again.
    for (const Command& exitCommand : {exit, closeBox}) {
        const auto questionsBefore = exitQuestions();
        insideTheRead({exitCommand});
        dialogs_->AnswerMessage(DialogAnswer::No);
        platform::DoEvents();
        EXPECT_EQ(exitQuestions(), questionsBefore + 1);
        EXPECT_EQ(programEnds_, 0);
        platform::AdvanceVirtualClock(1000);
        EXPECT_EQ(exitQuestions(), questionsBefore + 1);
        main_->lblNG_Click(1);
    }

    // All four inside one read: each in its turn, the program ending at the
    // second exit question's Yes.
    const auto questionsBefore = exitQuestions();
    insideTheRead({battleArena, about, exit, closeBox});
    bool arenaAndAboutFirst = false;
    dialogs_->WhileShown([&] { arenaAndAboutFirst = PopupBox::IsOpen() && About::Get().isVisible(); });
    dialogs_->AnswerMessage(DialogAnswer::No).AnswerMessage(DialogAnswer::Yes);
    platform::DoEvents();
    dialogs_->WhileShown({});
    EXPECT_TRUE(arenaAndAboutFirst);
    EXPECT_EQ(exitQuestions(), questionsBefore + 2);
    EXPECT_EQ(programEnds_, 1);
    platform::AdvanceVirtualClock(1000);
    EXPECT_EQ(programEnds_, 1);
}

// Every end of a game takes each part of it still open along, window and
// state alike: nothing of it waits over what comes next, and what it had
// queued is never paid.
TEST_F(DialogHoldTest, AnEndedGameTakesEveryPartStillOpenWithIt) {
    struct Case {
        const char* part;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"battle", [this] { StartBattle(); }},
        {"level-up", [this] { WaitForLevelUp(); }},
        {"character window", [this] { main_->ShowCharacterWindow(VantorRecord::Parse(Vantor("\\maps\\start.mvm"))); }},
        {"message", [this] { main_->EventActions("*Elder;Hello there.^2" + kPay); }},
        {"prompt", [this] { main_->EventActions("*Well?;:Yes (Index)^8" + kPay); }},
        {"shop",
         [this] {
             main_->EventActions("*`Potion\xD6" "1\xD6\xD6\xD6" "1\xD6" "1@3~20~%1%1%1%Bob's%Welcome!%^4" + kPay);
         }},
        {"inventory and its Un-Equip Area",
         [this] {
             main_->Form_KeyDown(LetterKey('I'), 0);
             main_->lbluseitem_Click(3);
         }},
        {"New Game frame", [this] { main_->mnuMainNew_Click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        Enter("\\maps\\arena.mvm", true, "3;3");
        GameState& g = Game();
        g.Flags.GameRunning = true;
        g.Player.PlayerGold = GameValue::Number(50);
        c.open();
        g.Flags.GameRunning = false;
        main_->EndGameInPlay();

        EXPECT_FALSE(g.Flags.InCombat);
        EXPECT_EQ(BattleScreen::Existing(), nullptr);
        EXPECT_FALSE(g.Flags.LevelUpPending);
        EXPECT_EQ(UpdateCharacter::Existing(), nullptr);
        EXPECT_FALSE(g.Flags.CreatingCharacter);
        EXPECT_FALSE(WelcomeShown());
        EXPECT_FALSE(g.Message.eventinuse);
        EXPECT_TRUE(g.Message.pendingRuns.empty());
        for (QWidget* frame : {main_->MessageFrame, main_->PromptFrame, main_->ShopFrame, main_->opframe,
                               main_->inventoryframe, main_->unequipframe, main_->NewGameFrame})
            EXPECT_TRUE(frame->isHidden());
        // Only a notice the end left to read blocks the window.
        EXPECT_EQ(g.Flags.unloaded(), PopupBox::IsOpen());
        EXPECT_EQ(g.Flags.mainbusy(), PopupBox::IsOpen());
        // Whatever keys the part took do nothing now.
        main_->Form_KeyDown(kKeySpace, 0);
        main_->lblAnswer_Click();
        main_->lblshop_Click(3);
        platform::AdvanceVirtualClock(2000);
        EXPECT_EQ(g.Player.PlayerGold.asNumber(), 50);
        if (PopupBox::IsOpen()) CloseNotice();
    }
}

// A death that came under the save dialog all the same: the dead game is not
// written, and the save it would have replaced still loads.
TEST_F(DialogHoldTest, ASaveWhoseGameDiedUnderTheDialogWritesNothing) {
    PlayBesideTheGuard(Contact::Payment);
    std::string bytes;
    {
        std::ifstream in(SavePath("hero.mvs"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    dialogs_->WhileShown([this] { main_->EventActions(kKill); });
    dialogs_->AnswerSave(Full("saves/hero.mvs"));
    main_->mnuMainSave_Click();
    dialogs_->WhileShown({});
    EXPECT_EQ(Notice(), "You have died!");
    std::ifstream in(SavePath("hero.mvs"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);

    // The death's character window is the way on; the save still loads.
    ASSERT_TRUE(WelcomeShown());
    CloseNotice();
    Welcome::Get().cmdCancel_Click();
    dialogs_->AnswerOpen(Full("saves/hero.mvs"));
    main_->mnuMainLoad_Click();
    EXPECT_FALSE(PopupBox::IsOpen()) << Notice();
    EXPECT_EQ(Game().Level.CurrentMapPath, "\\maps\\arena.mvm");
    EXPECT_TRUE(Game().Flags.GameRunning);
}

// A save of a game on no map would not load: it never replaces one that does.
TEST_F(DialogHoldTest, ASaveOfAGameOnNoMapIsRefused) {
    const SaveFile before = [] {
        std::string error;
        return *ReadSaveFile(platform::ResolveStoredPath("\\saves\\hero.mvs").value(), &error);
    }();
    GameState& g = Game();
    g.Level.CurrentMapPath.clear();
    const SaveFile save = BuildSaveFile(g);
    EXPECT_TRUE(SaveReadBackProblem(g, save).has_value());
    EXPECT_FALSE(SaveReadBackProblem(g, before).has_value());
}

// A load chosen while the game died under its dialog loads nothing: the
// death's character window stays the way on, and once it is given up the
// window is free to load and save.
TEST_F(DialogHoldTest, ALoadWhoseGameDiedUnderTheDialogLeavesTheDeathsWindowTheWayOn) {
    PlayBesideTheGuard(Contact::Payment);
    dialogs_->WhileShown([this] { main_->EventActions(kKill); });
    dialogs_->AnswerOpen(Full("saves/hero.mvs"));
    main_->mnuMainLoad_Click();
    dialogs_->WhileShown({});
    EXPECT_EQ(Notice(), "You have died!");
    EXPECT_FALSE(Game().Flags.GameRunning);
    ASSERT_TRUE(WelcomeShown());
    EXPECT_TRUE(Game().Flags.CreatingCharacter);

    CloseNotice();
    Welcome::Get().cmdCancel_Click();
    EXPECT_FALSE(Game().Flags.unloaded());
    dialogs_->AnswerOpen(Full("saves/hero.mvs"));
    main_->mnuMainLoad_Click();
    ASSERT_TRUE(Game().Flags.GameRunning) << Notice();
    dialogs_->AnswerSave(Full("saves/again.mvs"));
    main_->mnuMainSave_Click();
    EXPECT_FALSE(PopupBox::IsOpen()) << Notice();
    EXPECT_TRUE(std::filesystem::exists(SavePath("again.mvs")));
}

// Yes to the exit question at the first pause of a Move: the Move stops
// there, and the payment queued behind it is never made.
TEST_F(DialogHoldTest, AnExitConfirmedDuringAMovesPauseStopsTheRun) {
    Enter("\\maps\\arena.mvm", true, "3;3");
    platform::PostToMainThread([this] {
        dialogs_->AnswerMessage(DialogAnswer::Yes);
        main_->mnuMainExit_Click();
    });
    main_->EventActions("*Player;:Move Down:Move Down:Move Down:Move Down;250^5" + kPay);
    EXPECT_EQ(programEnds_, 1);
    EXPECT_EQ(Game().Player.PlayerGold.asNumber(), 50);
    EXPECT_EQ(Game().Player.PlayerY.asNumber(), 4) << "the Move went on after the exit";
    EXPECT_TRUE(Game().Message.pendingRuns.empty());
}

// A "Create!" after a death whose start map is gone: the "Map Error" notice,
// and then the window is free, as after a New Game whose start failed.
TEST_F(DialogHoldTest, AFailedStartAfterADeathLeavesTheWindowFree) {
    main_->EventActions(kKill);
    ASSERT_EQ(Notice(), "You have died!");
    CloseNotice();
    ASSERT_TRUE(WelcomeShown());
    RemoveFile("\\maps\\arena.mvm");
    Welcome::Get().cmdcreate_Click();
    EXPECT_EQ(PopupBox::Get().caption(), "Map Error");
    CloseNotice();
    EXPECT_FALSE(WelcomeShown());
    EXPECT_FALSE(Game().Flags.GameRunning);
    EXPECT_FALSE(Game().Flags.unloaded());
    EXPECT_FALSE(Game().Flags.CreatingCharacter);

    main_->mnuMainNew_Click();
    EXPECT_FALSE(main_->NewGameFrame->isHidden());
    main_->lblNG_Click(1);
    WriteMap("\\maps\\arena.mvm", SampleMap(20, 15));
    dialogs_->AnswerOpen(Full("saves/hero.mvs"));
    main_->mnuMainLoad_Click();
    EXPECT_TRUE(Game().Flags.GameRunning) << Notice();
}

// A start whose first map kills the player at once: the character window of
// that death is the way on, not taken away by the "Create!" that started.
TEST_F(DialogHoldTest, ADeathOnTheFirstMapKeepsItsCharacterWindow) {
    main_->EventActions(kKill);
    CloseNotice();
    ASSERT_TRUE(WelcomeShown());
    const Welcome* first = Welcome::Existing();
    MapFile deadly = SampleMap(20, 15);
    deadly.events = "\xDC" "Fall\xA3-1;-1\xA3\xA3" + kKill;
    WriteMap("\\maps\\arena.mvm", deadly);
    Welcome::Get().cmdcreate_Click();
    EXPECT_EQ(Notice(), "You have died!");
    EXPECT_TRUE(WelcomeShown());
    EXPECT_NE(Welcome::Existing(), first);
    EXPECT_TRUE(Game().Flags.CreatingCharacter);
    EXPECT_TRUE(Game().Flags.Block.IsOpen(Blocker::DeadGame));
}

}  // namespace
}  // namespace mv::test
