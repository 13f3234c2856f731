/*
 * Checks the colour value and the basic picture helpers: Color is a packed value usable in
 * constant expressions, new pictures are filled RGB32, reads and writes outside a picture give
 * kInvalidColor or false and change nothing, other formats become RGB32 when written, and resizing
 * keeps the top-left corner.
 */
#include "platform/graphics/picture.h"

#include <gtest/gtest.h>

namespace mv::platform {
namespace {

TEST(Color, ColorrefKeepsRedInTheLowByteAndConvertsToPixelsBothWays) {
    constexpr Color c = Rgb(0x12, 0x34, 0x56);
    // Blue sits in bits 16 to 23, green in 8 to 15, red in 0 to 7, and the top byte is zero.
    static_assert(c == 0x00563412u);
    static_assert(RedOf(c) == 0x12 && GreenOf(c) == 0x34 && BlueOf(c) == 0x56);
    // ToPixel reorders to 0xAARRGGBB with alpha 0xFF; FromPixel drops that alpha and reorders
    // back.
    static_assert(ToPixel(c) == 0xFF123456u);
    static_assert(FromPixel(0xFF123456u) == c);
    // Parts outside 0..255 are cut to their low byte instead of spilling over.
    static_assert(Rgb(256 + 1, 0, 0) == Rgb(1, 0, 0));
}

TEST(Picture, NewPictureIsRgb32AndFilled) {
    Picture p = NewPicture(3, 2, Rgb(20, 20, 20));
    ASSERT_EQ(p.format(), QImage::Format_RGB32);
    ASSERT_EQ(p.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(GetPixel(p, x, y), Rgb(20, 20, 20));
    EXPECT_TRUE(NewPicture(0, 5).isNull());
    EXPECT_TRUE(NewPicture(5, -1).isNull());
}

TEST(Picture, PixelAccessOutsideThePictureIsInvalidAndWritesNothing) {
    Picture p = NewPicture(3, 2, Rgb(1, 2, 3));
    // A deep copy, so the comparison after the loop catches any stray write.
    const Picture before = p.copy();
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {3, 2}, {-1, -1}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(GetPixel(p, x, y), kInvalidColor);
        EXPECT_FALSE(SetPixel(p, x, y, Rgb(9, 9, 9)));
    }
    EXPECT_EQ(p, before);
    EXPECT_EQ(GetPixel(Picture(), 0, 0), kInvalidColor);

    EXPECT_TRUE(SetPixel(p, 2, 1, Rgb(255, 0, 128)));
    EXPECT_EQ(GetPixel(p, 2, 1), Rgb(255, 0, 128));
    EXPECT_EQ(GetPixel(p, 1, 1), Rgb(1, 2, 3));
}

TEST(Picture, OtherFormatsAreReadAndWrittenAsRgb32) {
    QImage argb(2, 1, QImage::Format_ARGB32);
    argb.fill(QColor(10, 20, 30));
    EXPECT_EQ(GetPixel(argb, 1, 0), Rgb(10, 20, 30));
    EXPECT_TRUE(SetPixel(argb, 0, 0, Rgb(1, 2, 3)));
    // The write converted the picture in place, so its format changed as a side effect.
    EXPECT_EQ(argb.format(), QImage::Format_RGB32);
    EXPECT_EQ(GetPixel(argb, 0, 0), Rgb(1, 2, 3));
}

TEST(Picture, ResizeKeepsTheTopLeftAndFillsTheRest) {
    Picture p = NewPicture(2, 2, Rgb(5, 5, 5));
    SetPixel(p, 1, 1, Rgb(7, 7, 7));
    // 2 x 2 to 3 x 1: row 0 keeps its two (5,5,5) pixels, the new column 2 takes the fill, and row
    // 1 with its (7,7,7) pixel is dropped.
    ResizePicture(p, 3, 1, Rgb(200, 0, 0));
    ASSERT_EQ(p.size(), QSize(3, 1));
    EXPECT_EQ(GetPixel(p, 0, 0), Rgb(5, 5, 5));
    EXPECT_EQ(GetPixel(p, 1, 0), Rgb(5, 5, 5));
    EXPECT_EQ(GetPixel(p, 2, 0), Rgb(200, 0, 0));

    Clear(p, Rgb(0, 0, 9));
    EXPECT_EQ(GetPixel(p, 2, 0), Rgb(0, 0, 9));
}

}  // namespace
}  // namespace mv::platform
