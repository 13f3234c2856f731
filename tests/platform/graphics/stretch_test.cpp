/*
 * Checks StretchBlt with one-row pictures built by Row and read by RowOf. A to E overlap in part
 * of their bits, so each AND of them is a distinct colour, and Z fills destinations so untouched
 * pixels show. Expected: shrinking ANDs every source pixel that meets on one destination pixel,
 * enlarging repeats source pixels, each axis scales on its own, the raster op then combines with
 * the destination, clipping never moves the mapping, and a copy within one picture reads its
 * source first.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics/raster_ops.h"

namespace mv::platform {
namespace {

Picture Row(const std::vector<Color>& colors) {
    Picture p = NewPicture(static_cast<int>(colors.size()), 1);
    for (int x = 0; x < static_cast<int>(colors.size()); ++x) SetPixel(p, x, 0, colors[x]);
    return p;
}

std::vector<Color> RowOf(const Picture& p, int y = 0) {
    std::vector<Color> out;
    for (int x = 0; x < p.width(); ++x) out.push_back(GetPixel(p, x, y));
    return out;
}

// Colours whose bits overlap in part, so every AND gives a colour of its own.
constexpr Color A = Rgb(0xFF, 0xF0, 0x3C), B = Rgb(0x0F, 0xFF, 0xF3), C = Rgb(0xF3, 0x3F, 0xFF),
                D = Rgb(0x3C, 0xCF, 0x0F), E = Rgb(0xAA, 0x55, 0xFF), Z = Rgb(1, 2, 3);

TEST(StretchBlt, ShrinkingAndsTheSourcePixelsThatMeetOnOneDestinationPixel) {
    struct Case {
        const char* name;
        std::vector<Color> src;
        int destWidth;
        std::vector<Color> want;
    };
    // The rows fit source column s landing on destination column s * dw / sw rounded down: 5 to 2
    // sends columns 0, 1, 2 to 0 and 3, 4 to 1; enlarging 2 to 5 gives destination d the source
    // column d * 2 / 5, so A, A, A, B, B.
    const std::vector<Case> cases = {
        {"halving", {A, B, C, D}, 2, {A & B, C & D}},
        {"3 to 2", {A, B, C}, 2, {A & B, C}},
        {"5 to 2", {A, B, C, D, E}, 2, {A & B & C, D & E}},
        {"5 to 3", {A, B, C, D, E}, 3, {A & B, C & D, E}},
        {"to one pixel", {A, B, C, D, E}, 1, {A & B & C & D & E}},
        {"same size copies", {A, B, C}, 3, {A, B, C}},
        {"doubling repeats", {A, B}, 4, {A, A, B, B}},
        {"2 to 5 repeats the nearest on the left", {A, B}, 5, {A, A, A, B, B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Z shows any destination pixel that no source pixel reached.
        Picture dst = NewPicture(c.destWidth, 1, Z);
        const Picture src = Row(c.src);
        StretchBlt(dst, 0, 0, c.destWidth, 1, src, 0, 0, src.width(), 1);
        EXPECT_EQ(RowOf(dst), c.want);
    }
}

TEST(StretchBlt, BothAxesShrinkTogetherOrEachAxisOnItsOwn) {
    Picture square = NewPicture(2, 2);
    SetPixel(square, 0, 0, A);
    SetPixel(square, 1, 0, B);
    SetPixel(square, 0, 1, C);
    SetPixel(square, 1, 1, D);

    Picture one = NewPicture(1, 1, Z);
    // All four source pixels meet on the single destination pixel.
    StretchBlt(one, 0, 0, 1, 1, square, 0, 0, 2, 2);
    EXPECT_EQ(GetPixel(one, 0, 0), A & B & C & D);

    // Narrower and taller at once: columns are ANDed, rows repeated.
    Picture tall = NewPicture(1, 4, Z);
    StretchBlt(tall, 0, 0, 1, 4, square, 0, 0, 2, 2);
    EXPECT_EQ(RowOf(tall, 0), std::vector<Color>{A & B});
    EXPECT_EQ(RowOf(tall, 1), std::vector<Color>{A & B});
    EXPECT_EQ(RowOf(tall, 2), std::vector<Color>{C & D});
    EXPECT_EQ(RowOf(tall, 3), std::vector<Color>{C & D});
}

TEST(StretchBlt, ThinBlackOutlinesSurviveHalving) {
    // A light cell twice the sprite size with one-pixel black outlines at odd
    // places: every outline still shows at half size.
    const Color light = Rgb(230, 200, 180), black = Rgb(0, 0, 0);
    Picture cell = NewPicture(48, 96, light);
    // Column 17 and row 61 pair with 16 and 60 into destination column 8 and row 30, where AND
    // with black keeps black.
    for (int y = 0; y < 96; ++y) SetPixel(cell, 17, y, black);
    for (int x = 0; x < 48; ++x) SetPixel(cell, x, 61, black);

    Picture sprite = NewPicture(24, 48, Rgb(9, 9, 9));
    StretchBlt(sprite, 0, 0, 24, 48, cell, 0, 0, 48, 96);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool outline = x == 8 || y == 30;
            ASSERT_EQ(GetPixel(sprite, x, y), outline ? black : light) << x << "," << y;
        }
}

TEST(StretchBlt, CombinesWithTheRasterOp) {
    Picture dst = Row({E, E});
    // The shrink ANDs A with B and C with D first; SrcAnd then ANDs that with E.
    StretchBlt(dst, 0, 0, 2, 1, Row({A, B, C, D}), 0, 0, 4, 1, RasterOp::SrcAnd);
    EXPECT_EQ(RowOf(dst), (std::vector<Color>{E & A & B, E & C & D}));
    // Same size, so each pixel is simply XORed with A or B.
    StretchBlt(dst, 0, 0, 2, 1, Row({A, B}), 0, 0, 2, 1, RasterOp::SrcInvert);
    EXPECT_EQ(RowOf(dst), (std::vector<Color>{(E & A & B) ^ A, (E & C & D) ^ B}));
}

TEST(StretchBlt, ClipsTheSourceAndTheDestination) {
    struct Case {
        const char* name;
        int x, w, sx, sw;
        std::vector<Color> want;
    };
    // Example, "shrink across the source edge": destination 0 and 1 map source 2 to 5; destination
    // 0 takes C & D, destination 1 gets only columns 4 and 5, both outside, so it stays Z.
    const std::vector<Case> cases = {
        // Destination pixels whose source lies outside stay as they were.
        {"source before the picture", 0, 4, -1, 4, {Z, A, B, C}},
        // A span half outside takes only the pixels inside.
        {"shrink across the source edge", 0, 2, 2, 4, {C & D, Z, Z, Z}},
        // Cutting the destination does not move the mapping.
        {"destination before the picture", -1, 4, 0, 4, {B, C, D, Z}},
        {"destination past the picture", 2, 4, 0, 8, {Z, Z, A & B, C & D}},
        {"wholly outside", 4, 2, 0, 4, {Z, Z, Z, Z}},
        {"zero source width", 0, 4, 0, 0, {Z, Z, Z, Z}},
        {"negative destination width", 4, -4, 0, 4, {Z, Z, Z, Z}},
    };
    const Picture src = Row({A, B, C, D});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture dst = NewPicture(4, 1, Z);
        StretchBlt(dst, c.x, 0, c.w, 1, src, c.sx, 0, c.sw, 1);
        EXPECT_EQ(RowOf(dst), c.want);
    }
}

TEST(StretchBlt, HugeSizesFromBadDataCostOnlyWhatIsDrawn) {
    constexpr int kMax = 2147483647;
    Picture dst = NewPicture(3, 2, Z);
    // A 1 x 1 source enlarged to kMax by kMax; only the 3 x 2 visible part is filled, all with A.
    StretchBlt(dst, 0, 0, kMax, kMax, Row({A, B}), 0, 0, 1, 1);
    EXPECT_EQ(RowOf(dst, 0), (std::vector<Color>{A, A, A}));
    EXPECT_EQ(RowOf(dst, 1), (std::vector<Color>{A, A, A}));
    // x = -kMax with w = kMax ends at column 0, exclusive, so nothing is drawn.
    StretchBlt(dst, -kMax, 0, kMax, 1, Row({B}), 0, 0, 1, 1);  // ends left of the picture
    // The kMax source width clips to columns C and D, which are ANDed into destination column 1.
    StretchBlt(dst, 1, 0, 1, 1, Row({C, D}), 0, 0, kMax, 1);  // only the pixels inside count
    EXPECT_EQ(RowOf(dst, 0), (std::vector<Color>{A, C & D, A}));
}

TEST(StretchBlt, WithinOnePictureReadsTheSourceFirst) {
    Picture p = Row({A, B, C, D});
    // Enlarging 2 to 3, destination columns 1, 2, 3 take source columns 0, 0, 1; reading column 1
    // after the write would give A, not B.
    StretchBlt(p, 1, 0, 3, 1, p, 0, 0, 2, 1);  // A B enlarged over B C D
    EXPECT_EQ(RowOf(p), (std::vector<Color>{A, A, A, B}));
}

}  // namespace
}  // namespace mv::platform
