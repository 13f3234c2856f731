/*
 * Draws a sprite through its mask onto a picture, first cutting the area down to an optional clip
 * rectangle.
 */
#include "world/transparent_draw.h"

#include <algorithm>

#include "platform/graphics/raster_ops.h"

namespace mv {

void DrawTransparent(platform::Picture& dst, int x, int y, int w, int h, const platform::Picture& sprite,
                     int spriteX, int spriteY, const platform::Picture& mask, int maskX, int maskY,
                     const PixelRect* clip) {
    if (clip != nullptr) {
        const int left = std::max(x, clip->x);
        const int top = std::max(y, clip->y);
        const int right = std::min(x + w, clip->x + clip->width);
        const int bottom = std::min(y + h, clip->y + clip->height);
        // An empty overlap, including one caused by a zero or negative clip size, draws nothing.
        if (right <= left || bottom <= top) return;
        // For example, x = 10 and clip x = 16 give left = 16, so spriteX and maskX move 6 pixels
        // and w shrinks by 6, keeping the sources aligned with the destination.
        spriteX += left - x;
        maskX += left - x;
        spriteY += top - y;
        maskY += top - y;
        x = left;
        y = top;
        w = right - left;
        h = bottom - top;
    }
    platform::BitBlt(dst, x, y, w, h, mask, maskX, maskY, platform::RasterOp::SrcAnd);
    platform::BitBlt(dst, x, y, w, h, sprite, spriteX, spriteY, platform::RasterOp::SrcInvert);
}

}  // namespace mv
