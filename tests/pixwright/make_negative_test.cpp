/*
 * Tests for MakeNegative, which splits a picture into a given number of columns and places each
 * column beside a black-and-white mask of it, doubling the width. A slow pixel-by-pixel walk built
 * from the raster operations defines the expected result. The bulk version is compared with it for
 * uneven column widths, fractional column counts and results wider than 32767 pixels.
 */
#include "pixwright/make_negative.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pixwright/answer_numbers.h"
#include "platform/graphics/raster_ops.h"
#include "tests/pixwright/picture_fixtures.h"

namespace mv::pixwright {
namespace {

using platform::Rgb;

// The operation as a pixel-by-pixel walk through two scratch pictures, the
// slow way the result is defined; the bulk version must agree with it.
QImage NegativeOnePixelAtATime(const QImage& picture, double columns) {
    const int W = picture.width(), H = picture.height();
    // colW may be fractional, as in 73 / 3. The result width rounds twice the total, so 25 pixels
    // in 2.5 columns give 50.
    const double colW = W / columns;
    const int resultW = RoundToPixel(2 * columns * colW);
    QImage working = picture;
    platform::ResizePicture(working, resultW, H);
    QImage setup = platform::NewPicture(resultW, H);
    QImage setup1 = platform::NewPicture(resultW, H);
    // c runs while c <= columns - 1, so 2.5 columns walk only columns 0 and 1, each copied from
    // its rounded start.
    for (int c = 0; c <= columns - 1; ++c) {
        platform::Clear(setup, Rgb(0, 0, 0));
        platform::BitBlt(setup, 0, 0, RoundToPixel(colW), H, working, RoundToPixel(colW * c), 0);
        for (int x = 0; x <= colW; ++x)
            for (int y = 0; y <= H; ++y)
                platform::SetPixel(setup, RoundToPixel(x + colW), y,
                                   platform::GetPixel(setup, x, y) == Rgb(0, 0, 0)
                                       ? Rgb(255, 255, 255)
                                       : Rgb(0, 0, 0));
        // Column c and its mask land at twice the column width times c, so column 1 of a sheet
        // with 24-pixel columns begins at 48.
        platform::BitBlt(setup1, RoundToPixel(2 * colW * c), 0, RoundToPixel(2 * colW), H, setup,
                         0, 0);
    }
    return setup1;
}

TEST(MakeNegative, ThreeColumnsOfASheetGetTheirMasksBesideThem) {
    const QImage frames = test::SpeckledPicture(72, 192);
    const auto result = MakeNegative(frames, 3);
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.picture.size(), QSize(144, 192));
    for (int c = 0; c < 3; ++c) {
        for (int y = 0; y < 192; ++y) {
            for (int x = 0; x < 24; ++x) {
                const QRgb original = frames.pixel(24 * c + x, y);
                ASSERT_EQ(result.picture.pixel(48 * c + x, y), original);
                // The mask ignores alpha: a pixel whose RGB is 0 gives opaque white, and any other
                // gives opaque black.
                const QRgb mask = (original & 0xFFFFFF) == 0 ? 0xFFFFFFFFu : 0xFF000000u;
                ASSERT_EQ(result.picture.pixel(48 * c + 24 + x, y), mask) << c << "," << x << "," << y;
            }
        }
    }
}

TEST(MakeNegative, ColumnsAnsweredZeroDoubleThePictureWithOneMask) {
    std::string error;
    // An answer of 0 is read as one column, so the whole 30-pixel picture stays at the left with
    // one 30-pixel mask beside it, 60 wide in all.
    const auto columns = CountFromAnswer("0", error);
    ASSERT_TRUE(columns);
    const QImage frames = test::SpeckledPicture(30, 20);
    const auto result = MakeNegative(frames, *columns);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.picture.size(), QSize(60, 20));
    EXPECT_EQ(result.picture.copy(0, 0, 30, 20), frames);
}

TEST(MakeNegative, AgreesWithThePixelWalkForUnevenColumns) {
    const struct {
        int w, h;
        double columns;
    } cases[] = {{72, 9, 3}, {73, 7, 3}, {10, 5, 4}, {7, 3, 7}, {25, 4, 2.5}, {1, 2, 1}, {5, 3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " / " << c.columns);
        const QImage picture = test::SpeckledPicture(c.w, c.h);
        const auto result = MakeNegative(picture, c.columns);
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(result.picture, NegativeOnePixelAtATime(picture, c.columns));
    }
}

// A strip whose result is wider than 32767 pixels is made as the machine's
// memory allows, not refused at a fixed size.
TEST(MakeNegative, AStripWhoseResultIsWiderThan32767PixelsIsMade) {
    // 16400 pixels doubled gives 32800, above 32767, for both one column and four.
    const QImage strip = test::SpeckledPicture(16400, 2);
    for (double columns : {1.0, 4.0}) {
        SCOPED_TRACE(columns);
        const auto result = MakeNegative(strip, columns);
        ASSERT_TRUE(result.ok()) << result.error;
        ASSERT_EQ(result.picture.size(), QSize(32800, 2));
        EXPECT_EQ(result.picture, NegativeOnePixelAtATime(strip, columns));
    }
}

TEST(MakeNegative, RefusesMoreColumnsThanPixelsAndKeepsTheCallersPicture) {
    const QImage picture = test::SpeckledPicture(6, 4);
    const auto tooMany = MakeNegative(picture, 7);
    EXPECT_FALSE(tooMany.ok());
    EXPECT_TRUE(tooMany.picture.isNull());
    // Seven columns in six pixels fails with a null picture, and zero columns is refused too.
    EXPECT_FALSE(MakeNegative(picture, 0).ok());
}

}  // namespace
}  // namespace mv::pixwright
