#include "pixwright/npc_compatible.h"

#include <gtest/gtest.h>

#include "pixwright/answer_numbers.h"
#include "tests/pixwright/picture_fixtures.h"

namespace mv::pixwright {
namespace {

// A grid of rows x cols cells, each w x h, cell (r, c) filled with a colour
// of its own except a pure black border one pixel wide.
QImage GridPicture(int rows, int cols, int w, int h) {
    return test::PictureOf(cols * w, rows * h, [=](int x, int y) -> QRgb {
        const int cx = x % w, cy = y % h;
        if (cx == 0 || cy == 0 || cx == w - 1 || cy == h - 1) return qRgb(0, 0, 0);
        return qRgb(40 * (y / h) + 10, 60 * (x / w) + 10, 200);
    });
}

NpcGrid GridFor(const QImage& loaded, double sprites, double columns) {
    NpcGrid grid;
    grid.sprites = sprites;
    grid.columns = columns;
    grid.loadedWidth = loaded.width();
    grid.loadedHeight = loaded.height();
    return grid;
}

TEST(MakeNpcCompatible, FourRowsOfThreeCellsOfAnySizeBecomeTheSheetFrames) {
    const QImage loaded = GridPicture(4, 3, 36, 60);
    const auto result = MakeNpcCompatible(loaded, GridFor(loaded, 4, 3));
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.picture.size(), QSize(72, 192));
    EXPECT_FALSE(test::AnyPureBlack(result.picture));
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            // The middle of each frame keeps its cell's colour, in the same place.
            EXPECT_EQ(result.picture.pixel(24 * c + 12, 48 * r + 24), qRgb(40 * r + 10, 60 * c + 10, 200));
            // The black border became the outline colour.
            EXPECT_EQ(result.picture.pixel(24 * c, 48 * r), kNpcOutline);
        }
    }
}

TEST(MakeNpcCompatible, EnlargesSmallCellsPixelForPixel) {
    const QImage loaded = GridPicture(2, 2, 12, 24);
    const auto result = MakeNpcCompatible(loaded, GridFor(loaded, 2, 2));
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(result.picture.size(), QSize(48, 96));
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 48; ++x) {
            const QRgb source = loaded.pixel(x / 2, y / 2);
            ASSERT_EQ(result.picture.pixel(x, y), (source & 0xFFFFFF) == 0 ? kNpcOutline : source);
        }
}

TEST(MakeNpcCompatible, SpritesAnsweredZeroWorksAsOneSprite) {
    std::string error;
    const auto sprites = CountFromAnswer("0", error);
    ASSERT_TRUE(sprites);
    const QImage loaded = GridPicture(1, 3, 24, 48);
    const auto result = MakeNpcCompatible(loaded, GridFor(loaded, *sprites, 3));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.picture.size(), QSize(72, 48));
}

TEST(MakeNpcCompatible, ASecondRunCutsCellsFromTheSizeAsLoaded) {
    const QImage loaded = GridPicture(2, 1, 48, 96);
    const NpcGrid grid = GridFor(loaded, 2, 1);
    const auto first = MakeNpcCompatible(loaded, grid);
    ASSERT_TRUE(first.ok());
    ASSERT_EQ(first.picture.size(), QSize(24, 96));
    // The cells are still 48 x 96 as loaded: the second run reads the first
    // cell from the whole 24 x 96 converted picture and the second from
    // outside it.
    const auto second = MakeNpcCompatible(first.picture, grid);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.picture.size(), QSize(24, 96));
    EXPECT_FALSE(test::AnyPureBlack(second.picture));
    EXPECT_EQ(second.picture.pixel(0, 60), kNpcOutline);  // nothing to copy: black, then outline
}

TEST(MakeNpcCompatible, UsesTheSpriteSizeFromOptions) {
    const QImage loaded = GridPicture(4, 3, 24, 48);
    NpcGrid grid = GridFor(loaded, 4, 3);
    grid.spriteWidth = 32;
    grid.spriteHeight = 32;
    const auto result = MakeNpcCompatible(loaded, grid);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.picture.size(), QSize(96, 128));
}

// Refused are only the pictures that cannot be made: a row wider than QImage
// can count, a side beyond a whole number of the machine, or more memory than
// any machine has.
TEST(MakeNpcCompatible, RefusesCountsAndSizesThatCannotMakeAPicture) {
    const QImage loaded = GridPicture(1, 1, 24, 48);
    NpcGrid grid = GridFor(loaded, 1, 1);
    grid.spriteHeight = 0;
    EXPECT_FALSE(MakeNpcCompatible(loaded, grid).ok());
    const struct {
        double sprites, columns;
        const char* notice;
    } cases[] = {
        {1, 2800000, "A picture of 67200000 x 48 pixels cannot be made."},
        {100000000, 1, "A picture of 24 x 4800000000 pixels cannot be made."},
        {1000000, 2000000, "A picture of 48000000 x 48000000 pixels cannot be made."},
    };
    for (const auto& c : cases) {
        const auto huge = MakeNpcCompatible(loaded, GridFor(loaded, c.sprites, c.columns));
        EXPECT_EQ(huge.error, c.notice);
        EXPECT_TRUE(huge.picture.isNull());
    }
}

}  // namespace
}  // namespace mv::pixwright
