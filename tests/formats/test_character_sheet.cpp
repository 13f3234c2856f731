/*
 * Checks the character sheet layout: four directions by three walk steps, each frame a 24 by 48
 * cell with its mask cell 24 pixels to its right and one row of 48 pixels per direction. Frame
 * indices count directions first, so index = step * 4 + direction, and the inverse functions
 * recover both parts. Out-of-range input gives no value. The walk step cycle, the black-only
 * transparency rule, the layer order for each direction and the minimum sheet size are also
 * covered.
 */
#include <gtest/gtest.h>

#include <set>

#include "formats/character_sheet.h"

namespace mv {
namespace {

TEST(CharacterSheet, AllTwelveFramesAndMasks) {
    struct Case {
        // Expected frame x and mask x, the shared row y, and the frame index for one direction and
        // step.
        int direction, step, frameX, maskX, y, index;
    };
    // Frame x is step times 48, mask x is 24 further on, and y is direction times 48, so direction
    // 2 step 1 gives frame 48, mask 72, y 96 and index 1*4+2 = 6.
    const std::vector<Case> cases = {
        {0, 0, 0, 24, 0, 0},     {0, 1, 48, 72, 0, 4},     {0, 2, 96, 120, 0, 8},
        {1, 0, 0, 24, 48, 1},    {1, 1, 48, 72, 48, 5},    {1, 2, 96, 120, 48, 9},
        {2, 0, 0, 24, 96, 2},    {2, 1, 48, 72, 96, 6},    {2, 2, 96, 120, 96, 10},
        {3, 0, 0, 24, 144, 3},   {3, 1, 48, 72, 144, 7},   {3, 2, 96, 120, 144, 11},
    };
    std::set<int> indices;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " step " << c.step);
        EXPECT_EQ(SheetFrameCell(c.direction, c.step), (SheetCell{c.frameX, c.y, 24, 48}));
        EXPECT_EQ(SheetMaskCell(c.direction, c.step), (SheetCell{c.maskX, c.y, 24, 48}));
        EXPECT_EQ(SheetFrameIndex(c.direction, c.step), c.index);
        EXPECT_EQ(DirectionOfFrameIndex(c.index), c.direction);
        EXPECT_EQ(StepOfFrameIndex(c.index), c.step);
        // Dereferenced without a check, since every case in the table is in range and expects a
        // cell.
        const SheetCell mask = *SheetMaskCell(c.direction, c.step);
        // The last mask, at x 120 and y 144, ends exactly at 144 by 192, so these bounds are
        // reached but not passed.
        EXPECT_LE(mask.x + mask.width, kSheetWidth);
        EXPECT_LE(mask.y + mask.height, kSheetHeight);
        indices.insert(c.index);
    }
    // Twelve distinct indices show that no two direction-step pairs share a frame.
    EXPECT_EQ(indices.size(), 12u);
}

TEST(CharacterSheet, OutOfRangeDirectionsAndStepsHaveNoCell) {
    // Each pair puts the direction, the step or both outside 0 to 3 and 0 to 2.
    for (auto [d, s] : std::vector<std::pair<int, int>>{{-1, 0}, {4, 0}, {0, -1}, {0, 3}, {7, 9}}) {
        EXPECT_FALSE(SheetFrameCell(d, s)) << d << "," << s;
        EXPECT_FALSE(SheetMaskCell(d, s));
        EXPECT_FALSE(SheetFrameIndex(d, s));
    }
    EXPECT_FALSE(LayerOrderFor(4));
    EXPECT_FALSE(LayerOrderFor(-1));
}

TEST(CharacterSheet, WalkStepsPlayZeroOneTwoOne) {
    std::vector<int> steps;
    // Two full turns of the four-tick cycle, in which the middle step 1 appears twice.
    for (int tick = 0; tick < 8; ++tick) steps.push_back(WalkStepAt(tick));
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 1, 0, 1, 2, 1}));
    // Negative ticks wrap into the same cycle: -1 acts like tick 3 and -2 like tick 2.
    EXPECT_EQ(WalkStepAt(-1), 1);
    EXPECT_EQ(WalkStepAt(-2), 2);
}

TEST(CharacterSheet, OnlyPureBlackIsTransparent) {
    EXPECT_EQ(MaskPixelFor(0x000000), kSheetWhite);
    EXPECT_EQ(MaskPixelFor(0x010101), kSheetBlack);
    EXPECT_EQ(MaskPixelFor(0x141414), kSheetBlack);
    EXPECT_EQ(MaskPixelFor(0xFFFFFF), kSheetBlack);
    // Only the low 24 colour bits are compared, so a value with only the high byte set counts as
    // pure black.
    EXPECT_EQ(MaskPixelFor(0xFF000000), kSheetWhite);  // bits above the colour do not count
}

TEST(CharacterSheet, LayerOrderPerDirection) {
    using L = SheetLayer;
    // Directions 0 and 2 share one order and directions 1 and 3 the other, differing in where the
    // weapon and shield are drawn.
    const std::array<L, 6> downLeft = {L::Weapon, L::Body, L::Head, L::Boots, L::Gloves, L::Shield};
    const std::array<L, 6> upRight = {L::Shield, L::Body, L::Head, L::Boots, L::Weapon, L::Gloves};
    EXPECT_EQ(LayerOrderFor(0), downLeft);
    EXPECT_EQ(LayerOrderFor(2), downLeft);
    EXPECT_EQ(LayerOrderFor(1), upRight);
    EXPECT_EQ(LayerOrderFor(3), upRight);
}

TEST(CharacterSheet, LargerPicturesAreAccepted) {
    // A picture of exactly 144 by 192 or larger passes, and one pixel short in either direction
    // fails.
    EXPECT_TRUE(CoversSheet(144, 192));
    EXPECT_TRUE(CoversSheet(200, 300));
    EXPECT_FALSE(CoversSheet(143, 192));
    EXPECT_FALSE(CoversSheet(144, 191));
}

}  // namespace
}  // namespace mv
