#pragma once
// The one way every figure, icon and overlay of the map view is drawn: its
// negative with SRCAND, then the picture with SRCINVERT, to the same place
// and size. Black is therefore the transparent colour.
#include "platform/graphics/picture.h"

namespace mv {

// A rectangle of view pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Draws the w x h picture at (spriteX, spriteY) of `sprite` through the
// negative at (maskX, maskY) of `mask` onto (x, y) of `dst`. With a clip
// rectangle only the part inside it is drawn.
void DrawTransparent(platform::Picture& dst, int x, int y, int w, int h, const platform::Picture& sprite,
                     int spriteX, int spriteY, const platform::Picture& mask, int maskX, int maskY,
                     const PixelRect* clip = nullptr);

}  // namespace mv
