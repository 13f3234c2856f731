/*
 * Builds an NPC sprite sheet. It checks the grid, creates a black picture of columns x spriteWidth
 * by sprites x spriteHeight, and stretches each cell of the loaded-size grid into its place. Then
 * ChangeColor turns pure black into kNpcOutline. The tick runs once per cell and once per row of
 * the recolouring.
 */
#include "pixwright/npc_compatible.h"

#include <cmath>
#include <limits>

#include "pixwright/answer_numbers.h"
#include "pixwright/change_color.h"
#include "platform/graphics/raster_ops.h"

namespace mv::pixwright {

OperationResult MakeNpcCompatible(const QImage& picture, const NpcGrid& grid, const RowTick& tick) {
    // The negated comparisons also reject NaN.
    if (!(grid.sprites >= 1.0) || !(grid.columns >= 1.0) || !std::isfinite(grid.sprites) ||
        !std::isfinite(grid.columns)) {
        return Failed("The count must be 1 or more.");
    }
    if (!(grid.spriteWidth >= 1.0) || grid.spriteHeight < 1) {
        return Failed("The sprite width and height must be 1 or more.");
    }
    const QImage source = AsRgb32(picture);
    // Cells are cut from the loaded size. Example: loadedWidth 96 with 4 columns gives cellW 24,
    // and each cell is scaled to spriteWidth.
    const double cellH = grid.loadedHeight / grid.sprites;
    const double cellW = grid.loadedWidth / grid.columns;
    const double wantW = grid.columns * grid.spriteWidth;
    const double wantH = grid.sprites * grid.spriteHeight;
    // A side beyond an int is no picture at all (made whole, it would be cut).
    if (wantW > std::numeric_limits<int>::max() || wantH > std::numeric_limits<int>::max())
        return Failed(TooLargeError(wantW, wantH));
    QImage result = BlackPicture(RoundToPixel(wantW), RoundToPixel(wantH), source);
    if (result.isNull()) return Failed(TooLargeError(wantW, wantH));

    // With a fractional count only whole rows are drawn. Example: sprites 2.5 gives r = 0 and 1.
    for (int r = 0; r <= grid.sprites - 1; ++r) {
        for (int c = 0; c <= grid.columns - 1; ++c) {
            platform::StretchBlt(result, RoundToPixel(grid.spriteWidth * c),
                                 RoundToPixel(static_cast<double>(grid.spriteHeight) * r),
                                 RoundToPixel(grid.spriteWidth), grid.spriteHeight, source,
                                 RoundToPixel(cellW * c), RoundToPixel(cellH * r),
                                 RoundToPixel(cellW), RoundToPixel(cellH));
            if (tick) tick();
        }
    }
    // This also recolours any black the cells did not cover.
    ChangeColor(result, qRgb(0, 0, 0), kNpcOutline, tick);
    return OperationResult{std::move(result), {}};
}

}  // namespace mv::pixwright
