#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/grid.h"
#include "state/text_grid.h"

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

// Rows given back by one grid are made again for the next: each reads empty
// there, whatever it held before.
TEST(Grid, ARowMadeAgainReadsEmpty) {
    for (int round = 0; round < 2; ++round) {
        Grid<int, 0, 500> numbers;
        Grid<std::string, 0, 500> texts;
        for (int y = 0; y < 50; ++y) {
            EXPECT_EQ(numbers.Get(y, y), 0);
            EXPECT_EQ(texts.Get(y, y), "");
            for (int x = 0; x <= 500; ++x) {
                numbers.Set(x, y, 9);
                texts.Set(x, y, std::string(40, 'x'));
            }
        }
        numbers.ClearRect(0, 0, 500, 9);
        texts.ClearAll();
        EXPECT_EQ(numbers.Get(3, 3), 0);
        numbers.Set(0, 60, 1);
        EXPECT_EQ(numbers.Get(1, 60), 0);
    }
}

// Texts that fit a slot, fill it, just overflow it and are long; bytes a
// slot could mistake for its own marks.
const std::vector<std::string> kTexts = {"1", "240|360", std::string("1176|11"), std::string("1176|117"),
                                         std::string("\xFF\xFF\0x", 4), std::string(300, '\xFF'),
                                         "Event\xA3" "1;2\xA3\xF4&Player Gold:>=:10"};

TEST(TextGrid, EveryIndexOfTheRangeHoldsShortAndLongTextsAlike) {
    TextGrid<-3, 500> g;
    for (auto [x, y] : {std::pair{-3, -3}, {-1, -1}, {0, 0}, {500, 500}, {-3, 500}, {500, -3}}) {
        EXPECT_EQ(g.Get(x, y), "");
        for (const std::string& text : kTexts) {
            EXPECT_TRUE(g.Set(x, y, text));
            EXPECT_EQ(g.Get(x, y), text);
        }
    }
    for (auto [x, y] : {std::pair{-4, 0}, {0, -4}, {501, 0}, {0, 501}}) {
        EXPECT_FALSE(g.Set(x, y, "v"));
        EXPECT_FALSE(g.Clear(x, y));
        EXPECT_EQ(g.Get(x, y), "");
    }
}

TEST(TextGrid, RewritingACellLeavesEveryOtherCellAndItsView) {
    TextGrid<0, 500> g;
    // Neighbours of every kind, then the middle cell goes through every
    // kind of text and back: the neighbours and views of them never change.
    g.Set(4, 5, "short");
    g.Set(6, 5, kTexts[5]);
    g.Set(3, 5, kTexts[3]);  // too long for a slot, short enough to sit inside its string
    const std::string_view shortView = g.Get(4, 5);
    const std::string_view longView = g.Get(6, 5);
    const std::string_view smallLongView = g.Get(3, 5);
    for (int round = 0; round < 3; ++round)
        for (const std::string& text : kTexts) {
            g.Set(5, 5, text);
            g.Set(7 + round, 9, text);  // new long texts while others are kept
            EXPECT_EQ(g.Get(5, 5), text);
            EXPECT_EQ(shortView, "short");
            EXPECT_EQ(longView, kTexts[5]);
            EXPECT_EQ(smallLongView, kTexts[3]);
        }
    g.Clear(5, 5);
    EXPECT_EQ(g.Get(5, 5), "");
    EXPECT_EQ(g.Get(6, 5), kTexts[5]);
}

TEST(TextGrid, ACellSetFromItsOwnTextOrAPartOfIt) {
    TextGrid<0, 500> g;
    for (const std::string& text : kTexts) {
        g.Set(1, 1, text);
        g.Set(1, 1, g.Get(1, 1));
        EXPECT_EQ(g.Get(1, 1), text);
        g.Set(1, 1, g.Get(1, 1).substr(1));
        EXPECT_EQ(g.Get(1, 1), text.substr(1));
    }
}

TEST(TextGrid, ClearingAndCopying) {
    TextGrid<-1, 500> g;
    for (int y = -1; y <= 3; ++y)
        for (int x = -1; x <= 3; ++x) g.Set(x, y, (x + y) % 2 ? kTexts[5] : kTexts[1]);
    TextGrid<-1, 500> copy = g;
    g.ClearRect(0, 0, 1, 2);
    EXPECT_EQ(g.Get(0, 0), "");
    EXPECT_EQ(g.Get(1, 2), "");
    EXPECT_EQ(g.Get(2, 0), kTexts[1]);
    EXPECT_EQ(g.Get(-1, 0), kTexts[5]);
    g.ClearRect(-100, -100, 1000, 1000);
    EXPECT_EQ(g.Get(3, 3), "");
    g.Set(3, 3, kTexts[6]);
    EXPECT_EQ(g.Get(3, 3), kTexts[6]);
    // The copy kept everything, and is its own.
    EXPECT_EQ(copy.Get(1, 2), kTexts[5]);
    EXPECT_EQ(copy.Get(0, 0), kTexts[1]);
    copy.Set(1, 2, "other");
    copy.ClearAll();
    EXPECT_EQ(copy.Get(1, 2), "");
    EXPECT_EQ(g.Get(3, 3), kTexts[6]);
}

}  // namespace
}  // namespace mv
