/*
 * Recolours in place: converts to 32-bit RGB if needed, then replaces each pixel whose RGB equals
 * from, ignoring alpha. The tick runs after each row.
 */
#include "pixwright/change_color.h"

namespace mv::pixwright {

long long ChangeColor(QImage& picture, QRgb from, QRgb to, const RowTick& tick) {
    if (picture.isNull()) return 0;
    if (picture.format() != QImage::Format_RGB32) picture = AsRgb32(picture);
    // The written pixel is forced fully opaque.
    const QRgb written = to | 0xFF000000u;
    long long changed = 0;
    const int W = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < W; ++x) {
            if (SameColor(row[x], from)) {
                row[x] = written;
                ++changed;
            }
        }
        if (tick) tick();
    }
    return changed;
}

}  // namespace mv::pixwright
