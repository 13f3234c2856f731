#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>

#include "world/view_window.h"

namespace mv {
namespace {

struct WindowCase {
    int px, py, mapWidth, mapHeight;
    ViewWindow expected;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << "player " << c.px << "," << c.py << " on " << c.mapWidth << " x " << c.mapHeight;
}

class ViewWindowTest : public testing::TestWithParam<WindowCase> {};

TEST_P(ViewWindowTest, FollowsThePlayerAndStopsAtTheEdges) {
    const WindowCase& c = GetParam();
    EXPECT_EQ(ViewWindowFor(c.px, c.py, c.mapWidth, c.mapHeight), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewWindowTest,
    testing::Values(
        // Mid-map: the player in view column 8 and row 9.
        WindowCase{20, 15, 40, 30, {12, 29, 6, 22}},
        // Near the top-left corner.
        WindowCase{3, 4, 40, 30, {0, 17, 0, 16}},
        // Near the bottom-right corner: the window ends on the last column and row.
        WindowCase{38, 29, 40, 30, {23, 40, 14, 30}},
        // Just where each clamp starts to hold.
        WindowCase{8, 9, 40, 30, {0, 17, 0, 16}},
        WindowCase{31, 22, 40, 30, {23, 40, 13, 29}},
        WindowCase{32, 23, 40, 30, {23, 40, 14, 30}},
        // A map smaller than the view: from 0 to the map's last column and row.
        WindowCase{5, 4, 10, 8, {0, 10, 0, 8}},
        // On the map's top row the window takes in the row above the map, for
        // the player's head; one row lower it does not.
        WindowCase{3, 0, 40, 30, {0, 17, -1, 15}},
        WindowCase{3, 1, 40, 30, {0, 17, 0, 16}},
        WindowCase{5, 0, 10, 6, {0, 10, -1, 6}},
        WindowCase{0, 0, 0, 0, {0, 0, -1, 0}}),
    [](const testing::TestParamInfo<WindowCase>& info) {
        const WindowCase& c = info.param;
        return "Player" + std::to_string(c.px) + "x" + std::to_string(c.py) + "On" + std::to_string(c.mapWidth) +
               "x" + std::to_string(c.mapHeight);
    });

TEST(CellOfTwipsTest, TakesTheWholePartOfTheCell) {
    EXPECT_EQ(CellOfTwips(725), 2);
    EXPECT_EQ(CellOfTwips(719.9), 1);
    EXPECT_EQ(CellOfTwips(-1), -1);
    // Damaged positions stay whole numbers without overflow.
    EXPECT_EQ(CellOfTwips(std::nan("")), 0);
    EXPECT_GT(CellOfTwips(1e300), 1000000);
    EXPECT_LT(CellOfTwips(-1e300), -1000000);
}

}  // namespace
}  // namespace mv
