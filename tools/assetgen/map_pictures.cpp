/*
 * Paints the small map pictures into 24 x 24 Cells, puts each beside its mask with WriteMask, and
 * builds a dithered night overlay beside its negative. IconStrip makes a 48 x 24 strip for one
 * icon. MarkerPicture stacks five icons into a 48 x 120 column. WriteMapPictures writes the three
 * finished pictures.
 */
#include "tools/assetgen/map_pictures.h"

#include <cmath>

#include "tools/assetgen/asset_paths.h"
#include "tools/assetgen/pixel_art.h"

namespace mv::assetgen {

namespace {

// All coordinates fall inside the 24 x 24 cell. Outline runs last so it traces the finished shape.
void Sack(Cell& c) {
    QRgb cloth = Colour(176, 128, 72);
    c.Ellipse(12, 15, 7, 6, cloth);
    c.Rect(9, 7, 6, 4, cloth);
    c.Rect(8, 10, 8, 1, Colour(120, 40, 40));  // the cord
    c.Ellipse(9, 14, 2, 2, Shade(cloth, 30));
    c.Rect(17, 4, 1, 3, Colour(255, 240, 120));  // a glint
    c.Rect(16, 5, 3, 1, Colour(255, 240, 120));
    c.Outline();
}

void SpeechBubble(Cell& c) {
    c.Rect(3, 3, 18, 12, Colour(250, 250, 250));
    c.Rect(6, 15, 3, 2, Colour(250, 250, 250));
    c.Rect(5, 17, 2, 1, Colour(250, 250, 250));
    for (int x = 6; x <= 16; x += 5) c.Rect(x, 8, 3, 2, Colour(40, 80, 200));
    c.Outline();
}

void WarpSwirl(Cell& c) {
    c.Ellipse(12, 12, 9, 9, Colour(110, 40, 170));
    c.Ellipse(12, 12, 6, 6, Colour(180, 90, 240));
    c.Ellipse(12, 12, 3, 3, Colour(240, 200, 255));
    c.Outline();
}

void EventStar(Cell& c) {
    QRgb gold = Colour(250, 210, 40);
    c.Rect(10, 2, 4, 20, gold);
    c.Rect(2, 10, 20, 4, gold);
    c.Line(5, 5, 18, 18, gold);
    c.Line(18, 5, 5, 18, gold);
    c.Rect(11, 5, 2, 9, Colour(200, 40, 40));  // "!"
    c.Rect(11, 16, 2, 2, Colour(200, 40, 40));
    c.Outline();
}

void StartFlag(Cell& c) {
    c.Rect(6, 2, 2, 20, Colour(120, 80, 40));
    c.Rect(8, 3, 11, 8, Colour(40, 200, 70));
    c.Rect(8, 3, 11, 1, Colour(120, 240, 140));
    c.Rect(4, 21, 6, 2, Colour(120, 80, 40));
    c.Outline();
}

// The icon is drawn into the left 24 x 24 half. WriteMask then fills the right half, starting at x
// 24, from it.
QImage IconStrip(void (*icon)(Cell&)) {
    QImage strip = NewPicture(48, 24);
    Cell c(strip, 0, 0, 24, 24);
    icon(c);
    WriteMask(strip, 0, 0, 24, 0, 24, 24, strip);
    return strip;
}

QImage MarkerPicture() {
    // The array order sets each icon's row: speech bubble at y 0, warp 24, sack 48, star 72, flag
    // 96.
    void (*icons[])(Cell&) = {SpeechBubble, WarpSwirl, Sack, EventStar, StartFlag};
    QImage markers = NewPicture(48, 24 * 5);
    for (int k = 0; k < 5; ++k) {
        Cell c(markers, 0, 24 * k, 24, 24);
        icons[k](c);
        WriteMask(markers, 0, 24 * k, 24, 24 * k, 24, 24, markers);
    }
    return markers;
}

// Night: a screen of dark pixels, thin around the player's usual place in the
// view and thicker toward the edges. An ordered dither keeps it even and the
// same on every run; the negative beside it lets the view show through.
QImage NightPicture() {
    constexpr int kW = 433, kH = 410;
    static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The screen fills x 0 to 432, column 433 is left as NewPicture made it, and the negative
    // starts at x 434.
    QImage night = NewPicture(2 * kW + 1, kH);
    // The centre is (204, 216): column 8 of 24 px plus half a tile, and row 9 of 24 px.
    const double cx = 8 * 24 + 12, cy = 9 * 24;
    QRgb dark = Colour(8, 10, 36);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            double d = std::hypot(x - cx, y - cy);
            // Density is 0.25 within 40 px of the centre and rises linearly to 0.70 at 180 px and
            // beyond. At d = 110 it is 0.475, which gives int(7.6) = 7, so 7 of each 16 pixels are
            // dark.
            double density = std::clamp((d - 40.0) / 140.0, 0.0, 1.0) * 0.45 + 0.25;
            bool shaded = kBayer[y % 4][x % 4] < static_cast<int>(density * 16.0);
            night.setPixel(x, y, shaded ? dark : kTransparent);
            // The negative is the inverse: transparent where the screen is dark, opaque white
            // elsewhere.
            night.setPixel(kW + 1 + x, y, shaded ? kTransparent : 0xFFFFFFFFu);
        }
    return night;
}

}  // namespace

void WriteMapPictures(OutputFolder& out) {
    out.WriteBitmap(paths::kGroundItems, IconStrip(Sack));
    out.WriteBitmap(paths::kSpecialPics, MarkerPicture());
    out.WriteBitmap(paths::kNight, NightPicture());
}

}  // namespace mv::assetgen
