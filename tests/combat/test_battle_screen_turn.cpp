// The battle window's victory, level-ups and the enemy's turn inside it.
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>

#include "combat/battle_panel.h"

#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "platform/system/timer.h"
#include "state/game_state.h"
#include "state/update_character_window.h"
#include "tests/combat/battle_window_fixture.h"

namespace mv::test {
namespace {

class BattleTurnTest : public BattleWindowFixture {
protected:
    BattleScreen& Begin() {
        GameState& g = Game();
        g.Battle.EventBattle = true;
        g.Battle.BattleEnemyList = "/Orc-Warrior";
        WriteEnemies(Enemy("Orc", "Warrior"));
        BattleScreen& b = Start();
        b.ClearEvents();
        return b;
    }
};

TEST_F(BattleTurnTest, VictoryOverTwoLevelsWaitsForEachUpgrade) {
    BattleScreen& b = Begin();
    GameState& g = Game();
    g.Player.ExpToNextLevel = GameValue::Number(100);
    b.ehp = GameValue::Number(1);
    g.Battle.PlayerTurn = true;
    b.CheckStats();  // HP 1: the turn passes, nothing else
    EXPECT_FALSE(g.Battle.PlayerTurn);
    EXPECT_TRUE(b.EventLines().empty());

    b.ehp = GameValue::Number(-4);
    b.exppoints = GameValue::Text("2300");
    b.egold = GameValue::Text("10");
    b.earticles = GameValue::Text("");
    g.Battle.EnemyLowHPDone = true;
    b.CheckStats();
    EXPECT_EQ(b.ehp.asNumber(), 0);
    EXPECT_FALSE(g.Battle.PlayerTurn);  // a victory leaves the turn alone
    EXPECT_FALSE(g.Battle.EnemyLowHPDone);
    EXPECT_EQ(b.EventLines(), (std::vector<std::string>{"You are victorious!", "You gained 2300 Exp. Points and 10 Gold!",
                                                        "You gained a level! You are now at level 2!"}));
    EXPECT_FALSE(b.endfight);
    EXPECT_FALSE(b.cmdattack->isEnabled());
    EXPECT_TRUE(g.Flags.LevelUpPending);
    ASSERT_NE(UpdateCharacter::Existing(), nullptr);
    EXPECT_TRUE(UpdateCharacter::Existing()->isVisible());

    b.CheckForLevelUp();  // the upgrade still waits: nothing happens
    EXPECT_EQ(b.EventLines().size(), 3u);

    // Confirming the first upgrade gives the second level.
    UpdateCharacter::Get().cmdcreate_Click();
    EXPECT_EQ(b.EventLines().back(), "You gained a level! You are now at level 3!");
    EXPECT_EQ(g.Player.ExpToNextLevel.asNumber(), 2800);
    EXPECT_FALSE(b.endfight);
    UpdateCharacter::Get().cmdcreate_Click();
    EXPECT_TRUE(b.endfight);
}

TEST_F(BattleTurnTest, LevelUpWindowLeavesTheLogsLastLineInSight) {
    main_->show();
    BattleScreen& b = Begin();
    GameState& g = Game();
    g.Player.ExpToNextLevel = GameValue::Number(-5);
    b.CheckForLevelUp();
    UpdateCharacter* upgrade = UpdateCharacter::Existing();
    ASSERT_NE(upgrade, nullptr);
    ASSERT_TRUE(upgrade->isVisible());
    const QRect log(b.events->mapToGlobal(QPoint()), b.events->size());
    EXPECT_FALSE(upgrade->frameGeometry().intersects(log))
        << "log at y " << log.top() << " to " << log.bottom() << ", upgrade window from y " << upgrade->frameGeometry().top();
    EXPECT_TRUE(upgrade->screen()->availableGeometry().contains(upgrade->frameGeometry()));
}

TEST_F(BattleTurnTest, EnemyPausesHalfASecondWithNothingElseRunning) {
    BattleScreen& b = Begin();
    GameState& g = Game();
    b.Print("You missed!");
    int ticks = 0;
    platform::Timer other([&] { ++ticks; }, 10, true);
    g.Battle.PlayerTurn = false;
    b.esword = true;
    g.Player.PlayerAgility = GameValue::Number(10);
    platform::ScriptRandom({0.99});  // a miss
    const auto before = platform::Now();
    b.EnemyEngine(1);
    EXPECT_EQ(platform::Now() - before, 500);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(b.EventLines(), (std::vector<std::string>{"You missed!", "Orc missed you!"}));
    EXPECT_TRUE(g.Battle.PlayerTurn);
    EXPECT_TRUE(b.cmdattack->isEnabled());

    // On the player's turn a tick only refreshes: no pause.
    const auto later = platform::Now();
    b.EnemyEngine(1);
    EXPECT_EQ(platform::Now(), later);
    EXPECT_EQ(b.Label3->text(), b.ehp.asText().c_str() + QString("/") + b.ethp.asText().c_str());
}

TEST_F(BattleTurnTest, SkillUserWithoutDamageSkillsTakesOnePhysicalTurn) {
    BattleScreen& b = Begin();
    GameState& g = Game();
    g.Player.PlayerAgility = GameValue::Number(10);
    b.espells = GameValue::Text("");
    b.esword = true;
    g.Battle.PlayerTurn = false;
    platform::ScriptRandom({0.99});
    const auto before = platform::Now();
    b.EnemyEngine(2);
    EXPECT_EQ(platform::Now() - before, 1000);  // its turn runs again in mode 1, pause included
    EXPECT_EQ(b.EventLines(), std::vector<std::string>{"Orc missed you!"});
    EXPECT_TRUE(g.Battle.PlayerTurn);
}

// An enemy of a class the game does not know once never acted, and without
// flight the battle could never end.
TEST_F(BattleTurnTest, AnEnemyOfAnUnknownClassTakesAWarriorsTurn) {
    GameState& g = Game();
    g.Battle.EventBattle = true;
    g.Battle.BattleEnemyList = "/Imp-Trickster";
    WriteEnemies(Enemy("Imp", "Trickster", "30", "2", "", "0"));
    BattleScreen& b = Start();
    b.ClearEvents();
    ASSERT_EQ(b.etype.asText(), "Trickster");
    g.Player.PlayerAgility = GameValue::Number(10);
    b.esword = true;
    g.Battle.PlayerTurn = false;
    platform::ScriptRandom({0.99});  // a miss
    b.Timer1_Timer();
    EXPECT_EQ(b.EventLines(), std::vector<std::string>{"Imp missed you!"});
    EXPECT_TRUE(g.Battle.PlayerTurn);
}

TEST_F(BattleTurnTest, AcceptedSurrenderEndsTheBattleWithCommandsStillOff) {
    BattleScreen& b = Begin();
    GameState& g = Game();
    b.ehp = GameValue::Number(1);
    b.ehppotions = GameValue::Number(0);
    b.ehealer = false;
    b.egold = GameValue::Number(25);
    g.Player.PlayerGold = GameValue::Number(0);
    b.DisableButtons();
    g.Battle.PlayerTurn = false;
    dialogs_->AnswerMessage(platform::DialogAnswer::Yes);
    b.EnemyEngine(1);
    EXPECT_EQ(g.Player.PlayerGold.asNumber(), 75);
    EXPECT_TRUE(b.endfight);
    EXPECT_FALSE(b.cmdattack->isEnabled());
    EXPECT_EQ(b.EventLines().back(), "Victory! You gained 75 Gold!");
}

// A victory won on the enemy's turn (an item or a skill may still be used
// then): the defeated enemy does not drink, surrender or strike afterwards,
// neither while a level-up waits nor once the battle is over, and the
// player's commands are over too.
TEST_F(BattleTurnTest, NothingActsOnceTheBattleIsDecided) {
    BattleScreen& b = Begin();
    GameState& g = Game();
    b.ehppotions = GameValue::Number(3);
    b.earticles = GameValue::Text("");
    g.Player.PlayerGold = GameValue::Number(0);
    for (const double toNextLevel : {0.0, 5000.0}) {  // a level-up waits, or none is due
        SCOPED_TRACE(toNextLevel);
        g.Player.ExpToNextLevel = GameValue::Number(toNextLevel);
        g.Flags.LevelUpPending = false;
        b.result = BattleResult::Undecided;
        b.endfight = false;
        b.ehp = GameValue::Number(0);
        g.Battle.PlayerTurn = false;
        b.CheckStats();
        EXPECT_EQ(b.endfight, toNextLevel > 0);
        b.ClearEvents();
        const auto before = platform::Now();
        b.Timer1_Timer();
        EXPECT_EQ(platform::Now(), before);  // not even the enemy's pause
        EXPECT_EQ(b.ehppotions.asNumber(), 3);
        EXPECT_EQ(b.ehp.asNumber(), 0);
        EXPECT_TRUE(b.EventLines().empty());

        g.Battle.PlayerTurn = true;
        platform::ScriptRandom({0.9});
        b.cmdflee_Click();
        EXPECT_TRUE(b.EventLines().empty());
        EXPECT_EQ(b.result, BattleResult::Victory);
        if (UpdateCharacter::Existing() != nullptr) UpdateCharacter::Unload();
    }
    EXPECT_EQ(g.Player.PlayerGold.asNumber(), 2 * 12);  // paid once per victory, no surrender money
}

// The figures every tick shows are the panel's own: the hit range and the
// protection of the stats refresh, not products of them ("9 To 21" and 7
// here, where products would read "45 To 56" and 11).
TEST_F(BattleTurnTest, EveryTickShowsThePanelsFigures) {
    BattleScreen& b = Begin();
    PlayerState& p = Game().Player;
    p.PlayerStrength = GameValue::Number(10);
    p.Weapon.Power = GameValue::Number(5);
    p.PlayerDefence = GameValue::Number(3);
    p.Armour.Power = GameValue::Number(2);
    p.Shield.Power = GameValue::Number(1.5);
    Game().Battle.PlayerTurn = true;
    b.Timer1_Timer();
    const std::array<std::string, 10> panel = BattlePanelTexts(p);
    for (const std::size_t i : {6u, 9u}) EXPECT_EQ(b.elements[i]->text().toStdString(), panel[i]) << i;
}

}  // namespace
}  // namespace mv::test
