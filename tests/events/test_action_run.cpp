/*
 * Drives RunActions over a text of actions, each written "*data^code", with a RecordingActionHost
 * that logs what the game window is asked to do. Every test starts from ResetGame plus trigger
 * cell 3;7, a held-back events text and an already queued "*before^9", so each expectation can
 * tell whether the run re-scanned the held events (rescan_), put its rest in leftoveractions, or
 * left the old queue alone. The codes used here are 1 change variable, 2 message, 3 warp, 4 shop,
 * 5 move, 6 combat, 7 tune or sound, 8 prompt and 9 journal; 0, 12 and a missing code run nothing.
 * A message, shop, prompt or combat sets eventinuse and queues the remaining actions, while a
 * warp, a move that left the map or a syntax error ends the run with nothing queued.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/action_run.h"
#include "state/game_state.h"
#include "tests/events/recording_action_host.h"

namespace mv {
namespace {

using Calls = std::vector<std::string>;

// One action: data "^" code.
std::string A(const std::string& data, int code) { return "*" + data + "^" + std::to_string(code); }

// Adds 10 gold through code 1. It is placed after other actions so a test can see whether the run
// got past them (gold 10) or stopped before it (gold 0).
const std::string kGold = A("&Player Gold: += :10", 1);
// Each journal action is appended to JournalText behind a separator, as the test at the end of the
// file checks.
const std::string kJournal = A("Quest;Find the key;KeyFound", 9);
const std::string kMessage = A("Guard;Halt!", 2);
// The held-back events text that a re-scan must hand on unchanged; the tests only compare it
// whole, through rescan_.
const std::string kHeld = "\xDCNext\xA3" "3;7\xA3\xA3*x^9";

class ActionRunTest : public testing::Test {
protected:
    // rescan_ expects "Scan 3;7 " + kHeld, so the re-scan uses TriggerX, TriggerY and
    // leftoverevents exactly as they are set here.
    void SetUp() override {
        ResetGame();
        MessageState& m = Game().Message;
        m.TriggerX = GameValue::Number(3);
        m.TriggerY = GameValue::Number(7);
        m.leftoverevents = kHeld;
        m.leftoveractions = "*before^9";
        Game().Player.PlayerGold = GameValue::Number(0);
    }
    // Game() is global, so it is reset again to keep this state out of later suites.
    void TearDown() override { ResetGame(); }
    void Run(const std::string& actions) { RunActions(Game(), host_, actions); }
    static std::string Queued() { return Game().Message.leftoveractions; }
    static double Gold() { return Game().Player.PlayerGold.asNumber(); }
    test::RecordingActionHost host_;
    // The only re-scan line these tests expect: not an enter scan, trigger 3;7, and the held
    // events as set in SetUp.
    const std::string rescan_ = "Scan 3;7 " + kHeld;
};

// With no actions at all the run still re-scans, and it clears MessageWaiting and finact but keeps
// the old queue.
TEST_F(ActionRunTest, TheEmptyTextOnlyScansTheHeldBackEventsAgain) {
    Game().Message.MessageWaiting = true;
    Run("");
    EXPECT_EQ(host_.calls, Calls{rescan_});
    EXPECT_FALSE(Game().Message.MessageWaiting);
    EXPECT_FALSE(Game().Message.finact);
    EXPECT_EQ(Queued(), "*before^9");
}

TEST_F(ActionRunTest, AMessageQueuesTheRestAndTheRunResumesWhenItCloses) {
    Run(kMessage + kGold + kJournal);
    EXPECT_EQ(host_.calls, Calls{"Message Guard|Halt!"});
    EXPECT_EQ(Queued(), kGold + kJournal);
    // The message leaves the run waiting: eventinuse set, finact cleared, and the gold after it
    // not yet given.
    EXPECT_TRUE(Game().Message.eventinuse);
    EXPECT_FALSE(Game().Message.finact);
    EXPECT_EQ(Gold(), 0);

    // What closing the message does: stop waiting and run the queue.
    host_.calls.clear();
    // The test does what closing the message would do: it clears eventinuse and then runs the
    // queue it left.
    Game().Message.eventinuse = false;
    Run(Queued());
    EXPECT_EQ(Gold(), 10);
    EXPECT_EQ(Game().Player.JournalText, "\xA3Quest;Find the key;KeyFound");
    EXPECT_EQ(Queued(), "");
    // The gold change logs UpdateStats and the journal logs nothing; the finished run ends with
    // the re-scan and empties the queue.
    EXPECT_EQ(host_.calls, (Calls{"UpdateStats", rescan_}));
}

TEST_F(ActionRunTest, WhatEachKindAsksOfTheWindow) {
    struct Case {
        std::string action;
        Calls calls;
        bool waits;
        bool rescans;
    };
    // Each kind is followed by kGold. waits means the kind stops the run and queues kGold; rescans
    // means the run ends with a re-scan and an emptied queue; otherwise "*before^9" stays.
    const std::vector<Case> cases = {
        {A("\\maps\\cave.mvm:4:SL", 3), {"Warp \\maps\\cave.mvm 4;SL"}, false, false},
        {A("`x@3~5~%1%0%1%Shop%Hi%", 4), {"Shop `x@3~5~%1%0%1%Shop%Hi%"}, true, false},
        {A("Player;:Move Up;200", 5), {"Move Player;:Move Up;200"}, false, true},
        {A("True: \\sfx\\town.mid :False:", 7), {"Tune \\sfx\\town.mid"}, false, true},
        // The sound's name as the chooser kept it, blanks included.
        {A("False:\\sfx\\x.mid:False: door.wav ", 7), {"Sound  door.wav "}, false, true},
        {A("Who goes there?;:Friend (Index):Foe (Fight)", 8), {"Prompt Who goes there?;:Friend (Index):Foe (Fight)"},
         true, true},
        {A("whatever", 0), {}, false, true},
        {A("whatever", 12), {}, false, true},
        {"*no code at all", {}, false, true},
    };
    for (const Case& c : cases) {
        // SetUp runs again so each case starts from the fixture's state, since the loop shares one
        // fixture.
        SetUp();
        host_.calls.clear();
        Run(c.action + kGold);
        Calls expected = c.calls;
        // A warp is the one non-waiting kind here whose following gold change never runs, so its
        // UpdateStats is not expected.
        if (!c.waits && c.calls.size() == 1 && c.calls[0].rfind("Warp", 0) == 0) {
            // a Warp ends the run: the Change Variable after it is dropped
        } else if (!c.waits) {
            expected.push_back("UpdateStats");
        }
        if (c.rescans) expected.push_back(rescan_);
        EXPECT_EQ(host_.calls, expected) << c.action;
        EXPECT_EQ(Game().Message.eventinuse, c.waits) << c.action;
        // Waiting kinds hold kGold in the queue, finished runs leave it empty, and a warp leaves
        // the old "*before^9".
        EXPECT_EQ(Queued(), c.waits ? kGold : (c.rescans ? "" : "*before^9")) << c.action;
    }
}

// The message after the warp is never shown, nothing is queued and finact ends false.
TEST_F(ActionRunTest, AWarpEndsTheRunAndDropsTheRest) {
    Game().Message.eventinuse = false;
    Run(A("\\maps\\b.mvm:1:2", 3) + kMessage);
    EXPECT_EQ(host_.calls, Calls{"Warp \\maps\\b.mvm 1;2"});
    EXPECT_EQ(Queued(), "*before^9");
    EXPECT_FALSE(Game().Message.finact);
}

// moveContinues false is the host saying the move left the map: the run stops with gold at 0 and
// no re-scan.
TEST_F(ActionRunTest, AMoveThatLeftTheMapEndsTheRun) {
    host_.moveContinues = false;
    Run(A("Player;:Move Up;0", 5) + kGold);
    EXPECT_EQ(host_.calls, Calls{"Move Player;:Move Up;0"});
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(Queued(), "*before^9");
}

// The name lacks its ampersand: one Syntax Error notice, nothing after it runs, no re-scan, and
// the queue is unchanged.
TEST_F(ActionRunTest, ASyntaxErrorEndsTheRunWithoutARescan) {
    Run(A("Player Gold: += :5", 1) + kGold + kJournal);
    ASSERT_EQ(host_.calls.size(), 1u);
    EXPECT_EQ(host_.calls[0].rfind("Notice Syntax Error", 0), 0u);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(Game().Player.JournalText, "");
    EXPECT_EQ(Queued(), "*before^9");
}

TEST_F(ActionRunTest, ACombatHandsOverItsEnemiesAndEventsAndQueuesTheRest) {
    GameState& g = Game();
    const std::string lose = "\xDCLose\xA3-2;-2\xA3\xA3*lost^9";
    const std::string win = "\xDCWin\xA3-2;-2\xA3\xA3*won^9";
    // The level holds two events at -2;-2, named Lose and Win; the combat's data refers to them by
    // name.
    g.Level.CellEvents.Set(-2, -2, lose + win);
    g.Battle.EventBattle = false;

    // The data splits at ";" into the enemy list, the defeat names "Lose, Nowhere" and the victory
    // name "Win".
    Run(A("Orc-Warrior/Orc-Archer;Lose, Nowhere;Win", 6) + kGold);

    EXPECT_EQ(host_.calls, Calls{"Battle"});
    EXPECT_TRUE(g.Battle.EventBattle);
    EXPECT_TRUE(g.Flags.InCombat);
    EXPECT_EQ(g.Battle.BattleEnemyList, "Orc-Warrior/Orc-Archer");
    EXPECT_EQ(g.Battle.DefeatEvents, lose);  // "Nowhere" names nothing: skipped
    EXPECT_EQ(g.Battle.VictoryEvents, win);
    // The combat waits like a message: eventinuse set, kGold queued, gold still 0.
    EXPECT_TRUE(g.Message.eventinuse);
    EXPECT_EQ(Queued(), kGold);
    EXPECT_EQ(Gold(), 0);
}

TEST_F(ActionRunTest, DuringABattleOnlyChangeVariableActs) {
    Game().Flags.InCombat = true;
    Run(kMessage + A("\\maps\\b.mvm:1:2", 3) + A("Player;:Hide;0", 5) + A("x;;", 6) + A("True:\\a.mid::", 7) +
        A("Q;", 8) + kJournal + kGold);
    // With InCombat set, the message, warp, move, combat, tune, prompt and journal log nothing;
    // only the gold change runs, followed by UpdateStats and the re-scan.
    EXPECT_EQ(host_.calls, (Calls{"UpdateStats", rescan_}));
    EXPECT_EQ(Gold(), 10);
    EXPECT_EQ(Game().Player.JournalText, "");
}

TEST_F(ActionRunTest, ActionsWithTooFewFieldsStillRun) {
    const std::vector<std::pair<std::string, Calls>> cases = {
        {A("", 1), {"Notice Syntax Error: A variable name must be declared with an ampersand(&) preceding it!\r\n(EG: &)"}},
        {A("&Player Gold", 1), {"UpdateStats", rescan_}},  // no operator: nothing changes
        {A("", 2), {"Message |"}},
        {A("\\maps\\b.mvm", 3), {"Warp \\maps\\b.mvm ;"}},
        {A("", 6), {"Battle"}},
        {A("", 7), {"Sound ", rescan_}},
        {A("Who?", 8), {"Prompt Who?", rescan_}},
        {A("", 9), {rescan_}},
    };
    for (const auto& [action, calls] : cases) {
        SetUp();
        host_.calls.clear();
        Run(action);
        EXPECT_EQ(host_.calls, calls) << action;
        EXPECT_EQ(Gold(), 0) << action;
    }
}

TEST_F(ActionRunTest, JournalEntriesAreAppendedInOrder) {
    Run(kJournal + A("Second;Body;Var", 9));
    EXPECT_EQ(Game().Player.JournalText, "\xA3Quest;Find the key;KeyFound\xA3Second;Body;Var");
}

TEST_F(ActionRunTest, ARunMadeToWaitByANestedRunQueuesItsRest) {
    // A Move whose pause let the window open a message elsewhere.
    struct NestingHost : test::RecordingActionHost {
        // Stands for a Move whose pause let the window open a message: eventinuse is set during
        // the Move, though the move itself continues.
        bool MoveAction(const std::string& data) override {
            RecordingActionHost::MoveAction(data);
            Game().Message.eventinuse = true;
            return true;
        }
    } host;
    // The run sees eventinuse after the Move and queues kGold instead of running it.
    RunActions(Game(), host, A("Player;:Wait(5);0", 5) + kGold);
    EXPECT_EQ(Queued(), kGold);
    EXPECT_EQ(Gold(), 0);
    // finact stays set, so the run ends with a re-scan that fires nothing while it waits.
    EXPECT_EQ(host.calls.back(), rescan_);
}

TEST_F(ActionRunTest, ARunMadeToWaitByARunNestedInItGoesBehindThatRunWithItsOwnQueueAndContext) {
    // A Move step onto another event cell whose run waits for the player
    // with an action of its own queued.
    struct NestingHost : test::RecordingActionHost {
        // Stands for a nested run that waited: it puts its own queue and held events in place and
        // counts itself in runsThatWaited.
        bool MoveAction(const std::string& data) override {
            RecordingActionHost::MoveAction(data);
            MessageState& m = Game().Message;
            m.eventinuse = true;
            m.leftoveractions = "*inner^9";
            m.leftoverevents = "inner's held-back events";
            ++m.runsThatWaited;
            return true;
        }
    } host;
    // One pending entry already stands for an outer run's work, so the new entry must go behind
    // it.
    Game().Message.pendingRuns.push_back({PendingRun::Kind::Rescan, {}, {}, {}});  // work of an outer run
    RunActions(Game(), host, A("Player;:Move Right;0", 5) + kGold);
    EXPECT_EQ(Gold(), 0);
    // The nested run's queue and context stay for the closer; no re-scan now.
    EXPECT_EQ(Queued(), "*inner^9");
    EXPECT_EQ(Game().Message.leftoverevents, "inner's held-back events");
    EXPECT_EQ(host.calls.back().substr(0, 4), "Move");
    const std::vector<PendingRun>& pending = Game().Message.pendingRuns;
    // Instead of overwriting the nested run's queue, the outer run's rest goes into pendingRuns as
    // a Run entry carrying its own actions and saved context (held events and trigger).
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].kind, PendingRun::Kind::Rescan);
    EXPECT_EQ(pending[1].kind, PendingRun::Kind::Run);
    EXPECT_EQ(pending[1].actions, kGold);
    EXPECT_EQ(pending[1].context.leftoverevents, kHeld);
    EXPECT_EQ(pending[1].context.TriggerX, GameValue::Number(3));
}

}  // namespace
}  // namespace mv
