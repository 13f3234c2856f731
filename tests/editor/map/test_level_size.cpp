// The size rules: limits and refusals, the cells a growth fills, the scroll
// bars' ranges.
#include <gtest/gtest.h>

#include "editor/map/level_size.h"
#include "tests/editor/map/editor_folder.h"

namespace mv::test {
namespace {

// Each case runs in the EditorFolder fixture, whose NewState builds the level state that the size
// rules act on.
class LevelSize : public EditorFolder {};

// Widths from 18 to 200 and heights from 17 to 200 pass. Anything else is refused, including
// negative, fractional, empty or non-numeric text. When both values are bad the width is named, as
// {"17", "999"} shows.
TEST_F(LevelSize, LimitsAndRefusals) {
    struct Case {
        const char* w;
        const char* h;
        SizeCheck expected;
    };
    const Case cases[] = {
        {"18", "17", SizeCheck::Accepted},     {"200", "200", SizeCheck::Accepted},
        {"17", "17", SizeCheck::WidthRefused}, {"201", "20", SizeCheck::WidthRefused},
        {"20", "201", SizeCheck::HeightRefused}, {"18", "16", SizeCheck::HeightRefused},
        {"-20", "20", SizeCheck::WidthRefused}, {"abc", "20", SizeCheck::WidthRefused},
        {"", "20", SizeCheck::WidthRefused},   {"17.5", "20", SizeCheck::WidthRefused},
        {"20", "18.5", SizeCheck::HeightRefused}, {"17", "999", SizeCheck::WidthRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.w) + " x " + c.h);
        EXPECT_EQ(CheckLevelSize(c.w, c.h), c.expected);
    }
}

TEST_F(LevelSize, GrowthFillsNewCellsAndTheOldHiddenEdgeShrinkKeepsThem) {
    MapEditState s = NewState();
    // Fills columns 0 to 18 and rows 0 to 17 of the stored grid, one past the played width and
    // height, so the growth has stored cells to overwrite.
    for (int y = 0; y <= 17; ++y)
        for (int x = 0; x <= 18; ++x) s.level.LevelTiles.Set(x, y, "48|48");
    s.level.Passability.Set(18, 3, "2");

    ResizeLevel(s, "20", "20");
    EXPECT_TRUE(s.LChanged);
    EXPECT_EQ(s.level.LevelWidth, GameValue::Text("20"));
    EXPECT_EQ(s.level.LevelTiles.Get(17, 16), "48|48");  // a shown cell stays
    // Growing to 20 x 20 resets the old hidden column 18 and row 17 as well as the new cells up to
    // index 20. Each gets tile "0|0" and passability "1", so (18, 3) loses the "2" set above.
    for (auto [x, y] : {std::pair{18, 3}, {20, 20}, {19, 0}, {0, 17}, {5, 20}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_EQ(s.level.LevelTiles.Get(x, y), "0|0");
        EXPECT_EQ(s.level.Passability.Get(x, y), "1");
    }

    s.level.LevelTiles.Set(19, 19, "48|48");
    // Shrinking changes only the size, so (19, 19) keeps its tile until the next growth back over
    // it resets it.
    ResizeLevel(s, "18", "17");
    EXPECT_EQ(s.level.LevelTiles.Get(19, 19), "48|48");  // shrinking clears nothing
    ResizeLevel(s, "20", "20");
    EXPECT_EQ(s.level.LevelTiles.Get(19, 19), "0|0");  // growing again resets it
}

TEST_F(LevelSize, AStartTheNewSizeLeavesOutsideTheLevelIsTakenAway) {
    // The game plays columns 0 to W - 1 and rows 0 to H - 1; the map file's
    // last stored column and row are not the level's.
    struct Case {
        int x, y;
        bool kept;
    };
    const Case cases[] = {
        {17, 16, true}, {0, 0, true}, {25, 3, false}, {3, 20, false}, {18, 3, false}, {3, 17, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        MapEditState s = NewState();
        // Growing first lets a start sit at (25, 3) or (3, 20), beyond the 18 x 17 size that the
        // second resize brings back.
        ResizeLevel(s, "30", "25");
        s.level.StartX = c.x;
        s.level.StartY = c.y;
        s.level.StartSet = true;
        // The start survives only when x < 18 and y < 17. (18, 3) and (3, 17) lie on the stored
        // edge and are removed, with a notice naming the old cell.
        const std::optional<std::string> notice = ResizeLevel(s, "18", "17");
        EXPECT_EQ(s.level.StartSet, c.kept);
        EXPECT_EQ(StartInsideLevel(s.level), c.kept);
        EXPECT_EQ(notice.has_value(), !c.kept);
        if (c.kept) continue;
        EXPECT_EQ(*notice, "The default start location (" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                               ") is outside the level's new size and has been removed: please set it again "
                               "before you save the map!");
        // A removed start is unset and its StartX becomes -1.
        EXPECT_EQ(s.level.StartX, -1);
    }
    // Without a start nothing is told.
    MapEditState s = NewState();
    EXPECT_FALSE(ResizeLevel(s, "18", "17").has_value());
}

TEST_F(LevelSize, ScrollRanges) {
    // The view shows 18 columns and 17 rows. A bar is enabled only past them, and its maximum is
    // the size minus 18 or 17: 19 gives 1, and 200 gives 182 across and 183 down.
    EXPECT_FALSE(HorizontalScrollRange(18).enabled);
    EXPECT_FALSE(VerticalScrollRange(17).enabled);
    EXPECT_EQ(HorizontalScrollRange(19).maximum, 1);
    EXPECT_TRUE(HorizontalScrollRange(19).enabled);
    EXPECT_EQ(VerticalScrollRange(18).maximum, 1);
    EXPECT_EQ(HorizontalScrollRange(200).maximum, 182);
    EXPECT_EQ(VerticalScrollRange(200).maximum, 183);
}

}  // namespace
}  // namespace mv::test
