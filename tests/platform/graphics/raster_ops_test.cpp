/*
 * Checks BitBlt against a model built one pixel at a time. Numbered gives every pixel its own
 * colour, Apply combines two Color values for each RasterOp, Reference writes the expected picture
 * using kInvalidColor from GetPixel to skip pixels outside either picture, and ExpectSamePixels
 * compares the two. The cases cover each op, clipping at every edge, int extremes, overlapping
 * copies within one picture, pictures sharing pixels, and indexed or null sources.
 */
#include "platform/graphics/raster_ops.h"

#include <gtest/gtest.h>

namespace mv::platform {
namespace {

// Every pixel a different colour, so a pixel from the wrong place shows.
Picture Numbered(int w, int h, int seed) {
    Picture p = NewPicture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetPixel(p, x, y, Rgb(x * 16 + 3, y * 16 + 5, seed * 37 + x + y));
    return p;
}

// The ops work on whole Color values, so AND, OR and XOR act on all three channels at once and the
// zero top byte stays zero.
Color Apply(RasterOp op, Color d, Color s) {
    switch (op) {
        case RasterOp::SrcCopy: return s;
        case RasterOp::SrcAnd: return d & s;
        case RasterOp::SrcPaint: return d | s;
        case RasterOp::SrcInvert: return d ^ s;
    }
    return s;
}

// The meaning of a block copy, one pixel at a time: a pixel is copied only
// when both its source and its destination lie inside their pictures.
Picture Reference(const Picture& dst, int x, int y, int w, int h, const Picture& src, int sx, int sy,
                  RasterOp op) {
    // Reads come from dst and src as given, never from out, so an overlapping copy within one
    // picture is modelled as reading every source pixel before any write.
    Picture out = dst.copy();
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const Color s = GetPixel(src, sx + i, sy + j);
            const Color d = GetPixel(dst, x + i, y + j);
            if (s != kInvalidColor && d != kInvalidColor) SetPixel(out, x + i, y + j, Apply(op, d, s));
        }
    return out;
}

void ExpectSamePixels(const Picture& actual, const Picture& expected) {
    // An ASSERT here returns only from this helper, so the first mismatch ends the comparison.
    ASSERT_EQ(actual.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            ASSERT_EQ(GetPixel(actual, x, y), GetPixel(expected, x, y)) << "at " << x << "," << y;
}

TEST(BitBlt, EachRasterOpCombinesPixelByPixel) {
    const Color white = Rgb(255, 255, 255), black = Rgb(0, 0, 0);
    const Color red = Rgb(200, 10, 0), blue = Rgb(0, 60, 250);
    struct Case {
        RasterOp op;
        Color dst, src, want;
    };
    // Worked SrcAnd case: 0xF0 & 0x3C = 0x30, 0x0F & 0xFF = 0x0F, 0xFF & 0x81 = 0x81.
    const Case cases[] = {
        {RasterOp::SrcCopy, red, blue, blue},
        {RasterOp::SrcAnd, red, white, red},  // a white mask pixel keeps the background
        {RasterOp::SrcAnd, red, black, black},  // a black one cuts the hole
        {RasterOp::SrcAnd, Rgb(0xF0, 0x0F, 0xFF), Rgb(0x3C, 0xFF, 0x81), Rgb(0x30, 0x0F, 0x81)},
        {RasterOp::SrcPaint, Rgb(0xF0, 0x01, 0x00), Rgb(0x0F, 0x10, 0x80), Rgb(0xFF, 0x11, 0x80)},
        {RasterOp::SrcInvert, black, blue, blue},  // a sprite into a cleared hole
        {RasterOp::SrcInvert, red, red, black},
        {RasterOp::SrcInvert, Rgb(0xFF, 0x0F, 0xAA), Rgb(0x0F, 0xFF, 0x55), Rgb(0xF0, 0xF0, 0xFF)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(c.op) << " dst " << std::hex << c.dst);
        Picture dst = NewPicture(3, 2, c.dst);
        const Picture src = NewPicture(2, 1, c.src);
        // A 2 x 1 block into row 1, columns 1 and 2; the other four pixels must keep the
        // destination colour.
        BitBlt(dst, 1, 1, 2, 1, src, 0, 0, c.op);
        EXPECT_EQ(GetPixel(dst, 1, 1), c.want);
        EXPECT_EQ(GetPixel(dst, 2, 1), c.want);
        for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 0}, {0, 1}}) EXPECT_EQ(GetPixel(dst, x, y), c.dst);
        // The picture stays a valid opaque RGB32 picture after every op.
        EXPECT_EQ(qAlpha(dst.pixel(1, 1)), 255);
    }
}

TEST(BitBlt, MaskThenSpriteDrawsOnlyTheFigure) {
    // The frame's mask is white where the frame is transparent (black).
    const Color bg = Rgb(30, 90, 30), figure = Rgb(200, 150, 100);
    Picture frame = NewPicture(2, 1, Rgb(0, 0, 0));
    SetPixel(frame, 1, 0, figure);
    Picture mask = NewPicture(2, 1, Rgb(0, 0, 0));
    SetPixel(mask, 0, 0, Rgb(255, 255, 255));

    Picture view = NewPicture(2, 1, bg);
    // The mask keeps bg where it is white and blacks out the figure pixel; XOR with the frame then
    // leaves bg ^ 0 = bg and writes 0 ^ figure = figure.
    BitBlt(view, 0, 0, 2, 1, mask, 0, 0, RasterOp::SrcAnd);
    BitBlt(view, 0, 0, 2, 1, frame, 0, 0, RasterOp::SrcInvert);
    EXPECT_EQ(GetPixel(view, 0, 0), bg);
    EXPECT_EQ(GetPixel(view, 1, 0), figure);
}

TEST(BitBlt, ClipsToBothPicturesAtEveryEdge) {
    const Picture src = Numbered(3, 3, 1);
    struct Case {
        const char* name;
        int x, y, w, h, sx, sy;
    };
    const Case cases[] = {
        {"inside", 1, 1, 2, 2, 0, 0},
        {"past destination left", -2, 1, 3, 2, 0, 0},
        {"past destination top", 1, -1, 2, 3, 0, 0},
        {"past destination right", 3, 0, 3, 3, 0, 0},
        {"past destination bottom", 0, 3, 3, 3, 0, 0},
        {"before source left", 1, 1, 3, 2, -1, 0},
        {"before source top", 0, 0, 2, 3, 1, -2},
        {"past source right", 0, 0, 4, 2, 1, 0},
        {"past source bottom", 0, 0, 2, 4, 0, 2},
        {"larger than both", -1, -1, 9, 9, -2, -1},
        {"source corner off both sides", 2, 2, 5, 5, -1, -1},
        {"wholly left of destination", -5, 0, 3, 3, 0, 0},
        {"wholly right of source", 0, 0, 3, 3, 3, 0},
        {"zero width", 0, 0, 0, 3, 0, 0},
        {"negative height", 0, 0, 3, -2, 0, 0},
    };
    for (RasterOp op : {RasterOp::SrcCopy, RasterOp::SrcAnd, RasterOp::SrcPaint, RasterOp::SrcInvert})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " op " << static_cast<int>(op));
            Picture dst = Numbered(4, 4, 2);
            // Example, "past destination left": x = -2, w = 3 puts only i = 2 inside, so
            // destination column 0 takes source column 2.
            const Picture want = Reference(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, op);
            BitBlt(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, op);
            ExpectSamePixels(dst, want);
        }
}

TEST(BitBlt, ExtremeArgumentsFromBadDataClipWithoutOverflow) {
    const Picture src = Numbered(3, 3, 1);
    // The minimum is spelled as a sum because 2147483648 does not fit an int literal.
    constexpr int kMax = 2147483647, kMin = -2147483647 - 1;
    Picture dst = Numbered(4, 4, 2);
    const Picture before = dst.copy();
    // kMin + kMax = -1, so the block ends left of the picture; the next two calls start below it
    // and past the source's right edge, and all three draw nothing.
    BitBlt(dst, kMin, 0, kMax, kMax, src, 0, 0);
    BitBlt(dst, 0, kMax, kMax, kMax, src, 0, 0);
    BitBlt(dst, 0, 0, kMax, kMax, src, kMax, kMin);
    ExpectSamePixels(dst, before);
    // A width and height of kMax clip to the 3 x 3 source.
    BitBlt(dst, 0, 0, kMax, kMax, src, 0, 0);
    ExpectSamePixels(dst, Reference(before, 0, 0, 3, 3, src, 0, 0, RasterOp::SrcCopy));
}

TEST(BitBlt, OverlappingCopyWithinOnePictureReadsTheSourceFirst) {
    struct Case {
        int x, y, w, h, sx, sy;
    };
    // Shifting right by one within a row, a left-to-right copy would read column 1 after writing
    // column 0 into it, repeating one colour across the row.
    const Case cases[] = {
        {1, 0, 4, 5, 0, 0},   // right: a forward row copy would smear
        {0, 0, 4, 5, 1, 0},   // left
        {0, 1, 5, 4, 0, 0},   // down: rows must go bottom first
        {0, 0, 5, 4, 0, 1},   // up
        {1, 1, 4, 4, 0, 0},   // diagonal
        {0, 0, 5, 5, 0, 0},   // onto itself
    };
    for (RasterOp op : {RasterOp::SrcCopy, RasterOp::SrcInvert, RasterOp::SrcAnd})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " from " << c.sx << "," << c.sy
                                            << " op " << static_cast<int>(op));
            Picture p = Numbered(5, 5, 3);
            const Picture before = p.copy();
            const Picture want = Reference(before, c.x, c.y, c.w, c.h, before, c.sx, c.sy, op);
            BitBlt(p, c.x, c.y, c.w, c.h, p, c.sx, c.sy, op);
            ExpectSamePixels(p, want);
        }
}

TEST(BitBlt, SharedCopiesStaySeparate) {
    // Pictures share pixels until written; drawing into one must not show
    // in its copy, nor read the copy after the write.
    Picture a = Numbered(3, 3, 4);
    const Picture b = a;  // shares a's pixels
    const Picture original = a.copy();
    // a and b share pixels, so the write into a must not show in b, and the source pixels read
    // must be the original ones.
    BitBlt(a, 1, 0, 2, 3, b, 0, 0, RasterOp::SrcCopy);
    ExpectSamePixels(b, original);
    ExpectSamePixels(a, Reference(original, 1, 0, 2, 3, original, 0, 0, RasterOp::SrcCopy));
}

TEST(BitBlt, SourcesOfOtherFormatsAreConverted) {
    QImage indexed(2, 1, QImage::Format_Indexed8);
    // Index 1 holds (200,100,50), so pixel 0 reads as that colour after conversion.
    indexed.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 50)});
    indexed.setPixel(0, 0, 1);
    indexed.setPixel(1, 0, 0);
    Picture dst = NewPicture(2, 1);
    BitBlt(dst, 0, 0, 2, 1, indexed, 0, 0);
    EXPECT_EQ(GetPixel(dst, 0, 0), Rgb(200, 100, 50));
    EXPECT_EQ(GetPixel(dst, 1, 0), Rgb(10, 20, 30));

    Picture null;
    // A null destination or a null source leaves everything unchanged.
    BitBlt(null, 0, 0, 2, 1, dst, 0, 0);  // no picture to draw on: nothing happens
    BitBlt(dst, 0, 0, 2, 1, Picture(), 0, 0);
    EXPECT_EQ(GetPixel(dst, 0, 0), Rgb(200, 100, 50));
}

}  // namespace
}  // namespace mv::platform
