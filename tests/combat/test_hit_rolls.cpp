// The blow rolls over scripted draws: landing, critical hits, the damage
// bounds, the level bonus and the caller's two variables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/hit_rolls.h"
#include "formats/numbers.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"

namespace mv {
namespace {

struct RollCase {
    const char* what;
    BlowNumbers blow;
    double bonus;
    double tempDefence;
    bool playerTurn;
    double level;
    std::vector<double> draws;  // land, critical, damage
    double damage;
    bool critical;
};

// Speed 10 against agility 10: hit ratio 0.5. Strength 10, weapon 5.
BlowNumbers Even(double defence = 4, double armour = 3) { return {10, 10, defence, armour, 10, 5}; }

class HitRolls : public testing::TestWithParam<RollCase> {};

TEST_P(HitRolls, LandsAndDamagesAsDrawn) {
    const RollCase& c = GetParam();
    std::vector<std::string> log;
    GameValue tempDefence = GameValue::Number(c.tempDefence);
    GameValue bonus = GameValue::Number(c.bonus);
    platform::ScriptRandom(c.draws);
    const double damage = AttackRoll(c.blow, tempDefence, bonus,
                                     {c.playerTurn, c.level, [&](const std::string& l) { log.push_back(l); }});
    EXPECT_EQ(damage, c.damage);
    EXPECT_EQ(platform::ScriptedDrawsLeft(), 0u);
    EXPECT_EQ(platform::UnscriptedDraws(), 0u);
    EXPECT_EQ(log, c.critical ? std::vector<std::string>{"Critical Hit!"} : std::vector<std::string>{});
    if (damage > 0) {
        EXPECT_EQ(tempDefence.asNumber(), 0);
        EXPECT_EQ(bonus.asNumber(), 0);
    } else {
        EXPECT_EQ(tempDefence.asNumber(), c.tempDefence);
        EXPECT_EQ(bonus.asNumber(), c.bonus);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitRolls,
    testing::Values(
        // Bounds 9 and 21: raw 9 to 20, less defence 4 and armour 3.
        RollCase{"lowest", Even(), 0, 0, true, 1, {0.5, 0.9, 0.0}, 2, false},
        RollCase{"highest", Even(), 0, 0, true, 1, {0.5, 0.9, 0.999}, 13, false},
        RollCase{"miss", Even(), 3, 2, true, 1, {0.5001}, 0, false},
        // A critical hit raises the high bound by S only: 9 + Int(0.999 x 22).
        RollCase{"critical", Even(0, 0), 0, 0, true, 1, {0.1, 0.5, 0.999}, 30, true},
        RollCase{"critical low", Even(0, 0), 0, 0, true, 1, {0.1, 0.1, 0.0}, 9, true},
        // Bonus 2: high 25, low still 9; the temporary defence counts.
        RollCase{"bonus", Even(0, 0), 2, 3, true, 1, {0.2, 0.9, 0.999}, 21, false},
        RollCase{"temp defence", Even(0, 0), 2, 3, true, 1, {0.2, 0.9, 0.0}, 6, false},
        // Level 50 on the player's turn: both bounds up by Int(7.5).
        RollCase{"level bonus", Even(0, 0), 0, 0, true, 50, {0.2, 0.9, 0.0}, 16, false},
        RollCase{"enemy no level bonus", Even(0, 0), 0, 0, false, 50, {0.2, 0.9, 0.0}, 9, false},
        // Protection above the raw damage: a landed blow still does 1.
        RollCase{"floor of 1", {10, 10, 50, 50, 10, 5, 1, 1, 1, 1}, 0, 0, true, 1, {0.2, 0.9, 0.5}, 1, false},
        RollCase{"further protections", {10, 10, 0, 0, 10, 5, 1, 1, 1, 1}, 0, 0, true, 1, {0.2, 0.9, 0.0}, 5, false},
        // Speed 0 (or a sum of 0): the ratio is 0.01 for landing and critical.
        RollCase{"speed 0 lands", {0, 10, 0, 0, 10, 5}, 0, 0, true, 1, {0.01, 0.01, 0.0}, 9, true},
        RollCase{"speed 0 misses", {0, 10, 0, 0, 10, 5}, 0, 0, true, 1, {0.0101}, 0, false},
        RollCase{"sum 0", {0, 0, 0, 0, 10, 5}, 0, 0, true, 1, {0.02}, 0, false},
        // Negative agility: ratio above 1, every blow lands and is critical.
        RollCase{"ratio above 1", {10, -5, 0, 0, 10, 5}, 0, 0, true, 1, {0.999, 0.999, 0.0}, 9, true}),
    [](const testing::TestParamInfo<RollCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// Numbers too large for the arithmetic still give a number: the largest one,
// or 1 for a blow that lands against protection as large.
TEST(HitRollNumbers, HugeNumbersStillDealANumberOfAtLeastOne) {
    struct Case {
        BlowNumbers blow;
        double damage;
    };
    const Case cases[] = {
        {{10, 10, 0, 0, 1e308, 1e308}, kLargestNumber},
        {{10, 10, 1e308, 1e308, 1e308, 1e308, 1e308}, 1},
        {{10, 10, 0, 0, 5, 5, 1e308, 1e308}, 1},
    };
    for (const Case& c : cases) {
        GameValue tempDefence = GameValue::Number(0), bonus = GameValue::Number(0);
        platform::ScriptRandom({0.1, 0.9, 0.5});
        EXPECT_EQ(AttackRoll(c.blow, tempDefence, bonus, {true, 1, {}}), c.damage) << c.blow.strength;
    }
    platform::ClearRandomScript();
}

// Unscripted blows at one moment of the test clock, as a battle rolls them
// in quick succession: with the hit ratio 0.5 about half land and about
// half of those are critical, not all of them.
TEST(HitRollDice, BlowsRolledAtOneMomentLandAndCritIndependently) {
    platform::UseVirtualClock();
    platform::ClearRandomScript();
    int landed = 0, critical = 0;
    for (int i = 0; i < 400; ++i) {
        GameValue tempDefence = GameValue::Number(0), bonus = GameValue::Number(0);
        bool crit = false;
        if (AttackRoll(Even(0, 0), tempDefence, bonus, {true, 1, [&](const std::string&) { crit = true; }}) > 0)
            ++landed;
        critical += crit;
    }
    EXPECT_GT(landed, 150);
    EXPECT_LT(landed, 250);
    EXPECT_GT(critical, landed / 4);
    EXPECT_LT(critical, landed * 3 / 4);
}

}  // namespace
}  // namespace mv
