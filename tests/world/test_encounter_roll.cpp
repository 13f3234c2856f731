// The encounter roll: its thresholds, the level bounds of the table and the
// battle it starts.
#include <gtest/gtest.h>

#include "combat/battle_screen.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "state/game_state.h"
#include "tests/world/movement_fixture.h"
#include "world/encounter_roll.h"

namespace mv::test {
namespace {

// The cases bear out that a draw hits only when it is below rate / 100: at rate 25, 0.249 hits and
// 0.25 misses; at rate 99, 0.989 hits and 0.99 misses; rate 0 never hits.
TEST(EncounterRoll, TheRateIsTheNumberOfStepsInAHundred) {
    const struct {
        double rate;
        double r;
        bool hits;
    } cases[] = {
        {0, 0.0, false},    {0, 0.5, false},    {100, 0.999, true}, {99, 0.99, false}, {99, 0.989, true},
        {25, 0.24, true},   {25, 0.249, true},  {25, 0.25, false},  {1, 0.0, true},    {1, 0.01, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " draw " << c.r);
        EXPECT_EQ(EncounterDrawHits(c.rate, c.r), c.hits);
    }
    int battles = 0;
    // The hundred draws 0.00 to 0.99 hit at rate 7 only for 0.00 to 0.06, seven of them.
    for (int i = 0; i < 100; ++i) battles += EncounterDrawHits(7, i / 100.0) ? 1 : 0;
    EXPECT_EQ(battles, 7);
}

// An entry is name, lower bound and upper bound, joined by colons. A level fits inside both
// bounds, and any level fits once either bound is All, so "6:All" takes level 5. Entries missing a
// bound never fit, and the unreadable "x:y" takes level 0.
TEST(EncounterRoll, AllInEitherBoundFitsEveryLevel) {
    const struct {
        const char* entry;
        double level;
        bool fits;
    } cases[] = {
        {"Rat-Beast:1:3", 3, true},    {"Rat-Beast:1:3", 4, false},   {"Rat-Beast:2:3", 1, false},
        {"Rat-Beast:All:2", 1, true},  {"Rat-Beast:All:2", 5, true}, {"Rat-Beast:3:All", 50, true},
        {"Rat-Beast:6:All", 5, true}, {"Rat-Beast:All:All", 9, true}, {"Rat-Beast:x:y", 0, true},
        {"Rat-Beast:1", 1, false},     {"Rat-Beast", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry << " at level " << c.level);
        EXPECT_EQ(EncounterEntryFits(c.entry, c.level), c.fits);
    }
    // The table's pieces are split on "/", and the empty first piece and the "0" piece give no
    // key. At level 5, Rat-Beast (1 to 3) is left out, while Bat-Beast and Wolf-Beast fit through
    // their All bounds.
    EXPECT_EQ(FittingEnemyKeys("/Rat-Beast:1:3/Bat-Beast:All:2/0/Wolf-Beast:9:All", 5),
              (std::vector<std::string>{"Bat-Beast", "Wolf-Beast"}));
}

TEST(EncounterRoll, AMapWithoutATableNeverDraws) {
    // An empty table and "0" both count as no table. One scripted draw is still left afterwards,
    // so the roll returns before drawing even at rate 100.
    for (const char* table : {"", "0"}) {
        GameState g;
        g.Level.MapEnemyList = table;
        g.Level.EncounterRate = GameValue::Number(100);
        platform::ScriptRandom({0.0});
        EXPECT_FALSE(RollForEncounter(g));
        EXPECT_EQ(platform::ScriptedDrawsLeft(), 1u);
    }
    // Clears what remains of the script so later tests draw freely.
    platform::ClearRandomScript();
}

TEST(EncounterRoll, NoFittingEntryMeansNoBattleAtAnyRate) {
    GameState g;
    g.Level.MapEnemyList = "/Rat-Beast:1:3/Bat-Beast:4:4";
    // A rate given as the text "100" is read as a number. At level 5 neither entry fits, so no
    // battle starts even on draw 0; at level 2 Rat-Beast's 1 to 3 fits and the same draw starts
    // one.
    g.Level.EncounterRate = GameValue::Text("100");
    g.Player.PlayerLevel = GameValue::Number(5);
    platform::ScriptRandom({0.0});
    EXPECT_FALSE(RollForEncounter(g));
    g.Player.PlayerLevel = GameValue::Number(2);
    platform::ScriptRandom({0.0});
    EXPECT_TRUE(RollForEncounter(g));
    platform::ClearRandomScript();
}

class EncounterWindowTest : public MovementFixture {
protected:
    // A map on which every step starts a battle, the player on (2, 2).
    void PlayAmongEnemies() {
        MapFile map = SampleMap(20, 15);
        // A lower bound of 1 with an upper bound of All fits every level, and rate 100 makes every
        // draw below 1 hit.
        map.enemies = {LevelEnemyEntry{"Rat-Beast", "1", "All"}};
        map.encounterRate = "100";
        Play("\\maps\\a.mvm", map);
        Game().Player.PlayerLevel = GameValue::Number(1);
        Place(2, 2);
    }
};

TEST_F(EncounterWindowTest, ABattleStopsTheMapClocksUntilItEnds) {
    PlayAmongEnemies();
    ASSERT_TRUE(main_->NPCWander.Enabled());
    main_->show();

    platform::ScriptRandom({0.5});
    // The key press asks for a step. Draw 0.5 hits at rate 100, so a battle starts instead, and
    // the map's NPCWander and daynight timers stop.
    main_->Form_KeyDown(40, 0);
    EXPECT_TRUE(Game().Flags.InCombat);
    EXPECT_FALSE(main_->NPCWander.Enabled());
    EXPECT_FALSE(main_->daynight.Enabled());
    EXPECT_EQ(Game().Player.PlayerY.asNumber(), 2);  // the battle took the step's place

    // The battle window has the battle. Without an enemy list it is over at
    // once, and Space ends it as one the player survived.
    Game().Player.PlayerHP = GameValue::Number(10);
    BattleScreen::Get().Form_KeyDown(32, 0);
    EXPECT_FALSE(Game().Flags.InCombat);
    EXPECT_TRUE(main_->NPCWander.Enabled());
    EXPECT_TRUE(main_->daynight.Enabled());
    platform::ClearRandomScript();
}

TEST_F(EncounterWindowTest, ABattlePausesTheDayClockItDoesNotStartItsMinuteAgain) {
    PlayAmongEnemies();
    Game().Player.PlayerHP = GameValue::Number(10);
    main_->show();
    // Taken as a baseline, since entering the map sets DayTicks and this test does not fix that
    // value.
    const int minutes = Game().Clock.DayTicks;

    // 45 s of walking, a long battle, then 15 s more: one minute of map time.
    platform::AdvanceVirtualClock(45000);
    platform::ScriptRandom({0.5});
    main_->Form_KeyDown(40, 0);
    ASSERT_TRUE(Game().Flags.InCombat);
    // A hundred seconds of battle would pass a whole minute if the day clock were running;
    // DayTicks must not move.
    platform::AdvanceVirtualClock(100000);
    EXPECT_EQ(Game().Clock.DayTicks, minutes);
    BattleScreen::Get().Form_KeyDown(32, 0);
    ASSERT_FALSE(Game().Flags.InCombat);
    // If the battle had restarted the minute, 60 s would be needed after it. Paused, only the 15 s
    // left over from the 45 s before it remain, so 14999 ms changes nothing and 1 ms more adds one
    // minute.
    platform::AdvanceVirtualClock(14999);
    EXPECT_EQ(Game().Clock.DayTicks, minutes);
    platform::AdvanceVirtualClock(1);
    EXPECT_EQ(Game().Clock.DayTicks, minutes + 1);
    platform::ClearRandomScript();
}

}  // namespace
}  // namespace mv::test
