// The end of a battle with Space: survival with the victory events or the
// held-back scan, a defeat survived through its defeat events, and the end
// of the game; the keys while the battle runs and the focus hand-over.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "state/update_character_window.h"
#include "tests/combat/battle_window_fixture.h"
#include "tests/support/decimal_bonuses.h"

namespace mv {
namespace {

// Joins a name, an "x;y" trigger and actions into one event record with fixed marker bytes,
// leaving the field between trigger and actions empty; records placed one after another form the
// lists that VictoryEvents, DefeatEvents and leftoverevents take below.
std::string Event(const std::string& name, const std::string& trigger, const std::string& actions) {
    return "\xDC" + name + "\xA3" + trigger + "\xA3\xA3" + actions;
}
// A gold action for n; a negative n yields "+= :-5", which is how the defeat event below takes
// gold away.
std::string Gold(int n) { return "*&Player Gold: += :" + std::to_string(n) + "^1"; }

class BattleEndTest : public test::BattleWindowFixture {
protected:
    // Gold starts at 0 so each test's gold counts only what its battle and events add; items,
    // journal, level and music are set so ExpectGameOver can tell what a death clears from what it
    // keeps.
    void SetUp() override {
        BattleWindowFixture::SetUp();
        GameState& g = Game();
        g.Flags.GameRunning = true;
        g.Player.PlayerGold = GameValue::Number(0);
        g.Player.PlayerItems = "/Potion\xD6" "1\xD6x\xD6" "1\xD6" "1\xD6" "1";
        g.Player.JournalText = "\xA3Met the king";
        g.Player.PlayerLevel = GameValue::Number(3);
        g.Level.musicpath = "\\music\\town.mid";
    }
    // An event battle against an enemy missing from the list: over at once.
    BattleScreen& StartEventBattle(const std::string& victory, const std::string& defeat) {
        // No enemy named Nobody loads, so the battle is over the moment it opens and Space alone
        // decides what follows.
        GameState& g = Game();
        g.Battle.EventBattle = true;
        g.Battle.BattleEnemyList = "Nobody-Warrior";
        g.Battle.VictoryEvents = victory;
        g.Battle.DefeatEvents = defeat;
        // Marks an event run as waiting, as the action that starts an event battle leaves it; the
        // held-back test checks that the battle's end clears it again.
        g.Message.eventinuse = true;
        BattleScreen& w = Start();
        EXPECT_TRUE(w.endfight);
        return w;
    }
    void ExpectGameOver();
    static double GoldNow() { return Game().Player.PlayerGold.asNumber(); }
    // Each ending must clear all four hand-over fields, or the next battle would inherit the last
    // one's enemies and events.
    static void ExpectHandOverConsumed() {
        const BattleHandOver& b = Game().Battle;
        EXPECT_FALSE(b.EventBattle);
        EXPECT_EQ(b.BattleEnemyList, "");
        EXPECT_EQ(b.VictoryEvents, "");
        EXPECT_EQ(b.DefeatEvents, "");
    }
};

TEST_F(BattleEndTest, AWonEventBattleRunsEveryVictoryEventWhateverItsTrigger) {
    // An enemy with 1 HP, so the single scripted blow below ends the fight.
    WriteEnemies(Enemy("Rat", "Warrior", "1"));
    GameState& g = Game();
    // High enough that the win's experience cannot open a level-up and disturb the gold count.
    g.Player.ExpToNextLevel = GameValue::Number(5000);
    g.Battle.EventBattle = true;
    g.Battle.BattleEnemyList = "Rat-Warrior";
    // Triggers "7;7" and "-1;-1" match nothing, yet both events are expected to run: after a won
    // event battle the trigger is not consulted.
    g.Battle.VictoryEvents = Event("Won", "7;7", Gold(7)) + Event("Also", "-1;-1", Gold(3));
    g.Battle.DefeatEvents = Event("Lost", "1;1", Gold(-5));
    BattleScreen& w = Start();
    g.Battle.PlayerTurn = true;
    platform::ScriptRandom({0.0, 0.9, 0.0});  // a blow that lands
    w.cmdattack_Click();
    ASSERT_TRUE(w.endfight);
    PressSpace();
    // The 12 comes from the Rat's record built by Enemy with its default numbers; 7 + 3 is the two
    // victory events.
    EXPECT_EQ(GoldNow(), 12 + 10);  // the Rat's gold, then both events
    EXPECT_FALSE(g.Flags.InCombat);
    EXPECT_EQ(g.Player.PlayerHP.asNumber(), 20);
    // The NPC and day-night clocks must be running again once the battle window is gone.
    EXPECT_TRUE(main_->NPCWander.Enabled());
    EXPECT_TRUE(main_->daynight.Enabled());
    EXPECT_EQ(BattleScreen::Existing(), nullptr);
    ExpectHandOverConsumed();
}

// One scripted event battle per ending, and what runs after Space: the
// victory events only after a victory, the defeat events after a defeat that
// has them, otherwise the event engine's held-back events, and nothing at
// all once the game is over.
TEST_F(BattleEndTest, EachEndingRunsOnlyWhatBelongsToIt) {
    // Which of the three marker variables an ending may set, or GameOver when none may and the
    // game stops.
    enum class After { Victory, Defeat, HeldBack, GameOver };
    struct Case {
        const char* ending;
        const char* enemyHp;
        bool defeatEvents;
        std::function<void(BattleScreen&)> fight;
        After after;
    };
    // Puts the enemy at 1 HP with no potions and hands it the turn; the cases that use it pick
    // surrender (Yes) or the enemy's flight (No, then draw 0.9) through the answered message.
    auto enemyLow = [](BattleScreen& w) {
        w.ehp = GameValue::Number(1);
        w.ehppotions = GameValue::Number(0);
        Game().Battle.PlayerTurn = false;
    };
    // The player at 1 HP and the enemy's landing blow on its turn give a defeat reached in play
    // rather than forced.
    auto playerFalls = [](BattleScreen& w) {  // the Rat's blow lands on 1 HP
        Game().Player.PlayerHP = GameValue::Number(1);
        Game().Battle.PlayerTurn = false;
        platform::ScriptRandom({0.0, 0.9, 0.0});
        w.EnemyEngine(1);
    };
    const std::vector<Case> cases = {
        {"victory", "1", true,
         [](BattleScreen& w) {
             Game().Battle.PlayerTurn = true;
             platform::ScriptRandom({0.0, 0.9, 0.0});
             w.cmdattack_Click();
         },
         After::Victory},
        {"the player's flight", "30", true,
         [](BattleScreen& w) {
             Game().Battle.PlayerTurn = true;
             // A high draw lets the player's flight succeed.
             platform::ScriptRandom({0.9});
             w.cmdflee_Click();
         },
         After::HeldBack},
        {"the enemy's flight", "30", true,
         [&](BattleScreen& w) {
             enemyLow(w);
             dialogs_->AnswerMessage(platform::DialogAnswer::No);
             platform::ScriptRandom({0.9});
             w.EnemyEngine(1);
         },
         After::HeldBack},
        {"surrender", "30", true,
         [&](BattleScreen& w) {
             enemyLow(w);
             dialogs_->AnswerMessage(platform::DialogAnswer::Yes);
             w.EnemyEngine(1);
         },
         After::HeldBack},
        {"no enemy", "", true, [](BattleScreen&) {}, After::HeldBack},
        {"defeat with defeat events", "30", true, playerFalls, After::Defeat},
        {"defeat without defeat events", "30", false, playerFalls, After::GameOver},
        {"defeat below one hit point", "30", true,
         [](BattleScreen& w) {
             // HP 0.5 is still a defeat: below one hit point counts as fallen, not just zero or
             // less.
             Game().Player.PlayerHP = GameValue::Number(0.5);
             w.endfight = true;
         },
         After::Defeat},
    };
    // All cases share the fixture's one game, so HP, agility, experience and variables are reset
    // each time to keep one case's markers out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        GameState& g = Game();
        g.Flags.GameRunning = true;
        g.Player.PlayerHP = GameValue::Number(20);
        g.Player.PlayerAgility = GameValue::Number(10);
        g.Player.ExpToNextLevel = GameValue::Number(5000);
        g.Player.UserVariables.Clear();
        if (std::string(c.enemyHp).empty()) WriteEnemies(Enemy("Bat", "Warrior"));
        else WriteEnemies(Enemy("Rat", "Warrior", c.enemyHp));
        // The held-back event's trigger matches TriggerX and TriggerY (2, 2), so a rescan would
        // run it; the victory and defeat triggers (1, 1) match neither.
        g.Message.leftoverevents = Event("Held", "2;2", "*&held: = :1^1");
        g.Message.TriggerX = GameValue::Number(2);
        g.Message.TriggerY = GameValue::Number(2);
        g.Battle.EventBattle = true;
        g.Battle.BattleEnemyList = "Rat-Warrior";
        g.Battle.VictoryEvents = Event("Won", "1;1", "*&won: = :1^1");
        g.Battle.DefeatEvents = c.defeatEvents ? Event("Lost", "1;1", "*&lost: = :1^1") : "";
        BattleScreen& w = Start();
        c.fight(w);
        ASSERT_TRUE(w.endfight);
        PressSpace();
        EXPECT_EQ(BattleScreen::Existing(), nullptr);
        EXPECT_FALSE(g.Flags.InCombat);
        const std::string& vars = g.Player.UserVariables.text();
        // Each marker is set by exactly one source, so checking all three proves that only the
        // ending's own events ran.
        EXPECT_EQ(vars.find("|won=1") != std::string::npos, c.after == After::Victory) << vars;
        EXPECT_EQ(vars.find("|lost=1") != std::string::npos, c.after == After::Defeat) << vars;
        EXPECT_EQ(vars.find("|held=1") != std::string::npos, c.after == After::HeldBack) << vars;
        // Only the defeat without defeat events stops the game.
        EXPECT_EQ(g.Flags.GameRunning, c.after != After::GameOver);
        ExpectHandOverConsumed();
    }
}

TEST_F(BattleEndTest, ASurvivedBattleWithoutVictoryEventsScansTheHeldBackEventsAgain) {
    GameState& g = Game();
    // Held-back events are scanned again at the trigger position (2, 2), so this one pays 4 gold.
    g.Message.leftoverevents = Event("Held", "2;2", Gold(4));
    g.Message.TriggerX = GameValue::Number(2);
    g.Message.TriggerY = GameValue::Number(2);
    g.Message.leftoveractions = Gold(100);  // behind the Combat action: never resumed
    StartEventBattle("", "");
    PressSpace();
    // Only the rescanned 4 gold: the 100 in leftoveractions is dropped, not run.
    EXPECT_EQ(GoldNow(), 4);
    EXPECT_FALSE(g.Message.eventinuse);
    EXPECT_EQ(g.Message.leftoveractions, "");
    EXPECT_EQ(BattleScreen::Existing(), nullptr);
}

TEST_F(BattleEndTest, ALostEventBattleWithDefeatEventsIsSurvivedWithOneHitPoint) {
    StartEventBattle(Event("Won", "1;1", Gold(7)), Event("Lost", "1;1", Gold(-5)));
    // Any HP at or below zero is raised to exactly 1 when defeat events exist; the victory event's
    // 7 gold never comes, leaving only the defeat's -5.
    Game().Player.PlayerHP = GameValue::Number(-3);
    PressSpace();
    const GameState& g = Game();
    EXPECT_EQ(g.Player.PlayerHP.asNumber(), 1);
    EXPECT_EQ(GoldNow(), -5);
    EXPECT_TRUE(g.Flags.GameRunning);
    EXPECT_FALSE(g.Flags.InCombat);
    EXPECT_EQ(BattleScreen::Existing(), nullptr);
    ExpectHandOverConsumed();
}

// The player falls (HP 0) in the finished battle and presses Space.
void BattleEndTest::ExpectGameOver() {
    // Zero HP with no defeat events to rescue it means the game ends.
    GameState& g = Game();
    g.Player.PlayerHP = GameValue::Number(0);
    PressSpace();
    // The progress since the last save is lost: the player is told so.
    ASSERT_TRUE(PopupBox::IsOpen());
    EXPECT_EQ(PopupBox::Get().text(), "You have died!");
    EXPECT_EQ(PopupBox::Get().caption(), "Grim Reaper");
    EXPECT_FALSE(g.Flags.GameRunning);
    EXPECT_FALSE(g.Flags.InCombat);
    EXPECT_EQ(g.Player.PlayerName.asText(), "");
    // The character is reset to starting values (20 HP, 5 SP, 3000 to next level) while level,
    // stats and skills stay, so only the items, journal and music checks below show what was
    // wiped.
    EXPECT_EQ(g.Player.PlayerHP.asNumber(), 20);
    EXPECT_EQ(g.Player.PlayerSP.asNumber(), 5);
    EXPECT_EQ(g.Player.ExpToNextLevel.asNumber(), 3000);
    EXPECT_EQ(g.Player.PlayerLevel.asNumber(), 3);  // level, stats and skills stay
    EXPECT_EQ(g.Player.PlayerItems, "");
    EXPECT_EQ(g.Player.JournalText, "");
    EXPECT_EQ(g.Level.musicpath, "");
    EXPECT_EQ(main_->lstPItems->count(), 0);
    // The intro timer takes over from the NPC clock, which stays off.
    EXPECT_TRUE(main_->introtimer.Enabled());
    EXPECT_FALSE(main_->NPCWander.Enabled());
    EXPECT_EQ(GoldNow(), 0);  // no victory event ran
    EXPECT_EQ(BattleScreen::Existing(), nullptr);
    ExpectHandOverConsumed();
}

TEST_F(BattleEndTest, ALostRandomBattleEndsTheGame) {
    // No EventBattle is set, so the enemy comes from the map's list; Nobody is not in the enemy
    // file, so the battle is already over.
    Game().Level.MapEnemyList = "Nobody-Warrior:All:All";
    ASSERT_TRUE(Start().endfight);
    ExpectGameOver();
}

TEST_F(BattleEndTest, ALostEventBattleWithoutDefeatEventsEndsTheGame) {
    StartEventBattle(Event("Won", "1;1", Gold(7)), "");
    ExpectGameOver();
}

TEST_F(BattleEndTest, SpaceActsOnlyOnceTheBattleIsOverAndThenLettersDoNothing) {
    WriteEnemies(Enemy("Rat", "Warrior"));
    Game().Battle.EventBattle = true;
    Game().Battle.BattleEnemyList = "Rat-Warrior";
    BattleScreen& w = Start();
    ASSERT_FALSE(w.endfight);
    // Space before the fight is over must leave the window and combat untouched.
    PressSpace();
    EXPECT_EQ(BattleScreen::Existing(), &w);
    EXPECT_TRUE(Game().Flags.InCombat);

    w.EquipFrame->show();
    // With the battle over, C no longer acts as the weapon frame's cancel; only during the fight
    // does it close the frame.
    w.endfight = true;
    w.Form_KeyDown('C', 0);
    EXPECT_TRUE(w.EquipFrame->isVisibleTo(&w));
    w.endfight = false;
    w.Form_KeyDown('C', 0);  // the weapon frame's cancel
    EXPECT_FALSE(w.EquipFrame->isVisibleTo(&w));
}

TEST_F(BattleEndTest, KeysActWhateverControlHoldsTheFocus) {
    BattleScreen& w = StartEventBattle("", "");
    w.endfight = false;
    w.EquipFrame->show();
    w.lstequipweap->setFocus();
    // The key goes to a child list, not the window, and must still reach the battle's key
    // handling.
    QKeyEvent c(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    QCoreApplication::sendEvent(w.lstequipweap, &c);
    EXPECT_FALSE(w.EquipFrame->isVisibleTo(&w));

    w.endfight = true;
    w.lstPItems->setFocus();
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(w.lstPItems, &space);
    EXPECT_EQ(BattleScreen::Existing(), nullptr);
    EXPECT_FALSE(Game().Flags.InCombat);
}

// Qt numbers its own keys (Shift, the Windows and Menu keys, F13 and
// beyond) above the letters, in the low 16 bits of which they read as a
// letter or Space: each such key, pressed where its look-alike would act,
// does nothing, and the look-alike still acts.
TEST_F(BattleEndTest, OnlyTheBattlesOwnKeysAct) {
    enum class Where { Fighting, ItemFrame, MagicFrame, EquipFrame, Over };
    struct Case {
        const char* name;
        Qt::Key special;
        Qt::Key lookAlike;
        Where where;
    };
    const Case cases[] = {
        {"F18 as A", Qt::Key_F18, Qt::Key_A, Where::Fighting},
        {"F20 as C", Qt::Key_F20, Qt::Key_C, Where::ItemFrame},
        {"F22 as E", Qt::Key_F22, Qt::Key_E, Where::EquipFrame},
        {"F23 as F", Qt::Key_F23, Qt::Key_F, Where::Fighting},
        {"F25 as H", Qt::Key_F25, Qt::Key_H, Where::ItemFrame},
        {"F26 as I", Qt::Key_F26, Qt::Key_I, Where::Fighting},
        {"F33 as P", Qt::Key_F33, Qt::Key_P, Where::ItemFrame},
        {"left Windows as S", Qt::Key_Super_L, Qt::Key_S, Where::Fighting},
        {"Menu as U", Qt::Key_Menu, Qt::Key_U, Where::MagicFrame},
        {"right Hyper as W", Qt::Key_Hyper_R, Qt::Key_W, Where::Fighting},
        {"Shift as Space", Qt::Key_Shift, Qt::Key_Space, Where::Over},
    };
    // 300 HP keeps the Rat alive through any blow a look-alike key may start, so the window
    // survives for the next comparison.
    WriteEnemies(Enemy("Rat", "Warrior", "300"));
    GameState& g = Game();
    // What a key may change: the frames, the log, a notice, the turn, the
    // enemy's hit points and the battle itself.
    const auto state = [&g](const BattleScreen& w) {
        if (BattleScreen::Existing() != &w) return std::string("battle ended");
        return std::to_string(w.itemframe->isVisibleTo(&w)) + std::to_string(w.magicframe->isVisibleTo(&w)) +
               std::to_string(w.EquipFrame->isVisibleTo(&w)) + std::to_string(PopupBox::IsOpen()) +
               std::to_string(g.Battle.PlayerTurn) + std::to_string(w.endfight) + " " + w.ehp.asText() + " " +
               w.events->toPlainText().toStdString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.Battle.EventBattle = true;
        g.Battle.BattleEnemyList = "Rat-Warrior";
        BattleScreen& w = Start();
        g.Battle.PlayerTurn = true;
        w.EnableButtons();
        switch (c.where) {
            case Where::Fighting: break;
            case Where::ItemFrame: w.itemframe->show(); break;
            case Where::MagicFrame: w.magicframe->show(); break;
            case Where::EquipFrame:
                w.cmdequipweap_Click();
                w.lstequipweap->addItem(QStringLiteral("Short Sword"));
                w.lstequipweap->setCurrentRow(0);
                break;
            case Where::Over: w.endfight = true; break;
        }
        // Draws for any attack, flight or enemy turn the look-alike key sets off, so the
        // comparison does not depend on unscripted chance.
        platform::ScriptRandom({0.5, 0.5, 0.5, 0.5, 0.5, 0.5});
        const std::string before = state(w);
        w.events->setFocus();
        QKeyEvent special(QEvent::KeyPress, c.special, Qt::NoModifier);
        QCoreApplication::sendEvent(w.events, &special);
        EXPECT_EQ(state(w), before) << "the special key acted";
        QKeyEvent lookAlike(QEvent::KeyPress, c.lookAlike, Qt::NoModifier);
        QCoreApplication::sendEvent(w.events, &lookAlike);
        EXPECT_NE(state(w), before) << "the key itself did nothing";

        // Each case needs a fresh window and combat flag, or the next Start would find the old
        // battle still running.
        if (PopupBox::IsOpen()) PopupBox::Get().hide();
        if (BattleScreen::Existing() != nullptr) delete BattleScreen::Existing();
        g.Flags.InCombat = false;
    }
}

TEST_F(BattleEndTest, ActivatingTheBattleWindowHandsTheFocusToAWaitingUpgrade) {
    StartEventBattle("", "");
    EXPECT_EQ(UpdateCharacter::Existing(), nullptr);
    Game().Flags.LevelUpPending = true;
    // A level-up waiting when the battle window is activated opens the upgrade window at once.
    BattleScreen::Get().Form_Activate();
    EXPECT_NE(UpdateCharacter::Existing(), nullptr);
    UpdateCharacter::Unload();
    // Lets queued events run before the fixture's teardown.
    platform::DoEvents();
}

TEST_F(BattleEndTest, CloseBoxIsRefusedInMidFightAndEndsAFinishedBattleAsSpaceDoes) {
    WriteEnemies(Enemy("Rat", "Warrior"));
    BattleScreen& w = StartEventBattle("", "");
    ASSERT_FALSE(PopupBox::IsOpen());
    w.endfight = false;
    // Mid-fight, close() returns false and the window and combat stay.
    EXPECT_FALSE(w.close());
    EXPECT_EQ(BattleScreen::Existing(), &w);
    EXPECT_TRUE(Game().Flags.InCombat);
    // The refusal says why.
    ASSERT_TRUE(PopupBox::IsOpen());
    EXPECT_EQ(PopupBox::Get().text(), "The battle is not over yet. Fight on, or try to run.");
    PopupBox::Get().hide();
    // Runs the popup timer's tick by hand after hiding the notice, as its timer would.
    w.displaypopup_Timer();

    w.endfight = true;
    // With the battle over, closing acts as Space: combat ends and the map gets the keys back.
    w.close();
    EXPECT_EQ(BattleScreen::Existing(), nullptr);
    EXPECT_FALSE(Game().Flags.InCombat);
    EXPECT_FALSE(Game().Flags.unloaded()) << "the map takes the keys again";
}

TEST_F(BattleEndTest, DecimalBonusesComeOffExactlyAfterEveryBattle) {
    WriteEnemies(Enemy("Rat", "Warrior", "1"));
    // A fixed seed makes the 30 rounds of bonuses repeat exactly from run to run.
    std::mt19937 draws(2608);
    PlayerState& p = Game().Player;
    p.PlayerStrength = GameValue::Number(50);
    p.PlayerDefence = GameValue::Number(20);
    p.PlayerAgility = GameValue::Number(9);
    p.PlayerSpeed = GameValue::Number(7);
    // High enough that no level-up can change the stats being compared.
    p.ExpToNextLevel = GameValue::Number(1000000);
    for (int battle = 0; battle < 30; ++battle) {
        SCOPED_TRACE(battle);
        test::GiveDecimalBonuses(p, draws, 29);
        const PlayerState before = p;
        GameState& g = Game();
        g.Battle.EventBattle = true;
        // Every other battle is fought: one blow that lands ends it.
        g.Battle.BattleEnemyList = battle % 2 ? "Rat-Warrior" : "Nobody-Warrior";
        g.Message.eventinuse = true;
        BattleScreen& w = Start();
        if (!w.endfight) {
            g.Battle.PlayerTurn = true;
            platform::ScriptRandom({0.0, 0.9, 0.0});
            w.cmdattack_Click();
        }
        ASSERT_TRUE(w.endfight);
        PressSpace();
        ASSERT_FALSE(g.Flags.InCombat);
        // Exact equality after every one of 30 battles: taking bonuses off must leave no rounding
        // remainder that would build up from battle to battle.
        ASSERT_EQ(p.PlayerStrength, before.PlayerStrength);
        ASSERT_EQ(p.PlayerDefence, before.PlayerDefence);
        ASSERT_EQ(p.PlayerAgility, before.PlayerAgility);
        ASSERT_EQ(p.PlayerSpeed, before.PlayerSpeed);
    }
}

}  // namespace
}  // namespace mv
