#include "platform/system/random.h"

#include <gtest/gtest.h>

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
    Randomize();  // re-seeding does not disturb the script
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

TEST_F(RandomTest, ReseedingFromTheVirtualClockRepeatsAtTheSameTime) {
    Randomize();
    const double a = Rnd(), b = Rnd();
    Randomize();
    EXPECT_EQ(Rnd(), a);
    EXPECT_EQ(Rnd(), b);
    AdvanceVirtualClock(1);
    Randomize();
    EXPECT_NE(Rnd(), a);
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
