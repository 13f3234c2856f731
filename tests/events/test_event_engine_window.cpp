// The event engine inside the game window: scans started by map entry and
// by steps, runs that wait on a message and resume, warps, battles and
// saved-event files.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>

#include "combat/battle_screen.h"
#include "events/action_run.h"
#include "events/event_chain.h"
#include "formats/saved_event_file.h"
#include "platform/system/clock.h"
#include "platform/system/stored_path.h"
#include "platform/system/timer.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "tests/world/movement_fixture.h"
#include "world/key_codes.h"

namespace mv {
namespace {

std::string Event(const std::string& name, const std::string& trigger, const std::string& actions,
                  const std::string& conditions = "") {
    return "\xDC" + name + "\xA3" + trigger + "\xA3" + conditions + "\xA3" + actions;
}
std::string Gold(int n) { return "*&Player Gold: += :" + std::to_string(n) + "^1"; }
std::string Say(const std::string& text) { return "*Guard;" + text + "^2"; }
// A journal entry as a trace of what ran, in order.
std::string Trace(const std::string& name) { return "*" + name + "^9"; }
std::string Walk(const std::string& steps, int delay = 0) {
    return "*Player;:" + steps + ";" + std::to_string(delay) + "^5";
}

class EventEngineWindowTest : public test::MovementFixture {
protected:
    static double PlayerGold() { return Game().Player.PlayerGold.asNumber(); }
    static bool Waiting() { return Game().Message.eventinuse; }

    // The player reads to the end of the message and closes it.
    void CloseMessage() {
        ASSERT_TRUE(MessageOpen());
        for (int i = 0; i < 20 && MessageOpen(); ++i) {
            platform::AdvanceVirtualClock(5000);
            main_->Form_KeyDown(kKeySpace, 0);
        }
        ASSERT_FALSE(MessageOpen()) << "the message did not close";
    }
    bool MessageOpen() const { return main_->MessageFrame != nullptr && !main_->MessageFrame->isHidden(); }
    // The player takes the listed answer on `row` of the open prompt.
    void AnswerListed(int row) {
        ASSERT_FALSE(main_->PromptFrame->isHidden());
        main_->lstAnswers->setCurrentRow(row);
        main_->lblAnswer_Click();
    }
    // Every run is over with the journal they wrote, nothing waits or is
    // pending, and nothing of them comes again later.
    static void ExpectRunsOver(const std::string& journal) {
        EXPECT_EQ(Game().Player.JournalText, journal);
        EXPECT_FALSE(Waiting());
        EXPECT_TRUE(Game().Message.pendingRuns.empty());
        platform::AdvanceVirtualClock(5000);
        EXPECT_EQ(Game().Player.JournalText, journal);
    }

    MapFile Map(const std::string& events) {
        MapFile map = SampleMap(8, 6);  // columns 0 to 3 walkable
        map.events = events;
        return map;
    }
    void SetUp() override {
        MovementFixture::SetUp();
        Game().Player.PlayerGold = GameValue::Number(0);
    }
};

TEST_F(EventEngineWindowTest, TheEnterMessageHoldsThePlayerEntersEventsBackUntilItCloses) {
    MapFile map = Map(Event("First", "-1;-1", Gold(1)) + Event("Second", "-1;-1", Gold(10)) +
                      Event("Door", "2;2", Gold(100)));
    map.specialTiles = {SpecialTileRecord::EnterMessage("Welcome", "Guide")};
    Play("\\maps\\town.mvm", map);

    EXPECT_TRUE(Waiting());
    EXPECT_EQ(PlayerGold(), 0);
    CloseMessage();
    // Both fire, one scan after the other; the tile event does not.
    EXPECT_EQ(PlayerGold(), 11);
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(Game().Message.leftoverevents, "");
}

TEST_F(EventEngineWindowTest, AStepFiresOneEventWhoseRunWaitsOnItsMessageThenTheNextFires) {
    const std::string second = Event("Second", "2;2", Gold(100));
    Play("\\maps\\town.mvm", Map(Event("First", "2;2", Say("Halt!") + Gold(1)) + second));
    Place(1, 2);
    main_->MoveChar(kKeyRight);

    ASSERT_EQ(X(), 2);
    EXPECT_TRUE(Waiting());
    EXPECT_EQ(PlayerGold(), 0);
    EXPECT_EQ(Game().Message.leftoveractions, Gold(1));
    EXPECT_EQ(Game().Message.leftoverevents, second);

    CloseMessage();
    EXPECT_EQ(PlayerGold(), 101);
    EXPECT_EQ(Game().Message.leftoveractions, "");
    EXPECT_EQ(Game().Message.leftoverevents, "");
}

TEST_F(EventEngineWindowTest, AShopAndAPromptMakeTheRunWaitUntilTheyAreLeftOrAnswered) {
    Play("\\maps\\town.mvm", Map(Event("Trader", "2;2", "*`&1%1%1%1%Bazaar%Welcome!%^4" + Gold(1) +
                                                         "*Your name?;^8" + Gold(10))));
    Place(1, 2);
    main_->MoveChar(kKeyRight);
    ASSERT_FALSE(main_->ShopFrame->isHidden());
    EXPECT_TRUE(Waiting());
    EXPECT_EQ(PlayerGold(), 0);

    main_->lblshop_Click(3);  // "Leave Shop(C)"
    EXPECT_EQ(PlayerGold(), 1);
    ASSERT_FALSE(main_->PromptFrame->isHidden());
    EXPECT_TRUE(Waiting());

    main_->txtCAnswer->setText("Ayla");
    main_->lblAnswer_Click();
    EXPECT_EQ(PlayerGold(), 11);
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(Game().Player.UserVariables.text(), "|Custom Answer=Ayla");
}

TEST_F(EventEngineWindowTest, AWarpEndsTheRunOnTheNextMap) {
    WriteMap("\\maps\\cave.mvm", Map(""));
    Play("\\maps\\town.mvm", Map(Event("Trapdoor", "2;2", "*\\maps\\cave.mvm:3:4^3" + Gold(1)) +
                                 Event("Later", "2;2", Gold(100))));
    Place(1, 2);
    main_->MoveChar(kKeyRight);

    EXPECT_EQ(Game().Level.CurrentMapPath, "\\maps\\cave.mvm");
    EXPECT_EQ(X(), 3);
    EXPECT_EQ(Y(), 4);
    EXPECT_EQ(PlayerGold(), 0);
    EXPECT_FALSE(Waiting());
}

TEST_F(EventEngineWindowTest, ACombatReadsItsEventsFromTheMapAndFromSavedEventFiles) {
    const std::string onFile = "Reward\xA3-2;-2\xA3\xA3" + Gold(50);
    WriteFile("\\events\\reward.mve", FormatSavedEventFile(EventRecord::Parse(onFile)));
    const std::string called = Event("Lost", "-2;-2", Gold(-5));
    Play("\\maps\\town.mvm",
         Map(called + Event("Ambush", "2;2", "*Orc-Brute;Lost;Lost, \\events\\reward.mve, \\events\\none.mve^6" +
                                                 Gold(1))));
    Place(1, 2);
    main_->MoveChar(kKeyRight);

    const GameState& g = Game();
    EXPECT_TRUE(g.Battle.EventBattle);
    EXPECT_EQ(g.Battle.BattleEnemyList, "Orc-Brute");
    EXPECT_EQ(g.Battle.DefeatEvents, called);
    EXPECT_EQ(g.Battle.VictoryEvents, called + "\xDC" + onFile);
    EXPECT_TRUE(Waiting());
    EXPECT_EQ(g.Message.leftoveractions, Gold(1));
    EXPECT_FALSE(main_->NPCWander.Enabled());

    // "Orc-Brute" is in no enemy list, so the battle is over at once; taken
    // as won, Space ends it: the queued actions are dropped and the victory
    // events run (the called event's -5 and the saved event's +50).
    BattleScreen::Get().result = BattleResult::Victory;
    Game().Player.PlayerHP = GameValue::Number(10);
    const double gold = g.Player.PlayerGold.asNumber();
    BattleScreen::Get().Form_KeyDown(32, 0);
    EXPECT_FALSE(g.Flags.InCombat);
    EXPECT_FALSE(g.Battle.EventBattle);
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(g.Message.leftoveractions, "");
    EXPECT_TRUE(main_->NPCWander.Enabled());
    EXPECT_EQ(g.Player.PlayerGold.asNumber(), gold + 45);  // -5 and +50; the queued +1 never ran
}

TEST_F(EventEngineWindowTest, ChangeVariableMovesThePlayerAndRedrawsOnTheWindow) {
    Play("\\maps\\town.mvm", Map(Event("Push", "2;2", "*&Player Y: += :1^1")));
    Place(1, 2);
    main_->MoveChar(kKeyRight);
    EXPECT_EQ(X(), 2);
    EXPECT_EQ(Y(), 3);
}

TEST_F(EventEngineWindowTest, ANameWithoutAmpersandShowsTheSyntaxErrorNoticeAndEndsTheRun) {
    Play("\\maps\\town.mvm", Map(Event("Typo", "2;2", "*Player Gold: += :5^1" + Gold(1)) +
                                 Event("Next", "2;2", Gold(100))));
    Place(1, 2);
    main_->MoveChar(kKeyRight);
    EXPECT_TRUE(PopupBox::IsOpen());
    EXPECT_EQ(PopupBox::Get().caption(), "Syntax Error");
    EXPECT_EQ(PopupBox::Get().text(),
              "A variable name must be declared with an ampersand(&) preceding it!\r\n(EG: &Player Gold)");
    EXPECT_EQ(PlayerGold(), 0);  // neither the rest of the run nor the next event
    PopupBox::Get().hide();
}

TEST_F(EventEngineWindowTest, ALongLineOfEventsOfOneTriggerFiresInFull) {
    std::string events;
    for (int i = 0; i < 200; ++i) events += Event("E" + std::to_string(i), "2;2", Gold(1));
    Play("\\maps\\town.mvm", Map(events));
    Place(1, 2);
    main_->MoveChar(kKeyRight);
    EXPECT_EQ(PlayerGold(), 200);
}

TEST_F(EventEngineWindowTest, MapsWhoseEntryEventsWarpToEachOtherAreStoppedWithANotice) {
    WriteMap("\\maps\\a.mvm", Map(Event("ToB", "-1;-1", Gold(1) + "*\\maps\\b.mvm:1:1^3")));
    WriteMap("\\maps\\b.mvm", Map(Event("ToA", "-1;-1", Gold(1) + "*\\maps\\a.mvm:1:1^3")));
    Enter("\\maps\\a.mvm");
    EXPECT_TRUE(PopupBox::IsOpen());
    EXPECT_EQ(PopupBox::Get().caption(), kEventErrorCaption);
    EXPECT_EQ(PopupBox::Get().text(), kEndlessEventsNotice);
    EXPECT_GT(PlayerGold(), 1);
    PopupBox::Get().hide();
}

TEST_F(EventEngineWindowTest, ChangeSfxChangesTheMapTuneOrPlaysASound) {
    Play("\\maps\\town.mvm", Map(Event("Song", "2;2", "*True: \\sfx\\field.mid :False:^7" + Gold(1))));
    Place(1, 2);
    main_->MoveChar(kKeyRight);
    EXPECT_EQ(Game().Level.musicpath, "\\sfx\\field.mid");
    EXPECT_EQ(main_->mvmid.FileName(), platform::ProgramFolderText() + "\\sfx\\field.mid");
    EXPECT_EQ(PlayerGold(), 1);  // the run goes on
}

TEST_F(EventEngineWindowTest, NestedScansKeepTheirOwnTriggerAndHeldBackEvents) {
    // Each event walks the player onto the next event cell; every run, once
    // its nested runs are over, goes on and then fires the next event of its
    // own cell.
    Play("\\maps\\town.mvm",
         Map(Event("Push", "2;2", Trace("push") + Walk("Move Right") + Trace("push done") + Gold(1)) +
             Event("Reward", "2;2", Trace("reward") + Gold(100)) +
             Event("Trap", "3;2", Trace("trap") + Walk("Move Down") + Trace("trap done")) +
             Event("Trap2", "3;2", Trace("trap2")) + Event("Pit", "3;3", Trace("pit"))));
    Place(1, 2);
    main_->MoveChar(kKeyRight);

    EXPECT_EQ(X(), 3);
    EXPECT_EQ(Y(), 3);
    EXPECT_EQ(Game().Player.JournalText,
              "\xA3push\xA3trap\xA3pit\xA3trap done\xA3trap2\xA3push done\xA3reward");
    EXPECT_EQ(PlayerGold(), 101);
    EXPECT_FALSE(Waiting());
}

TEST_F(EventEngineWindowTest, ARunThatWaitsAfterANestedRunResumesWithItsOwnHeldBackEvents) {
    // The step onto the trap runs a scan and a run of their own before the
    // push's message opens; closing it goes on with the push's cell.
    Play("\\maps\\town.mvm", Map(Event("Push", "2;2", Walk("Move Right") + Say("Look out!") + Gold(1)) +
                                   Event("Reward", "2;2", Gold(100)) + Event("Trap", "3;2", Gold(10)) +
                                   Event("Trap2", "3;2", Gold(1000))));
    Place(1, 2);
    main_->MoveChar(kKeyRight);
    EXPECT_TRUE(Waiting());
    EXPECT_EQ(PlayerGold(), 1010);
    CloseMessage();
    EXPECT_EQ(PlayerGold(), 1111);
    EXPECT_FALSE(Waiting());
}

TEST_F(EventEngineWindowTest, ARunNestedInAMoveStepThatWaitsKeepsItsOwnQueueAndTheOuterRunGoesOnAfterIt) {
    // The push walks the player onto the guard's cell; the guard's run waits
    // for the player with one more action queued. Each run keeps its own
    // queue: once the wait is over the guard's actions and the rest of its
    // cell run, then the push's and the rest of its cell.
    struct Case {
        const char* name;
        std::string wait;
        bool endsPush;  // the Move step is the push's last action
        const char* before;
        const char* after;
    };
    const std::string prompt = "*Which way?;:North (Index):South (Index)^8";
    const Case cases[] = {
        {"message", Say("Halt!"), false, "\xA3push", "\xA3push\xA3guard\xA3guard next\xA3push done\xA3push next"},
        {"Index prompt", prompt, false, "\xA3push", "\xA3push\xA3guard\xA3guard next\xA3push done\xA3push next"},
        {"message, the step last", Say("Halt!"), true, "\xA3push", "\xA3push\xA3guard\xA3guard next\xA3push next"},
        {"Index prompt, the step last", prompt, true, "\xA3push", "\xA3push\xA3guard\xA3guard next\xA3push next"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game().Player.JournalText.clear();
        const std::string push = Trace("push") + Walk("Move Right") + (c.endsPush ? "" : Trace("push done"));
        Play("\\maps\\case" + std::to_string(&c - cases) + ".mvm", Map(Event("Push", "2;2", push) + Event("PushNext", "2;2", Trace("push next")) +
                                     Event("Guard", "3;2", c.wait + Trace("guard")) +
                                     Event("GuardNext", "3;2", Trace("guard next"))));
        Place(1, 2);
        main_->MoveChar(kKeyRight);
        ASSERT_EQ(X(), 3);
        EXPECT_TRUE(Waiting());
        EXPECT_EQ(Game().Player.JournalText, c.before);
        EXPECT_EQ(Game().Message.leftoveractions, Trace("guard"));

        if (MessageOpen()) {
            CloseMessage();
        } else {
            AnswerListed(1);
        }
        EXPECT_EQ(Game().Player.JournalText, c.after);
        EXPECT_FALSE(Waiting());
        EXPECT_TRUE(Game().Message.pendingRuns.empty());
    }
}

// "&Current Level" takes the player to the new map's start and the run goes
// on there with its next action: once whatever the map's entry began (its
// enter message, a "Player Enters" event's message or prompt) is over, as
// when nothing waits, and once only.
TEST_F(EventEngineWindowTest, TheActionsAfterAChangeOfLevelGoOnOnTheNewMapOnceItsEntryIsOver) {
    enum class Close { Nothing, Message, IndexAnswer, TypedAnswer };
    struct Case {
        const char* name;
        std::string entersWith;
        bool enterMessage;
        Close close;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"nothing waits", Trace("entered"), false, Close::Nothing, "\xA3" "entered\xA3" "after",
         "\xA3" "entered\xA3" "after"},
        {"enter message", Trace("entered"), true, Close::Message, "", "\xA3" "after\xA3" "entered"},
        {"Player Enters message", Say("Welcome!") + Trace("entered"), false, Close::Message, "",
         "\xA3" "entered\xA3" "after"},
        {"Player Enters prompt, Index answer", "*Which way?;:North (Index):South (Index)^8" + Trace("entered"),
         false, Close::IndexAnswer, "", "\xA3" "entered\xA3" "after"},
        {"Player Enters prompt, typed answer", "*Your name?;^8" + Trace("entered"), false, Close::TypedAnswer, "",
         "\xA3" "entered\xA3" "after"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string n = std::to_string(&c - cases);
        const std::string b = "\\maps\\b" + n + ".mvm";
        MapFile next = Map(Event("Hello", "-1;-1", c.entersWith));
        if (c.enterMessage) next.specialTiles = {SpecialTileRecord::EnterMessage("Welcome", "Guide")};
        WriteMap(b, next);
        Play("\\maps\\a" + n + ".mvm", Map(Event("Gate", "2;2", "*&Current Level: = :" + b + "^1" + Trace("after"))));
        Game().Player.JournalText.clear();
        Place(1, 2);
        main_->MoveChar(kKeyRight);
        ASSERT_EQ(Game().Level.CurrentMapPath, b);
        EXPECT_EQ(Game().Player.JournalText, c.before);

        switch (c.close) {
            case Close::Nothing: break;
            case Close::Message: CloseMessage(); break;
            case Close::IndexAnswer: AnswerListed(1); break;
            case Close::TypedAnswer:
                ASSERT_FALSE(main_->PromptFrame->isHidden());
                main_->txtCAnswer->setText("Ayla");
                main_->lblAnswer_Click();
                break;
        }
        ExpectRunsOver(c.after);
        Place(1, 2);
        main_->MoveChar(kKeyRight);
        EXPECT_EQ(Game().Player.JournalText, c.after);
    }
}

// The rest of a run waits for every entry that comes before it: the new
// map's entry, what its events wait for, the further changes of level they
// make and their maps' entries, and goes on once they are over, the runs
// begun last first. A map entered again is another entry: what the first
// visit held back is not scanned on it.
TEST_F(EventEngineWindowTest, ARunsRestGoesOnThroughEveryChangeOfLevelBeforeIt) {
    enum class Close { Message, IndexAnswer, EventAnswer };
    const auto Level = [](const std::string& path) { return "*&Current Level: = :" + path + "^1"; };
    struct Case {
        const char* name;
        // The "Player Enters" actions of maps b, c and d, which may change
        // level to "c", "d" or "a" (the map the run began on), and b's call events.
        std::string b, c, d, calls;
        std::vector<Close> closes;
        const char* journal;
    };
    const Case cases[] = {
        {"a message, then c", Say("Welcome!") + "@c" + Trace("b rest"), Trace("c entered"), "", "",
         {Close::Message}, "\xA3" "c entered\xA3" "b rest\xA3" "after"},
        {"a prompt answered Index, then c", "*Which way?;:North (Index)^8@c" + Trace("b rest"), Trace("c entered"),
         "", "", {Close::IndexAnswer}, "\xA3" "c entered\xA3" "b rest\xA3" "after"},
        {"a prompt answered by an event going to c", "*Which way?;:North (Go)^8", Trace("c entered"), "",
         Event("Go", "-2;-2", "@c" + Trace("answered")), {Close::EventAnswer},
         "\xA3" "c entered\xA3" "answered\xA3" "after"},
        // CloseMessage reads every message to its end, the second too.
        {"two messages, c then d", Say("Welcome!") + "@c" + Trace("b rest"), Say("Again!") + "@d" + Trace("c rest"),
         Trace("d entered"), "", {Close::Message},
         "\xA3" "d entered\xA3" "c rest\xA3" "b rest\xA3" "after"},
        {"back to the map the run began on", Say("Welcome!") + "@a" + Trace("b rest"), "", "", "", {Close::Message},
         "\xA3" "b rest\xA3" "after"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string n = std::to_string(&c - cases);
        const auto path = [&n](const std::string& map) { return "\\maps\\" + map + n + ".mvm"; };
        const auto actions = [&](std::string text) {
            for (const char* map : {"a", "c", "d"})
                for (std::size_t at; (at = text.find(std::string("@") + map)) != std::string::npos;)
                    text.replace(at, 2, Level(path(map)));
            return text;
        };
        WriteMap(path("b"), Map(Event("Hello", "-1;-1", actions(c.b)) + actions(c.calls)));
        WriteMap(path("c"), Map(Event("Hello", "-1;-1", actions(c.c))));
        WriteMap(path("d"), Map(Event("Hello", "-1;-1", actions(c.d))));
        // A second event of the gate's cell is held back by the scan that fires the gate.
        Play(path("a"), Map(Event("Gate", "2;2", Level(path("b")) + Trace("after")) +
                            Event("Beside", "2;2", Trace("beside"))));
        Game().Player.JournalText.clear();
        Place(1, 2);
        main_->MoveChar(kKeyRight);
        EXPECT_EQ(Game().Player.JournalText, "");

        for (const Close close : c.closes) {
            switch (close) {
                case Close::Message: CloseMessage(); break;
                case Close::IndexAnswer:
                case Close::EventAnswer: AnswerListed(0); break;
            }
        }
        ExpectRunsOver(c.journal);
    }
}

TEST_F(EventEngineWindowTest, ALongChainOfEventsRunsToItsEnd) {
    // A slide: each tile's event moves the player one tile on.
    std::string slide;
    for (int x = 2; x < 42; ++x) slide += Event("Slide", std::to_string(x) + ";2", Walk("Move Right"));
    MapFile map = SampleMap(100, 6);  // columns 0 to 49 walkable
    map.events = slide + Event("End", "42;2", Gold(1));
    Play("\\maps\\slide.mvm", map);
    Place(1, 2);
    main_->MoveChar(kKeyRight);
    EXPECT_FALSE(PopupBox::IsOpen());
    EXPECT_EQ(X(), 42);
    EXPECT_EQ(PlayerGold(), 1);
}

TEST_F(EventEngineWindowTest, AChainOfAThousandCellsRunsToItsEnd) {
    // A snake over 20 rows of 50 cells, each cell's event moving the player
    // onto the next one; the last one pays.
    constexpr int kWidth = 50;
    constexpr int kCells = 1000;
    auto cell = [](int k) {
        const int row = k / kWidth;
        const int column = row % 2 == 0 ? k % kWidth : kWidth - 1 - k % kWidth;
        return std::pair{column, row + 1};
    };
    std::string events;
    for (int k = 0; k + 1 < kCells; ++k) {
        const auto [x, y] = cell(k);
        const auto [nx, ny] = cell(k + 1);
        const char* step = ny > y ? "Move Down" : nx > x ? "Move Right" : "Move Left";
        events += Event("Link", std::to_string(x) + ";" + std::to_string(y), Walk(step));
    }
    const auto [lastX, lastY] = cell(kCells - 1);
    events += Event("End", std::to_string(lastX) + ";" + std::to_string(lastY), Gold(1));
    MapFile map = SampleMap(100, 24);
    map.events = events;
    Play("\\maps\\snake.mvm", map);
    Place(0, 0);
    main_->MoveChar(kKeyDown);
    EXPECT_FALSE(PopupBox::IsOpen());
    EXPECT_EQ(X(), lastX);
    EXPECT_EQ(Y(), lastY);
    EXPECT_EQ(PlayerGold(), 1);
}

TEST_F(EventEngineWindowTest, OnlyAChainThatRepeatsItselfIsStoppedAsEndless) {
    struct Case {
        const char* name;
        std::string there;    // the event of (2, 2)
        std::string back;     // the event of (3, 2)
        bool endless;
    };
    const std::string laps = "\xF4&Laps:<:30";
    const Case cases[] = {
        {"two cells walking the player onto each other", Walk("Move Right"), Walk("Move Left"), true},
        {"the same with an action after each step", Walk("Move Right") + Trace("there"),
         Walk("Move Left") + Trace("back"), true},
        {"a gold count no condition reads", Gold(1) + Walk("Move Right"), Walk("Move Left"), true},
        {"a lap count that ends the walk", "*&Laps: += :1^1" + Walk("Move Right"), Walk("Move Left"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game().Player.UserVariables.Clear();
        Play("\\maps\\case" + std::to_string(&c - cases) + ".mvm", Map(Event("There", "2;2", c.there, c.endless ? "" : laps) +
                                     Event("Back", "3;2", c.back)));
        Place(1, 2);
        main_->MoveChar(kKeyRight);
        EXPECT_EQ(PopupBox::IsOpen(), c.endless);
        if (PopupBox::IsOpen()) {
            EXPECT_EQ(PopupBox::Get().text(), kEndlessEventsNotice);
            PopupBox::Get().hide();
        } else {
            EXPECT_EQ(Game().Player.UserVariables.text(), "|Laps=30");
        }
    }
}

TEST_F(EventEngineWindowTest, AWalkOverItsOwnCellPlaysItsStepsOnceAndTheEventDoesNotFireItselfAgain) {
    // Each return onto the cell would fire the event again inside its own
    // run, that copy again inside its own, without end: the copy is stopped
    // as endless at once, and the walk goes on with its own steps only.
    constexpr int kLaps = 20;
    constexpr int kDelay = 10;
    std::string laps;
    for (int i = 0; i < kLaps; ++i) laps += (i == 0 ? "" : ":") + std::string("Move Right:Move Left");
    Play("\\maps\\laps.mvm", Map(Event("Pace", "2;2", Walk(laps, kDelay) + Trace("paced"))));
    Place(1, 2);
    const std::int64_t start = platform::Now();
    main_->MoveChar(kKeyRight);
    EXPECT_EQ(X(), 2);
    EXPECT_EQ(platform::Now() - start, 2 * kLaps * kDelay);
    EXPECT_EQ(Game().Player.JournalText, "\xA3paced");
    ASSERT_TRUE(PopupBox::IsOpen());
    EXPECT_EQ(PopupBox::Get().text(), kEndlessEventsNotice);
}

TEST_F(EventEngineWindowTest, AChainThatNeverRepeatsItselfIsStoppedWithinItsMostLinks) {
    // Two cells walk the player onto each other while a count that a
    // condition reads grows, so no lap is the same as one before it. Each
    // step takes a millisecond; a watchdog ends the test should the step
    // never return.
    struct Case {
        const char* name;
        std::string after;  // what follows each Move
    };
    const Case cases[] = {
        {"one link after the other", ""},
        {"one link inside the other", Trace("lap")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game().Player.UserVariables.Clear();
        Game().Player.JournalText.clear();
        Play("\\maps\\case" + std::to_string(&c - cases) + ".mvm",
             Map(Event("There", "2;2", "*&Laps: += :1^1" + Walk("Move Right", 1) + c.after, "\xF4&Laps:>:-1") +
                 Event("Back", "3;2", Walk("Move Left", 1) + c.after)));
        Place(1, 2);
        platform::Timer watchdog([] { throw std::runtime_error("the step never returned"); }, 600000, true);
        const std::int64_t start = platform::Now();
        ASSERT_NO_THROW(main_->MoveChar(kKeyRight));
        EXPECT_LE(platform::Now() - start, static_cast<std::int64_t>(EventChains::kMostLinks));
        ASSERT_TRUE(PopupBox::IsOpen());
        EXPECT_EQ(PopupBox::Get().text(), kEndlessEventsNotice);
        PopupBox::Get().hide();
        EXPECT_TRUE(Game().Message.pendingRuns.empty());
    }
}

TEST_F(EventEngineWindowTest, AScriptCutShortByAWarpLeavesThePlayerFreeOnTheNewMap) {
    WriteMap("\\maps\\cave.mvm", Map(""));
    Play("\\maps\\town.mvm", Map(Event("Cutscene", "2;2",
                                            Walk("Disable Player Controls :Disable Special Tiles") +
                                                "*\\maps\\cave.mvm:1:2^3" + Walk("Enable Player Controls"))));
    Place(1, 2);
    main_->MoveChar(kKeyRight);
    ASSERT_EQ(Game().Level.CurrentMapPath, "\\maps\\cave.mvm");
    EXPECT_FALSE(Game().Flags.ControlsDisabled);
    EXPECT_FALSE(Game().Flags.SpecialTilesDisabled);
}

}  // namespace
}  // namespace mv
