#pragma once
#include <QImage>
#include <functional>

namespace mv::pixwright::test {

// A w x h RGB32 picture whose pixel (x, y) is colorAt(x, y).
inline QImage PictureOf(int w, int h, const std::function<QRgb(int, int)>& colorAt) {
    QImage picture(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture.setPixel(x, y, colorAt(x, y) | 0xFF000000u);
    return picture;
}

// A picture with black dots scattered among distinct colours, so any
// misplaced pixel or mask shows.
inline QImage SpeckledPicture(int w, int h) {
    return PictureOf(w, h, [](int x, int y) -> QRgb {
        if ((x * 7 + y * 3) % 5 == 0) return qRgb(0, 0, 0);
        return qRgb(10 + x % 200, 30 + y % 200, 1 + (x * y) % 250);
    });
}

inline bool AnyPureBlack(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFFu) == 0) return true;
    return false;
}

}  // namespace mv::pixwright::test
