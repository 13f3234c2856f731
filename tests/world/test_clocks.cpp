/*
 * Covers the walk animation's step rule, the window's walk tick and day clock as driven by the
 * virtual clock, and the day and night step applied to values events may leave as text. The walk
 * tick holds still while a blocker is open or a battle runs, but the day clock keeps counting
 * through an open message.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/system/clock.h"
#include "state/game_state.h"
#include "tests/world/world_view_fixture.h"
#include "world/day_night.h"
#include "world/walk_animation.h"

namespace mv::test {
namespace {

// A start direction and column, and the direction and column AdvanceWalkAnimation must leave after
// one step.
struct StepCase {
    std::string direction;
    int column;
    std::string nextDirection;
    int nextColumn;
};

// Lets gtest name a failing case by its start state only.
void PrintTo(const StepCase& c, std::ostream* os) { *os << "\"" << c.direction << "\" " << c.column; }

class WalkAnimationStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(WalkAnimationStepTest, TurnsAtTheEnds) {
    WorldClock clock;
    clock.AnimDirection = GetParam().direction;
    clock.AnimColumn = GetParam().column;
    AdvanceWalkAnimation(clock);
    EXPECT_EQ(clock.AnimDirection, GetParam().nextDirection);
    EXPECT_EQ(clock.AnimColumn, GetParam().nextColumn);
}

// The cases trace a bounce: "U" counts up 0, 1, 2, and at 2 turns to "B" and goes to 1; "B" counts
// down and at 0 turns to "U" and goes to 1.
INSTANTIATE_TEST_SUITE_P(Cases, WalkAnimationStepTest,
                         testing::Values(StepCase{"U", 0, "U", 1}, StepCase{"U", 1, "U", 2},
                                         StepCase{"U", 2, "B", 1}, StepCase{"B", 2, "B", 1},
                                         StepCase{"B", 0, "U", 1},
                                         // Any other direction counts back.
                                         StepCase{"", 1, "", 0}, StepCase{"x", 0, "U", 1},
                                         // A damaged column is brought back into 0 to 2 first.
                                         StepCase{"U", 9, "B", 1}, StepCase{"B", -4, "U", 1}),
                         [](const testing::TestParamInfo<StepCase>& info) {
                             // Test names may hold only letters, digits and underscores, so an
                             // empty direction prints as None and a negative column as Minus, e.g.
                             // {"B", -4} is named FromBMinus4.
                             const int c = info.param.column;
                             return "From" + (info.param.direction.empty() ? std::string("None") : info.param.direction) +
                                    (c < 0 ? "Minus" + std::to_string(-c) : std::to_string(c));
                         });

class ClockTimersTest : public WorldViewFixture {
protected:
    void SetUp() override {
        WorldViewFixture::SetUp();
        SetSlot(0, SolidSheet(50));
        AddNpc(18, 15, 0, "1", "1");  // animated: shows the shared column
    }
    // Reads the centre of the 24-pixel cell 6 across and 9 down and takes 100 from its blue. The
    // tests rely on the animated NPC's frame showing its column that way, so column 2 reads as
    // blue 102.
    int ShownColumn() const { return platform::BlueOf(Shown(24 * 6 + 12, 24 * 9 + 12)) - 100; }
};

TEST_F(ClockTimersTest, TheWalkTickCyclesTheColumnAndRedraws) {
    main_->AniTimer.SetEnabled(true);
    // Each 200 ms of virtual time is one walk tick, so eight ticks from column 0 bounce 1, 2, 1, 0
    // twice over.
    const int expected[] = {1, 2, 1, 0, 1, 2, 1, 0};
    for (int column : expected) {
        platform::AdvanceVirtualClock(200);
        EXPECT_EQ(Game().Clock.AnimColumn, column);
        EXPECT_EQ(ShownColumn(), column);
    }
}

TEST_F(ClockTimersTest, TheWalkTickStandsStillWhileBlocked) {
    main_->AniTimer.SetEnabled(true);
    platform::AdvanceVirtualClock(200);
    ASSERT_EQ(ShownColumn(), 1);
    // The first pass opens a Message blocker. The second closes it but sets InCombat. Either way
    // 600 ms, three ticks' worth, leave the column and the drawing at 1.
    for (int blocked = 0; blocked < 2; ++blocked) {
        blocked == 0 ? Game().Flags.Block.Open(Blocker::Message) : Game().Flags.Block.Close(Blocker::Message);
        Game().Flags.InCombat = blocked == 1;
        platform::AdvanceVirtualClock(600);
        EXPECT_EQ(Game().Clock.AnimColumn, 1);
        EXPECT_EQ(ShownColumn(), 1);
    }
    Game().Flags.InCombat = false;
    platform::AdvanceVirtualClock(200);
    EXPECT_EQ(ShownColumn(), 2);
}

// Ten minutes keep the day. The eleventh turns it to night and resets DayTicks to 0. Eleven more
// bring dawn, and only dawn adds to dayspassed.
TEST_F(ClockTimersTest, HalfADayIsElevenMinutesAndEachDawnCountsADay) {
    PlayerState& p = Game().Player;
    p.dayn = GameValue::Truth(true);
    p.dayspassed = GameValue::Number(0);
    // The clock counts whatever is open.
    Game().Flags.Block.Open(Blocker::Message);
    // A waiting message as well as an open blocker, to show the day clock runs through both,
    // unlike the walk tick.
    Game().Message.MessageWaiting = true;
    main_->daynight.SetEnabled(true);

    platform::AdvanceVirtualClock(10 * 60000);
    EXPECT_TRUE(p.dayn.asTruth());
    EXPECT_EQ(Game().Clock.DayTicks, 10);
    platform::AdvanceVirtualClock(60000);
    EXPECT_FALSE(p.dayn.asTruth());
    EXPECT_EQ(p.dayspassed.asNumber(), 0);
    EXPECT_EQ(Game().Clock.DayTicks, 0);
    platform::AdvanceVirtualClock(10 * 60000);
    EXPECT_FALSE(p.dayn.asTruth());
    platform::AdvanceVirtualClock(60000);
    EXPECT_TRUE(p.dayn.asTruth());
    EXPECT_EQ(p.dayspassed.asNumber(), 1);
}

TEST(DayNightTest, ReadsDayAndDaysAsEventsLeaveThem) {
    // A Change Variable action may leave "&Day" as the text "False" and the
    // days as a text.
    WorldClock clock;
    // With DayTicks at 10, one step ends the half day. The text "False" is read as night, so the
    // step brings dawn: day becomes the truth true and the text "4" becomes the number 5.
    clock.DayTicks = 10;
    PlayerState p;
    p.dayn = GameValue::Text("False");
    p.dayspassed = GameValue::Text("4");
    AdvanceDayNight(clock, p);
    EXPECT_EQ(p.dayn, GameValue::Truth(true));
    EXPECT_EQ(p.dayspassed, GameValue::Number(5));
    EXPECT_EQ(clock.DayTicks, 0);
}

}  // namespace
}  // namespace mv::test
