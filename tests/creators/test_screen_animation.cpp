// The page switch: step counts, final widths and the window staying centred.
#include <gtest/gtest.h>

#include "creators/screen_animation.h"

namespace mv::test {
namespace {

// Each case starts one page switch from a frame width, counts the steps until StepScreen stops,
// and then checks where FinishScreen leaves the widths.
TEST(OpenScreensSteps, StepCountsAndFinalWidths) {
    struct Case {
        const char* screen;
        int fromFrame;
        int steps;
        int lastFrame;  // the frame width after the last step
        int finalWindow;
        int finalFrame;
    };
    const Case cases[] = {
        {"Spell", 1935, 23, 5845, 5805, 5775},   {"Unspell", 5775, 23, 1865, 1965, 1935},
        {"Equip", 2565, 21, 6135, 6165, 6135},   {"Unequip", 6135, 22, 2395, 2535, 2565},
        {"Item", 2535, 20, 5935, 5805, 5775},    {"UnItem", 5775, 20, 2375, 2535, 2535},
        {"NPC", 3015, 19, 6245, 6135, 6105},     {"UnNPC", 6105, 19, 2875, 3015, 3015},
        {"Spell", 5775, 1, 5945, 5805, 5775},    {"Equip", 6135, 0, 6135, 6165, 6135},
    };
    for (const Case& c : cases) {
        const auto plan = PlanScreen(c.screen);
        ASSERT_TRUE(plan) << c.screen;
        // With zero steps, as in the last Equip case, the frame keeps 6135 and the left edge stays
        // 1000: the second field is the frame width and the third the left edge, and the window
        // starts 30 wider than the frame.
        ScreenGeometry g{c.fromFrame + 30, c.fromFrame, 1000};
        int steps = 0;
        while (StepScreen(*plan, g)) ++steps;
        EXPECT_EQ(steps, c.steps) << c.screen;
        EXPECT_EQ(g.frameWidth, c.lastFrame) << c.screen;
        // Each step changes the frame by 170 and moves the left edge by 85, half of that, to keep
        // the window centred. Spell reaches 1935 + 23 × 170 = 5845 with the left edge at 1000 − 85
        // × 23 = −955, and Unspell reaches 5775 − 3910 = 1865 with it at 2955.
        EXPECT_EQ(g.windowLeft, 1000 - (plan->widen ? 85 : -85) * steps) << c.screen;
        FinishScreen(*plan, g);
        // FinishScreen sets fixed widths whatever the steps reached: one Spell step from 5775
        // overshoots to 5945, and the finish brings the frame back to 5775.
        EXPECT_EQ(g.windowWidth, c.finalWindow) << c.screen;
        EXPECT_EQ(g.frameWidth, c.finalFrame) << c.screen;
    }
}

TEST(OpenScreensSteps, OnlyTheExactNamesArePages) {
    // Matching is exact and case-sensitive: lower case, capitals, a plural and the empty name each
    // give no plan.
    for (const char* other : {"item", "", "Items", "SPELL"}) EXPECT_FALSE(PlanScreen(other)) << other;
}

}  // namespace
}  // namespace mv::test
