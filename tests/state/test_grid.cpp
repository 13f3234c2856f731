#include <gtest/gtest.h>

#include <string>

#include "state/grid.h"

namespace mv {
namespace {

TEST(Grid, EveryIndexOfTheRangeReadsEmptyAndHoldsAValue) {
    Grid<std::string, -3, 500> g;
    for (auto [x, y] : {std::pair{-3, -3}, {-1, -1}, {0, 0}, {500, 500}, {-3, 500}, {500, -3}}) {
        EXPECT_EQ(g.Get(x, y), "");
        ASSERT_NE(g.Cell(x, y), nullptr);
        EXPECT_TRUE(g.Set(x, y, "v"));
        EXPECT_EQ(g.Get(x, y), "v");
    }
}

TEST(Grid, OutOfRangeIsAFailureNotACrash) {
    Grid<std::string, 0, 500> g;
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {501, 0}, {0, 501}, {-1000, 9999}}) {
        EXPECT_FALSE(g.Set(x, y, "v"));
        EXPECT_FALSE(g.Clear(x, y));
        EXPECT_EQ(g.Cell(x, y), nullptr);
        EXPECT_EQ(g.Get(x, y), "");
    }
}

TEST(Grid, ClearRectEmptiesOnlyTheRectangleClippedToTheGrid) {
    Grid<int, -1, 500> g;
    for (int y = -1; y <= 3; ++y)
        for (int x = -1; x <= 3; ++x) g.Set(x, y, 7);
    g.ClearRect(0, 0, 1, 2);
    EXPECT_EQ(g.Get(0, 0), 0);
    EXPECT_EQ(g.Get(1, 2), 0);
    EXPECT_EQ(g.Get(2, 0), 7);
    EXPECT_EQ(g.Get(0, 3), 7);
    EXPECT_EQ(g.Get(-1, 0), 7);
    g.ClearRect(-100, -100, 1000, 1000);
    EXPECT_EQ(g.Get(3, 3), 0);
    EXPECT_EQ(g.Get(-1, -1), 0);
}

TEST(Grid, CopiesAreIndependent) {
    Grid<std::string, 0, 500> a;
    a.Set(4, 5, "npc");
    Grid<std::string, 0, 500> b = a;
    b.Set(4, 5, "other");
    EXPECT_EQ(a.Get(4, 5), "npc");
    EXPECT_EQ(b.Get(4, 5), "other");
}

}  // namespace
}  // namespace mv
