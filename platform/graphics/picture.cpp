/*
 * Creates, clears, resizes and reads or writes single pixels of RGB32 pictures. Every writer first
 * calls EnsureRgb32, so the 32-bit row access that follows matches the pixel layout. Colours are
 * stored through ToPixel and read back through FromPixel.
 */
#include "platform/graphics/picture.h"

#include <algorithm>
#include <cstdint>

namespace mv::platform {

void EnsureRgb32(Picture& picture) {
    // Conversion replaces the whole image, so row pointers taken before this call are stale
    // afterwards; a null picture stays null.
    if (!picture.isNull() && picture.format() != QImage::Format_RGB32)
        picture = picture.convertToFormat(QImage::Format_RGB32);
}

Picture NewPicture(int w, int h, Color fill) {
    if (w < 1 || h < 1) return Picture();
    Picture picture(w, h, QImage::Format_RGB32);
    // A null picture is handed back without filling it.
    if (picture.isNull()) return picture;  // too large to allocate
    Clear(picture, fill);
    return picture;
}

void Clear(Picture& picture, Color fill) {
    if (picture.isNull()) return;
    EnsureRgb32(picture);
    const std::uint32_t pixel = ToPixel(fill);
    const int w = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(picture.scanLine(y));
        std::fill(row, row + w, pixel);
    }
}

void ResizePicture(Picture& picture, int w, int h, Color fill) {
    if (picture.width() == w && picture.height() == h) return;
    Picture resized = NewPicture(w, h, fill);
    if (!resized.isNull() && !picture.isNull()) {
        EnsureRgb32(picture);
        // Example: 100x50 resized to 60x80 copies a 60x50 block; rows 50 to 79 keep the fill.
        const int keepW = std::min(w, picture.width());
        const int keepH = std::min(h, picture.height());
        for (int y = 0; y < keepH; ++y)
            std::copy_n(reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y)), keepW,
                        reinterpret_cast<std::uint32_t*>(resized.scanLine(y)));
    }
    // When NewPicture gives a null picture (a size below 1 or no memory), the picture becomes
    // null.
    picture = std::move(resized);
}

Color GetPixel(const Picture& picture, int x, int y) {
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) return kInvalidColor;
    // Other formats go through QImage::pixel, and FromPixel drops its top byte.
    if (picture.format() == QImage::Format_RGB32)
        return FromPixel(reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y))[x]);
    return FromPixel(picture.pixel(x, y));
}

bool SetPixel(Picture& picture, int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) return false;
    // The picture is converted before the raw 32-bit store.
    EnsureRgb32(picture);
    reinterpret_cast<std::uint32_t*>(picture.scanLine(y))[x] = ToPixel(color);
    return true;
}

}  // namespace mv::platform
