// The numbers of the player's panels, the equipment bonuses and the
// level-up and death rules.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "player/equipment_bonus.h"
#include "player/level_checks.h"
#include "player/stats_panel.h"
#include "state/game_state.h"

namespace mv {
namespace {

// Wraps a plain number as a GameValue so the case tables below stay short.
GameValue N(double n) { return GameValue::Number(n); }

struct HitCase {
    double weapon, strength, level;
    const char* range;
};

TEST(StatsPanelRules, HitRangeRoundsBothEndsHalvesAwayFromZero) {
    // Each range runs from base minus spread to base plus spread, both ends rounded with halves
    // away from zero: base 15 and spread 10.65 give 4.35 → 4 and 25.65 → 26, and base 11 and
    // spread 2.11 give 8.89 → 9 and 13.11 → 13. The low end is not held at zero, so -1 is
    // expected.
    const HitCase cases[] = {
        {10, 5, 1, "4 To 26"},     // base 15, spread 10.65
        {1, 10, 1, "9 To 13"},     // base 11, spread 2.11
        {40, 10, 20, "-1 To 101"},  // a strong weapon at a high level: shown as it comes out
        {0, 0, 1, "0 To 0"},
    };
    for (const HitCase& c : cases) {
        // A fresh PlayerState for each case, so only the three fields set here differ from the
        // defaults.
        PlayerState p;
        p.Weapon.Power = N(c.weapon);
        p.PlayerStrength = N(c.strength);
        p.PlayerLevel = N(c.level);
        // The streamed inputs name the failing case, which the expected text alone would not.
        EXPECT_EQ(HitRange(p), c.range) << c.weapon << " " << c.strength << " " << c.level;
    }
}

TEST(StatsPanelRules, PanelTextsTipsAndMastery) {
    PlayerState p;
    p.PlayerName = GameValue::Text("Ayla");
    p.PlayerLevel = N(3);
    p.PlayerHP = N(10);
    p.PlayerMaxHP = N(30);
    p.PlayerDefence = N(2.5);
    // The third and fourth fields are the current and maximum durability, which the boots show in
    // their row as 40/50.
    p.Weapon = {GameValue::Text("Fists"), N(1), N(99), N(99), {}, ""};
    p.Armour = {GameValue::Text("Light Clothes"), N(1), N(99), N(99), {}, ""};
    p.Shield = {GameValue::Text("None"), N(0), N(0), N(0), {}, ""};
    p.Boots = {GameValue::Text("Boots"), GameValue::Text("1"), N(40), N(50), {}, ""};
    const StatsPanelTexts t = StatsPanelOf(p);
    EXPECT_EQ(t.values[0], "Ayla");
    EXPECT_EQ(t.values[9], "10 / 30");
    // A named weapon's tooltip joins its name, "Damage:" and its power; armour uses "Protection:"
    // in the same way.
    EXPECT_EQ(t.values[4], "Fists");
    EXPECT_EQ(t.toolTips[4], "Fists Damage: 1");
    EXPECT_EQ(t.toolTips[5], "Light Clothes Protection: 1");
    // A slot named "None" still shows its name, but with an empty tooltip.
    EXPECT_EQ(t.values[6], "None");
    EXPECT_EQ(t.toolTips[6], "");
    EXPECT_EQ(t.values[21], "40/50");  // the boots' durability row
    EXPECT_EQ(t.values[15], "5");      // 2.5 + 1 + 1 + 0 = 4.5, halves away from zero
    // The mastery row prints the mastery with two decimals and a percent sign; here mastery and
    // level are both 3.
    EXPECT_EQ(t.values[23], "3.00 %");
    EXPECT_DOUBLE_EQ(t.combatMastery, 3);
    EXPECT_EQ(t.values[28], "0");  // no day has passed yet
    // The panel is rebuilt after the change, since StatsPanelOf returns texts and does not follow
    // later edits.
    p.dayspassed = N(2);
    EXPECT_EQ(StatsPanelOf(p).values[28], "2");
}

struct BarCase {
    const char* what;
    double hp, maxHP, sp, maxSP, exp, level;
    int hpBar, spBar, expBar;
};

TEST(StatsPanelRules, BarsScaleToTheirMaximumAndStayInsideTheBox) {
    // A full bar is 2880 wide and bars scale linearly: 10 of 30 HP gives 960, 5 of 10 SP gives
    // 1440, and at level 1 an ExpToNextLevel of 500 gives 1440 and 1000 a full bar. Values above
    // the maximum give 2880 and negatives 0. An SP maximum of 0 is scaled as 1, so 0.5 gives 1440,
    // while an HP maximum of 0, a negative SP maximum or level 0 give empty bars.
    const BarCase cases[] = {
        {"full and third", 30, 30, 0, 0, 1000, 1, 2880, 0, 2880},
        {"third and half", 10, 30, 5, 10, 500, 1, 960, 1440, 1440},
        {"no skill points at all count as a full scale", 1, 1, 0.5, 0, 0, 2, 2880, 1440, 0},
        {"above the maximum is a full bar", 40, 30, 20, 10, 5000, 1, 2880, 2880, 2880},
        {"below zero is an empty bar", -5, 30, -1, 10, -150, 1, 0, 0, 0},
        {"zero maximum and level are empty bars", 5, 0, 3, -4, 100, 0, 0, 0, 0},
    };
    for (const BarCase& c : cases) {
        PlayerState p;
        p.PlayerHP = N(c.hp);
        p.PlayerMaxHP = N(c.maxHP);
        p.PlayerSP = N(c.sp);
        p.PlayerMaxSP = N(c.maxSP);
        p.ExpToNextLevel = N(c.exp);
        p.PlayerLevel = N(c.level);
        const SideBars bars = SideBarWidths(p);
        EXPECT_EQ(bars.hp, c.hpBar) << c.what;
        EXPECT_EQ(bars.sp, c.spBar) << c.what;
        EXPECT_EQ(bars.exp, c.expBar) << c.what;
    }
}

TEST(StatsPanelRules, ListLinesOfTheCarriedGoods) {
    // Item records begin with "/" and their fields are split by a separator byte; each line is the
    // first field with the second in parentheses, so a count of 0 is still listed as "Key(0)".
    const std::string items = "/Potion\xD6" "3\xD6\xD6\xD6" "1\xD6" "1//Key\xD6" "0\xD6\xD6\xD6" "0\xD6" "0";
    EXPECT_EQ(CarriedItemLines(items), (std::vector<std::string>{"Potion(3)", "Key(0)"}));
    // Equipment records begin with "*"; each line is the second field, a dash, the first field,
    // then the fourth field and the number after "#" as current/maximum durability, "Short
    // Sword-Sword (18/20)". The Fireball record between them yields no line.
    const std::string equipment = "*Sword:Short Sword:5:18/|a:0:1/#20^1*Fireball:3:1:Dam:4^2*Shield:Buckler:2:9//#9^1";
    EXPECT_EQ(CarriedEquipmentLines(equipment),
              (std::vector<std::string>{"Short Sword-Sword (18/20)", "Buckler-Shield (9/9)"}));
    // A skill line is the skill's name, a dash and its fourth field: "Fireball-Dam".
    EXPECT_EQ(LearnedSkillLines("/Fireball:3:1:Dam:4//Mend:2:1:HP:5"),
              (std::vector<std::string>{"Fireball-Dam", "Mend-HP"}));
}

struct BonusCase {
    const char* list;
    double strength, defence, agility, speed;  // after applying to 10 each
    // The stats the call reports as changed, in the order the list names them.
    std::vector<BonusStat> touched;
};

TEST(EquipmentBonus, EachKindMovesItsStatAndTakingBackRestoresIt) {
    using S = BonusStat;
    // Entries are "|name:kind:amount". Kinds 0 to 7 form pairs on one stat each, the first adding
    // and the second subtracting: 0 and 2 strength, 1 and 3 defence, 4 and 6 agility, 5 and 7
    // speed. Kind 8, an empty kind or a non-numeric kind touch nothing, and neither does an empty
    // list.
    const BonusCase cases[] = {
        {"|Might:0:5", 15, 10, 10, 10, {S::Strength}},
        {"|Guard:1:3", 10, 13, 10, 10, {S::Defence}},
        {"|Weak:2:4", 6, 10, 10, 10, {S::Strength}},
        {"|Frail:3:2", 10, 8, 10, 10, {S::Defence}},
        {"|Nimble:4:1", 10, 10, 11, 10, {S::Agility}},
        {"|Swift:5:2", 10, 10, 10, 12, {S::Speed}},
        {"|Clumsy:6:2", 10, 10, 8, 10, {S::Agility}},
        {"|Slow:7:3", 10, 10, 10, 7, {S::Speed}},
        {"|Might:0:5|Clumsy:6:2", 15, 10, 8, 10, {S::Strength, S::Agility}},
        {"|Odd:8:5||Blank::5|Word:x:1", 10, 10, 10, 10, {}},
        {"", 10, 10, 10, 10, {}},
    };
    for (const BonusCase& c : cases) {
        PlayerState p;
        p.PlayerStrength = p.PlayerDefence = p.PlayerAgility = p.PlayerSpeed = N(10);
        // Passing false wears the list and returns what it touched; the later call with true takes
        // the same list back.
        EXPECT_EQ(ApplyEquipBonus(p, c.list, false), c.touched) << c.list;
        EXPECT_EQ(p.PlayerStrength.asNumber(), c.strength) << c.list;
        EXPECT_EQ(p.PlayerDefence.asNumber(), c.defence) << c.list;
        EXPECT_EQ(p.PlayerAgility.asNumber(), c.agility) << c.list;
        EXPECT_EQ(p.PlayerSpeed.asNumber(), c.speed) << c.list;
        ApplyEquipBonus(p, c.list, true);
        // All four stats, including those the list never named, must be back at exactly 10.
        for (const GameValue* stat : {&p.PlayerStrength, &p.PlayerDefence, &p.PlayerAgility, &p.PlayerSpeed})
            EXPECT_EQ(stat->asNumber(), 10) << c.list;
    }
}

TEST(EquipmentBonus, EverySlotsListIsWornOnceAndTakenBack) {
    PlayerState p;
    p.PlayerStrength = N(0);
    int amount = 1;  // 1, 2, 4, ...: the sum tells which lists acted and how often
    for (EquipSlot* slot : {&p.Weapon, &p.Armour, &p.Shield, &p.Helmet, &p.Boots, &p.Gloves}) {
        slot->Bonuses = "|b:0:" + std::to_string(amount);
        amount *= 2;
    }
    // Each of the six slots must be visited exactly once: 1 + 2 + 4 + 8 + 16 + 32 = 63, and a
    // skipped or repeated slot would give another sum.
    for (const EquipSlot* slot : SlotsInBonusOrder(p)) ApplyEquipBonus(p, slot->Bonuses, false);
    EXPECT_EQ(p.PlayerStrength.asNumber(), 63);
    // Taking back in the same slot order brings strength to 0 again.
    for (const EquipSlot* slot : SlotsInBonusOrder(p)) ApplyEquipBonus(p, slot->Bonuses, true);
    EXPECT_EQ(p.PlayerStrength.asNumber(), 0);
}

TEST(EquipmentBonus, DecimalBonusesPutOnAndTakenBackGiveEveryStatBackExactly) {
    // The equipment creator takes amounts such as "1.5"; whatever lists the
    // six pieces hold, wearing them and taking them back, again and again,
    // leaves every stat exactly as it was.
    std::mt19937 draws(2601);
    std::uniform_int_distribution<int> kind(0, 7), hundredths(1, 999), count(0, 3), base(1, 60);
    for (int round = 0; round < 300; ++round) {
        PlayerState p;
        for (GameValue* stat : {&p.PlayerStrength, &p.PlayerDefence, &p.PlayerAgility, &p.PlayerSpeed})
            *stat = N(base(draws) + (round % 3 == 0 ? 0.5 : 0));
        for (EquipSlot* slot : {&p.Weapon, &p.Armour, &p.Shield, &p.Helmet, &p.Boots, &p.Gloves}) {
            slot->Bonuses.clear();
            for (int n = count(draws); n > 0; --n) {
                const int amount = hundredths(draws);
                // The amount is written with two decimals from its hundredths: 7 gives "0.07" and
                // 523 gives "5.23".
                slot->Bonuses += "|b:" + std::to_string(kind(draws)) + ":" + std::to_string(amount / 100) + "." +
                                 std::to_string(amount % 100 / 10) + std::to_string(amount % 10);
            }
        }
        // The copy is compared only after five full wear-and-remove cycles, so any drift would
        // have time to build up.
        const PlayerState before = p;
        for (int cycle = 0; cycle < 5; ++cycle) {
            for (const EquipSlot* slot : SlotsInBonusOrder(p)) ApplyEquipBonus(p, slot->Bonuses, false);
            for (const EquipSlot* slot : SlotsInBonusOrder(p)) ApplyEquipBonus(p, slot->Bonuses, true);
        }
        // ASSERT stops the loop at the first round that differs, and the streamed round number
        // names it.
        ASSERT_EQ(p.PlayerStrength, before.PlayerStrength) << round;
        ASSERT_EQ(p.PlayerDefence, before.PlayerDefence) << round;
        ASSERT_EQ(p.PlayerAgility, before.PlayerAgility) << round;
        ASSERT_EQ(p.PlayerSpeed, before.PlayerSpeed) << round;
    }
    PlayerState p;
    p.PlayerStrength = N(5);
    // Two decimal bonuses on one stat: 5 + 1.5 + 2.2 must equal the value 8.7, and taking both
    // back must give exactly 5.
    ApplyEquipBonus(p, "|a:0:1.5|b:0:2.2", false);
    EXPECT_EQ(p.PlayerStrength, N(8.7));
    ApplyEquipBonus(p, "|a:0:1.5|b:0:2.2", true);
    EXPECT_EQ(p.PlayerStrength, N(5));
}

struct LevelCase {
    double level, toNext;
    bool pending;
    LevelCheck outcome;
    double levelAfter, toNextAfter;
};

TEST(LevelChecks, OneLevelPerCallWithTheSurplusCarriedOver) {
    // A level is due when ExpToNextLevel is at or below 0 and no level-up is pending. A raise adds
    // one level and adds 1000 times the new level, so the surplus carries: -150 + 2000 = 1850, and
    // -2500 + 2000 = -500, which is still due and raises on the next call to -500 + 3000 = 2500. A
    // pending level-up makes the call wait and change nothing; 1 to go is not due.
    const LevelCase cases[] = {
        {1, 0, false, LevelCheck::Raised, 2, 2000},
        {1, -150, false, LevelCheck::Raised, 2, 1850},
        {1, -2500, false, LevelCheck::Raised, 2, -500},
        {2, -500, false, LevelCheck::Raised, 3, 2500},
        {1, 0, true, LevelCheck::Waiting, 1, 0},
        {1, -40, true, LevelCheck::Waiting, 1, -40},
        {1, 1, false, LevelCheck::NotDue, 1, 1},
    };
    for (const LevelCase& c : cases) {
        GameState g;
        g.Player.PlayerLevel = N(c.level);
        g.Player.ExpToNextLevel = N(c.toNext);
        g.Flags.LevelUpPending = c.pending;
        const LevelCheckResult r = RaiseLevelWhenDue(g);
        EXPECT_EQ(r.outcome, c.outcome) << c.level << " " << c.toNext;
        EXPECT_EQ(g.Player.PlayerLevel.asNumber(), c.levelAfter) << c.level << " " << c.toNext;
        EXPECT_EQ(g.Player.ExpToNextLevel.asNumber(), c.toNextAfter) << c.level << " " << c.toNext;
        // A raise sets the pending flag; otherwise the flag keeps the value the case gave it.
        EXPECT_EQ(g.Flags.LevelUpPending, c.pending || c.outcome == LevelCheck::Raised);
        if (c.outcome == LevelCheck::Raised) {
            // The notice names the level just reached.
            EXPECT_EQ(r.notice, "You gained a level! You are now at level " + std::to_string(int(c.levelAfter)) + "!");
        }
    }
}

TEST(LevelChecks, DeathBelowOneHitPointCostsGoldAndProgress) {
    // Death means fewer than 1 hit point: 1 lives, while 0 and -5 die.
    for (double hp : {1.0, 0.0, -5.0}) {
        PlayerState p;
        p.PlayerHP = N(hp);
        EXPECT_EQ(PlayerHasDied(p), hp < 1) << hp;
    }
    PlayerState p;
    p.PlayerHP = N(-5);
    p.PlayerMaxHP = N(30);
    p.PlayerSP = N(1);
    p.PlayerMaxSP = N(12);
    p.PlayerGold = N(70);
    p.PlayerLevel = N(3);
    p.ExpToNextLevel = N(120);
    p.PlayerExperience = N(4000);
    // Dying refills HP and SP to their maxima and empties the gold; ExpToNextLevel becomes 3000
    // instead of the 120 left, while level and experience stay as they were.
    ApplyDeath(p);
    EXPECT_EQ(p.PlayerHP, N(30));
    EXPECT_EQ(p.PlayerSP, N(12));
    EXPECT_EQ(p.PlayerGold, N(0));
    EXPECT_EQ(p.ExpToNextLevel, N(3000));
    EXPECT_EQ(p.PlayerLevel, N(3));
    EXPECT_EQ(p.PlayerExperience, N(4000));
}

}  // namespace
}  // namespace mv
