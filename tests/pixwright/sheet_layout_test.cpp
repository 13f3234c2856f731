// The four operations in a row turn a hand-drawn sprite picture into a sheet
// that draws the way the game draws NPCs: mask by AND, then frame by XOR.
#include <gtest/gtest.h>

#include "pixwright/change_color.h"
#include "pixwright/make_negative.h"
#include "pixwright/npc_compatible.h"
#include "pixwright/rearrange_sprites.h"
#include "platform/graphics/raster_ops.h"
#include "tests/pixwright/picture_fixtures.h"

namespace mv::pixwright {
namespace {

constexpr QRgb kBackdrop = 0xFFFF00FFu;  // the drawing's background, magenta
constexpr int kCellW = 12, kCellH = 24;  // half the sheet's frame size

// The rows of the drawing are in the order up, left, down, right.
constexpr int kDirectionOfRow[4] = {1, 2, 0, 3};

QRgb FigureColor(int direction, int step) { return qRgb(60 * direction + 10, 70 * step + 20, 150); }

// One cell of the drawing: a figure with a pure black outline on the backdrop.
QRgb DrawingPixel(int direction, int step, int x, int y) {
    if (x < 3 || x > 8 || y < 4 || y > 19) return kBackdrop;
    if (x == 3 || x == 8 || y == 4 || y == 19) return qRgb(0, 0, 0);
    return FigureColor(direction, step);
}

QImage Drawing() {
    return test::PictureOf(3 * kCellW, 4 * kCellH, [](int x, int y) {
        return DrawingPixel(kDirectionOfRow[y / kCellH], x / kCellW, x % kCellW, y % kCellH);
    });
}

QImage Ground() {
    return test::PictureOf(24, 48, [](int x, int y) { return qRgb(30 + x * 5, 90 + y, 40); });
}

TEST(SheetLayout, OperationsMakeASheetThatDrawsWithItsBackgroundIntact) {
    const QImage drawing = Drawing();
    NpcGrid grid;
    grid.sprites = 4;
    grid.columns = 3;
    grid.loadedWidth = drawing.width();
    grid.loadedHeight = drawing.height();
    auto npc = MakeNpcCompatible(drawing, grid);
    ASSERT_TRUE(npc.ok());
    ChangeColor(npc.picture, kBackdrop, qRgb(0, 0, 0));
    std::string error;
    const auto order = ParseSpriteOrder("3,1,2,4", error);
    const auto arranged = RearrangeSprites(npc.picture, order);
    ASSERT_TRUE(arranged.ok());
    const auto sheet = MakeNegative(arranged.picture, 3);
    ASSERT_TRUE(sheet.ok());
    ASSERT_EQ(sheet.picture.size(), QSize(144, 192));

    for (int d = 0; d < 4; ++d) {
        for (int s = 0; s < 3; ++s) {
            SCOPED_TRACE(testing::Message() << "direction " << d << " step " << s);
            QImage view = Ground();
            platform::BitBlt(view, 0, 0, 24, 48, sheet.picture, 48 * s + 24, 48 * d,
                             platform::RasterOp::SrcAnd);
            platform::BitBlt(view, 0, 0, 24, 48, sheet.picture, 48 * s, 48 * d,
                             platform::RasterOp::SrcInvert);
            const QImage ground = Ground();
            for (int y = 0; y < 48; ++y) {
                for (int x = 0; x < 24; ++x) {
                    const QRgb drawn = DrawingPixel(d, s, x / 2, y / 2);
                    const QRgb expected = drawn == kBackdrop      ? ground.pixel(x, y)
                                          : (drawn & 0xFFFFFF) == 0 ? kNpcOutline
                                                                    : drawn;
                    ASSERT_EQ(view.pixel(x, y), expected) << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace mv::pixwright
