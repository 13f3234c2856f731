// The enemy's turn as a rule: the choice of action, the reactions used up
// per battle, the surrender and the blows.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/enemy_turn.h"
#include "formats/numbers.h"
#include "platform/system/random.h"
#include "platform/ui/scripted_dialogs.h"

namespace mv {
namespace {

using Lines = std::vector<std::string>;

// Each test starts from a fresh game whose player has 50 HP, agility 10, level 1 and 5 gold. It
// faces an Orc with full HP 100 and SP 50, attack and speed 10, a sword, 25 gold and skill level
// 2.
class EnemyTurnTest : public testing::Test {
protected:
    void SetUp() override {
        ResetGame();
        // Any fault the scripted dialogs report, such as a dialog with no answer queued, becomes a
        // failure of the running test.
        platform::ScriptedDialogs::SetFailureHook([](const std::string& what) { ADD_FAILURE() << what; });
        dialogs_ = std::make_unique<platform::ScriptedDialogs>();
        // TearDown takes this pointer back out before dialogs_ is destroyed with the fixture, so
        // the platform never holds a freed dialog object.
        platform::SetDialogs(dialogs_.get());
        Game().Flags.PlaySounds = false;
        PlayerState& p = Game().Player;
        p.PlayerName = GameValue::Text("Ayla");
        p.PlayerHP = GameValue::Number(50);
        p.PlayerAgility = GameValue::Number(10);
        p.PlayerLevel = GameValue::Number(1);
        p.PlayerGold = GameValue::Number(5);
        foe_.name = "Orc";
        // With maxima of 100 and 50, the HP and SP in the tests below read directly as percentages
        // for the low-health checks.
        foe_.hp = foe_.maxHp = 100;
        foe_.sp = foe_.maxSp = 50;
        foe_.attack = 10;
        foe_.speed = 10;
        foe_.sword = true;
        foe_.gold = 25;
        foe_.skillLevel = 2;
    }
    void TearDown() override {
        platform::SetDialogs(nullptr);
        platform::ClearRandomScript();
    }

    // Queues exactly the given random draws, clears the log and the wear count, and runs one enemy
    // turn. The two checks after it require every queued draw to be used and no other draw taken,
    // so each test pins how many draws a turn consumes.
    EnemyTurnResult Turn(int mode, std::vector<double> draws = {}) {
        platform::ScriptRandom(std::move(draws));
        log_.clear();
        armourWorn_ = 0;
        // The hooks, in order, append a printed line, clear the log and count one armour wear.
        EnemyTurnHooks hooks{[this](const std::string& l) { log_.push_back(l); }, [this] { log_.clear(); },
                             [this] { ++armourWorn_; }};
        const EnemyTurnResult r = TakeEnemyTurn(foe_, Game(), mode, hooks);
        EXPECT_EQ(platform::ScriptedDrawsLeft(), 0u);
        EXPECT_EQ(platform::UnscriptedDraws(), 0u);
        return r;
    }

    Foe foe_;
    Lines log_;
    int armourWorn_ = 0;
    std::unique_ptr<platform::ScriptedDialogs> dialogs_;
};

// Speed 10 against agility 10: a draw of at most 0.5 lands, 0.9 is no
// critical hit, and a damage draw of 0 gives the low bound 0.9 x 10 = 9.
const std::vector<double> kBlowOf9 = {0.0, 0.9, 0.0};

TEST_F(EnemyTurnTest, PhysicalBlowsByWeaponClass) {
    struct Case { bool sword, bow, fists; const char* line; };
    for (const Case c : {Case{true, false, false, "Orc slashed you for 9 damage!"},
                         Case{false, true, false, "Orc shoots you for 9 damage!"},
                         Case{false, false, true, "Orc punched you for 9 damage!"}}) {
        foe_.sword = c.sword; foe_.bow = c.bow; foe_.fists = c.fists;
        // HP and the turn flag are reset for each weapon class, so each case expects 50 - 9 = 41
        // and the turn handed back to the player.
        Game().Player.PlayerHP = GameValue::Number(50);
        Game().Battle.PlayerTurn = false;
        EXPECT_EQ(Turn(1, kBlowOf9).outcome, EnemyTurnOutcome::Attacked);
        EXPECT_EQ(log_, Lines{c.line});
        EXPECT_EQ(Game().Player.PlayerHP.asNumber(), 41);
        EXPECT_EQ(armourWorn_, 1);
        EXPECT_TRUE(Game().Battle.PlayerTurn);
    }
    // No weapon class: nothing printed, yet damage and wear apply.
    foe_.sword = foe_.bow = foe_.fists = false;
    // HP still holds 41 from the last case, so the unprinted blow leaves 41 - 9 = 32.
    Turn(1, kBlowOf9);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(Game().Player.PlayerHP.asNumber(), 32);
    EXPECT_EQ(armourWorn_, 1);
    // A miss wears nothing.
    Turn(1, {0.99});
    EXPECT_EQ(log_, Lines{"Orc missed you!"});
    EXPECT_EQ(armourWorn_, 0);
}

// The game window's death rule: a blow that leaves less than 1 HP fells the
// player, so no battle is survived with HP the map would call dead.
TEST_F(EnemyTurnTest, ABlowThatLeavesLessThanOneHitPointFellsThePlayer) {
    // 9.5 - 9 leaves 0.5, which is below 1, so the player falls and HP reads 0. 10 - 9 leaves
    // exactly 1, and the player survives.
    for (const double hp : {9.5, 10.0}) {
        Game().Player.PlayerHP = GameValue::Number(hp);
        Game().Battle.PlayerTurn = false;
        EXPECT_EQ(Turn(1, kBlowOf9).playerFell, hp < 10) << hp;
        EXPECT_EQ(Game().Player.PlayerHP.asNumber(), hp < 10 ? 0 : 1) << hp;
    }
}

// 6 - 9 would be -3; HP stops at 0, and both once-per-battle reaction flags are cleared.
TEST_F(EnemyTurnTest, FallingPlayerStopsAtZeroAndForgetsTheReactions) {
    Game().Player.PlayerHP = GameValue::Number(6);
    Game().Battle.EnemyLowHPDone = Game().Battle.EnemyLowSPDone = true;
    const EnemyTurnResult r = Turn(1, kBlowOf9);
    EXPECT_TRUE(r.playerFell);
    EXPECT_EQ(log_, (Lines{"Orc slashed you for 9 damage!", "Ayla has fallen..."}));
    EXPECT_EQ(Game().Player.PlayerHP.asNumber(), 0);
    EXPECT_FALSE(Game().Battle.EnemyLowHPDone);
    EXPECT_FALSE(Game().Battle.EnemyLowSPDone);
}

// Which action a low enemy chooses, as a table.
TEST_F(EnemyTurnTest, LowHealthAndLowSkillPointReactions) {
    // Each case gives the foe's HP and SP, its heal and restore skills and its potion counts, the
    // draws the turn must use, the lines printed, and the HP and SP afterwards.
    struct Case {
        const char* what;
        double hp, sp;
        bool healer, restorer;
        double spPotions, hpPotions;
        std::vector<double> draws;
        Lines log;
        double hpAfter, spAfter;
    };
    // The skills restore 2 x power + Int(r x 10). For Mend, 2 x 30 + Int(0.55 x 10) = 65, so HP
    // goes 20 + 65 = 85 and SP 12 - 12 = 0. For Focus at 0.3, 2 x 10 + 3 = 23, so SP goes 11 - 5 +
    // 23 = 29. Potions add their power: SP 11 + 15 = 26, HP 10 + 30 = 40.
    const std::vector<Case> cases = {
        {"at 20 % a healer heals, cut to the maximum, the line tells it all", 20, 12, true, false, 0, 0, {0.55},
         {"Orc uses the skill Mend! 65 health restored!"}, 85, 0},
        {"at 21 % it attacks", 21, 50, true, false, 0, 0, kBlowOf9, {"Orc slashed you for 9 damage!"}, 21, 50},
        {"a healer short of SP restores", 20, 11, true, true, 0, 0, {0.3},
         {"Orc uses the skill Focus! 23 SP restored!"}, 20, 29},
        {"a healer short of SP drinks an SP potion", 20, 11, true, false, 1, 0, {}, {"Orc uses SP potion for 15 SP!"}, 20,
         26},
        {"a healer with nothing left can't decide", 20, 11, true, false, 0, 0, {}, {"Orc can't decide what to do!"}, 20,
         11},
        {"a fighter drinks an HP potion", 10, 50, false, false, 0, 2, {}, {"Orc uses HP Potion for 30 HP!"}, 40, 50},
        {"low SP with a restore skill", 100, 10, false, true, 0, 0, {0.0},
         {"Orc uses the skill Focus! 20 SP restored!"}, 100, 25},
        {"low SP with an SP potion", 100, 10, false, false, 1, 0, {}, {"Orc uses SP potion for 15 SP!"}, 100, 25},
        {"low SP with nothing", 100, 10, false, false, 0, 0, {}, {"Orc can't decide what to do!"}, 100, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The game is reset for every case so that reaction flags set by one case cannot skip the
        // reaction in the next; agility and HP are then set again as SetUp set them after its own
        // reset.
        ResetGame();
        Game().Player.PlayerAgility = GameValue::Number(10);
        Game().Player.PlayerHP = GameValue::Number(50);
        foe_.hp = c.hp;
        foe_.sp = c.sp;
        foe_.healer = c.healer;
        foe_.healName = "Mend";
        foe_.healPower = 30;  // 2 x 30 + Int(r x 10)
        foe_.healCost = 12;
        foe_.restorer = c.restorer;
        foe_.restoreName = "Focus";
        foe_.restorePower = 10;
        foe_.restoreCost = 5;
        foe_.spPotions = c.spPotions;
        foe_.spPotionPower = 15;
        foe_.hpPotions = c.hpPotions;
        foe_.hpPotionPower = 30;
        // An empty draw list means that reaction must take no random draw at all.
        const EnemyTurnResult r = Turn(1, c.draws);
        EXPECT_NE(r.outcome, EnemyTurnOutcome::Surrendered);
        EXPECT_NE(r.outcome, EnemyTurnOutcome::Fled);
        EXPECT_EQ(log_, c.log);
        EXPECT_EQ(foe_.hp, c.hpAfter);
        EXPECT_EQ(foe_.sp, c.spAfter);
        EXPECT_TRUE(Game().Battle.PlayerTurn);
        EXPECT_GE(foe_.spPotions, 0);
    }
}

// SP 5 is low and the foe has nothing to restore with. The first turn uses up the indecision,
// recorded in EnemyLowSPDone, so the second turn attacks.
TEST_F(EnemyTurnTest, CannotDecideOnlyOncePerBattleThenAttacks) {
    foe_.sp = 5;  // low SP, nothing to restore with
    Turn(1);
    EXPECT_EQ(log_, Lines{"Orc can't decide what to do!"});
    EXPECT_TRUE(Game().Battle.EnemyLowSPDone);
    Turn(1, kBlowOf9);
    EXPECT_EQ(log_, Lines{"Orc slashed you for 9 damage!"});
}

// SP 2 cannot pay the restore cost of 5, so the choice falls through to indecision, and the turn
// still passes to the player.
TEST_F(EnemyTurnTest, RestoreItCannotPayFallsThroughSoTheTurnEnds) {
    foe_.sp = 2;
    foe_.restorer = true;
    foe_.restoreCost = 5;
    Turn(1);
    EXPECT_EQ(log_, Lines{"Orc can't decide what to do!"});
    EXPECT_TRUE(Game().Battle.PlayerTurn);
}

// HP 10 is low enough to offer surrender. Accepting takes no draw and pays 3 x 25 = 75 gold, so
// the player's gold goes 5 + 75 = 80.
TEST_F(EnemyTurnTest, SurrenderAcceptedPaysThreeTimesTheGold) {
    foe_.hp = 10;
    Game().Battle.EnemyLowSPDone = true;
    dialogs_->AnswerMessage(platform::DialogAnswer::Yes);
    EXPECT_EQ(Turn(1).outcome, EnemyTurnOutcome::Surrendered);
    ASSERT_EQ(dialogs_->shown().size(), 1u);
    EXPECT_EQ(dialogs_->shown()[0].title, "Morvane");
    EXPECT_EQ(dialogs_->shown()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(dialogs_->shown()[0].text,
              "The Orc wishes to surrender! He offers 75 Gold in exchange for his life. Do you accept?");
    EXPECT_EQ(log_, Lines{"Victory! You gained 75 Gold!"});
    EXPECT_EQ(Game().Player.PlayerGold.asNumber(), 80);
    EXPECT_FALSE(Game().Battle.EnemyLowSPDone);
    EXPECT_FALSE(foe_.sword);
    EXPECT_TRUE(Game().Battle.PlayerTurn);
}

// An offer beyond the largest number offers and pays the largest number.
TEST_F(EnemyTurnTest, AHugeSurrenderOfferNamesTheGoldItPays) {
    foe_.hp = 10;
    // Three times 1e308 exceeds kLargestNumber, so both the offer text and the gold paid are held
    // at that largest number.
    foe_.gold = 1e308;
    Game().Battle.EnemyLowSPDone = true;
    dialogs_->AnswerMessage(platform::DialogAnswer::Yes);
    EXPECT_EQ(Turn(1).outcome, EnemyTurnOutcome::Surrendered);
    ASSERT_EQ(dialogs_->shown().size(), 1u);
    EXPECT_EQ(dialogs_->shown()[0].text, "The Orc wishes to surrender! He offers 9.00719925474099E+15 Gold in exchange "
                                         "for his life. Do you accept?");
    EXPECT_EQ(log_, Lines{"Victory! You gained 9.00719925474099E+15 Gold!"});
    EXPECT_EQ(Game().Player.PlayerGold.asNumber(), kLargestNumber);
}

// A brute of huge attack and power fells the player with a number of damage.
TEST_F(EnemyTurnTest, AHugeBlowLeavesTheHitPointsANumber) {
    // Huge attack and weapon values make the damage enormous; HP must still end as 0, not NaN.
    foe_.attack = 1e308;
    foe_.weapon = 1e308;
    Turn(1, kBlowOf9);
    EXPECT_EQ(Game().Player.PlayerHP.asNumber(), 0);
    EXPECT_FALSE(std::isnan(Game().Player.PlayerHP.asNumber()));
}

// After a refusal, a draw of 0.1 catches the fleeing foe and marks the low-HP reaction as used,
// while 0.11 lets it flee. Gold is unchanged either way.
TEST_F(EnemyTurnTest, SurrenderRefusedTheEnemyIsCaughtOrFlees) {
    foe_.hp = 10;
    dialogs_->AnswerMessage(platform::DialogAnswer::No);
    EXPECT_EQ(Turn(1, {0.1}).outcome, EnemyTurnOutcome::Reacted);
    EXPECT_EQ(log_, Lines{"Orc attempted to run but was caught!"});
    EXPECT_TRUE(Game().Battle.EnemyLowHPDone);
    EXPECT_EQ(Game().Player.PlayerGold.asNumber(), 5);

    // The flag is cleared so the low-HP offer comes again on the second turn.
    Game().Battle.EnemyLowHPDone = false;
    Game().Battle.PlayerTurn = false;
    dialogs_->AnswerMessage(platform::DialogAnswer::No);
    EXPECT_EQ(Turn(1, {0.11}).outcome, EnemyTurnOutcome::Fled);
    EXPECT_EQ(log_, Lines{"Orc fled the battle!"});
    EXPECT_FALSE(Game().Battle.EnemyLowHPDone);
    EXPECT_FALSE(foe_.sword);
}

TEST_F(EnemyTurnTest, SkillUserChoosesEvenlyAndPanicsWhenItCannotPay) {
    // Fire's cost of 4 is what takes SP from 50 to 46. Ice costs 60, more than the 42 SP left
    // later, which brings on the panic.
    foe_.skills = "/Fire:4:1:Dam:6/Ice:60:1:Dam:6";
    // r = 0.5 picks the first of two (1 x 1/2 is at least 0.5), a hit on
    // skill level 2 + speed 10 against agility 10 + skill level 0.
    EXPECT_EQ(Turn(2, {0.5, 0.0, 0.9, 0.0}).outcome, EnemyTurnOutcome::Attacked);
    EXPECT_EQ(log_, Lines{"Orc casts Fire for 1 damage!"});  // low bound 0.9 x 2 = 1
    EXPECT_EQ(foe_.sp, 46);
    EXPECT_EQ(armourWorn_, 1);

    Game().Battle.PlayerTurn = false;
    // Picking Fire again spends its 4 SP even though the 0.99 draw misses, leaving the 42 that the
    // next step checks; a miss wears no armour.
    Turn(2, {0.5, 0.99});
    EXPECT_EQ(log_, Lines{"Orc casts Fire but misses!"});
    EXPECT_EQ(armourWorn_, 1);

    // r = 0.51 picks the second, which costs more than the 42 SP left.
    Game().Battle.PlayerTurn = false;
    // The panic smack still uses the 0.99 draw, leaves SP at 42 and deals no damage, so no armour
    // wears.
    Turn(2, {0.51, 0.99});
    EXPECT_EQ(log_, Lines{"Orc smacks you in a panic, inflicting 0 damage!"});
    EXPECT_EQ(foe_.sp, 42);
    EXPECT_EQ(armourWorn_, 1);

    foe_.skills.clear();
    // With no skills the skill mode takes no draw, prints nothing and hands back RunAsPhysical.
    EXPECT_EQ(Turn(2).outcome, EnemyTurnOutcome::RunAsPhysical);
    EXPECT_TRUE(log_.empty());
}

}  // namespace
}  // namespace mv
