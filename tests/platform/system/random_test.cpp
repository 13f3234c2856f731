#include "platform/system/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/system/clock.h"

namespace mv::platform {
namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseVirtualClock();
        ClearRandomScript();
    }
    void TearDown() override { ClearRandomScript(); }
};

TEST_F(RandomTest, ScriptedDrawsComeFirstThenTheGenerator) {
    ScriptRandom({0.3, 0.6, 0.99});
    Randomize();  // seeding does not disturb the script
    EXPECT_EQ(Rnd(), 0.3);
    EXPECT_EQ(Rnd(), 0.6);
    EXPECT_EQ(ScriptedDrawsLeft(), 1u);
    EXPECT_EQ(Rnd(), 0.99);
    EXPECT_EQ(UnscriptedDraws(), 0u);
    const double fallback = Rnd();
    EXPECT_GE(fallback, 0.0);
    EXPECT_LT(fallback, 1.0);
    EXPECT_EQ(UnscriptedDraws(), 1u);
}

// Every roll calls Randomize before its draw; at one moment of the clock
// the draws must still go on, not start the same sequence again.
TEST_F(RandomTest, RollsAtTheSameMomentDoNotRepeatEachOther) {
    std::vector<double> draws;
    for (int i = 0; i < 50; ++i) {
        Randomize();
        draws.push_back(Rnd());
    }
    AdvanceVirtualClock(1);
    Randomize();
    draws.push_back(Rnd());
    std::sort(draws.begin(), draws.end());
    EXPECT_EQ(std::adjacent_find(draws.begin(), draws.end()), draws.end());
}

TEST_F(RandomTest, DrawsStayInTheHalfOpenUnitRange) {
    Randomize();
    double lowest = 1, highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const double r = Rnd();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_LT(lowest, 0.01);
    EXPECT_GT(highest, 0.99);
}

}  // namespace
}  // namespace mv::platform
