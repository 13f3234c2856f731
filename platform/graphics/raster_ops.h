#pragma once
#include "platform/graphics/picture.h"

namespace mv::platform {

// How a copied pixel meets the pixel already in the destination.
enum class RasterOp {
    SrcCopy,    // dst = src
    SrcAnd,     // dst = dst & src   (a mask: white keeps, black clears)
    SrcPaint,   // dst = dst | src
    SrcInvert,  // dst = dst ^ src   (a sprite over a cleared hole)
};

// Copies the w x h block at (sx, sy) of `src` to (x, y) of `dst`, combining
// with `op`. The block is clipped to both pictures at every edge: parts that
// lie outside either picture are neither read nor written. `src` may be `dst`
// itself; overlapping blocks copy as if the source were read first.
// A width or height below 1 draws nothing.
void BitBlt(Picture& dst, int x, int y, int w, int h, const Picture& src, int sx, int sy,
            RasterOp op = RasterOp::SrcCopy);

// Copies the sw x sh block at (sx, sy) of `src` onto the w x h block at (x, y)
// of `dst`, scaling it, combining with `op`. The scaling is the desktop's
// default stretch mode; each axis is scaled on its own:
//
//  - shrinking (source length S > destination length D): source pixel s goes
//    to destination pixel floor(s * D / S), and all source pixels that land
//    on the same destination pixel are combined by bitwise AND. Destination
//    pixel d thus takes the AND of source pixels
//    ceil(d * S / D) .. ceil((d + 1) * S / D) - 1. Any colour other than
//    black only survives where it is present across the whole span, so thin
//    black outlines on a light background are kept when shrinking.
//  - enlarging or equal (S <= D): destination pixel d repeats source pixel
//    floor(d * S / D) (nearest neighbour; equal sizes copy one to one).
//
// When both axes shrink, the AND runs over the whole block of source pixels
// that lands on one destination pixel. Source pixels outside `src` take no
// part; a destination pixel whose whole span lies outside `src` is left as
// it was. The destination is clipped to `dst`. A size below 1 (mirroring by
// negative sizes is not supported) draws nothing.
void StretchBlt(Picture& dst, int x, int y, int w, int h, const Picture& src, int sx, int sy,
                int sw, int sh, RasterOp op = RasterOp::SrcCopy);

}  // namespace mv::platform
