/*
 * Paints each enemy's battle picture and the shopkeeper portrait as 96-pixel square images and
 * writes each to the output folder under its path from the enemy_pictures constants. Every picture
 * starts from Backdrop, a sky gradient over a grainy ground band with an oval shadow. Creature
 * then draws the figure's shapes into a fresh layer through a caller-supplied lambda, outlines
 * that layer and overlays it onto the backdrop. Because of this, the outline follows the
 * creature's shapes and not the backdrop. ShopkeeperPortrait repeats the same layer, outline and
 * overlay steps inline instead of going through Creature.
 */
#include "tools/assetgen/enemy_pictures.h"

#include "tools/assetgen/pixel_art.h"

namespace mv::assetgen {

namespace {

// The hand-placed coordinates below assume 96 pixels. For example, the ground band starts at row
// 70 and is 26 rows tall, ending exactly at 96, so changing kEnemyPictureSize would stretch the
// gradient but not the shapes.
constexpr int kS = kEnemyPictureSize;

// A dusky backdrop with a patch of ground, so the creature stands somewhere.
QImage Backdrop(QRgb sky, QRgb ground) {
    QImage pic = NewPicture(kS, kS);
    Cell c(pic, 0, 0, kS, kS);
    // Each row mixes the sky toward a shade 30 darker, with weight y*100/kS. That weight is 0 on
    // the top row and 98 on the bottom row (95*100/96).
    for (int y = 0; y < kS; ++y) c.Rect(0, y, kS, 1, Mix(sky, Shade(sky, -30), y * 100 / kS));
    c.Grain(0, 70, kS, 26, ground, 6, 901);
    // The shadow is centred at (48, 82), inside the ground band, where the creatures' feet and
    // bodies rest.
    c.Ellipse(48, 82, 30, 6, Shade(ground, -35));  // shadow
    return pic;
}

// Draws the creature's shapes into a layer of its own, outlines it and lays
// it over the backdrop.
template <class Draw>
QImage Creature(QRgb sky, QRgb ground, Draw draw) {
    QImage pic = Backdrop(sky, ground);
    QImage layer = NewPicture(kS, kS);
    Cell l(layer, 0, 0, kS, kS);
    // The order matters: draw, then outline, then overlay. If the shapes were outlined after the
    // overlay, the outline would also trace the backdrop.
    draw(l);
    l.Outline();
    Cell(pic, 0, 0, kS, kS).Overlay(l);
    return pic;
}

// Draws two eyes at columns x and x+gap. Each eye is a white ellipse of radius 3 with a 2x3 iris
// starting one row above y, so Eyes(c, 40, 56, 16) puts eyes at columns 40 and 56.
void Eyes(Cell& c, int x, int y, int gap, QRgb iris) {
    for (int ex : {x, x + gap}) {
        c.Ellipse(ex, y, 3, 3, Colour(250, 250, 250));
        c.Rect(ex, y - 1, 2, 3, iris);
    }
}

QImage Slime() {
    return Creature(Colour(60, 90, 120), Colour(70, 120, 60), [](Cell& c) {
        QRgb body = Colour(90, 200, 110);
        // A darker ellipse, 2 pixels lower and wider than the body, is drawn first so it shows as
        // a rim under the body.
        c.Ellipse(48, 62, 30, 20, Shade(body, -40));
        c.Ellipse(48, 60, 28, 18, body);
        c.Ellipse(48, 46, 16, 14, body);
        c.Ellipse(40, 44, 5, 4, Shade(body, 60));
        Eyes(c, 40, 56, 16, Colour(30, 60, 30));
        c.Rect(44, 68, 8, 2, Shade(body, -70));
    });
}

QImage Rat() {
    return Creature(Colour(70, 70, 90), Colour(110, 96, 80), [](Cell& c) {
        QRgb fur = Colour(130, 116, 108);
        // Each two-pixel-thick stroke here is two lines one row apart.
        c.Line(70, 66, 90, 50, Colour(220, 160, 160));  // tail
        c.Line(70, 67, 90, 51, Colour(220, 160, 160));
        c.Ellipse(52, 62, 22, 14, fur);
        c.Ellipse(28, 58, 12, 10, fur);
        c.Ellipse(22, 46, 5, 6, Colour(230, 170, 170));  // ears
        c.Ellipse(34, 46, 5, 6, Colour(230, 170, 170));
        c.Ellipse(17, 62, 3, 3, Colour(220, 120, 130));  // nose
        c.Ellipse(25, 55, 2, 2, Colour(200, 30, 30));
        // Four legs, each 4x6, along the bottom of the body ellipse.
        for (int x : {36, 48, 62, 70}) c.Rect(x, 74, 4, 6, Shade(fur, -30));
    });
}

QImage Wolf() {
    return Creature(Colour(30, 40, 80), Colour(60, 90, 60), [](Cell& c) {
        QRgb fur = Colour(120, 124, 136);
        c.Ellipse(54, 56, 24, 12, fur);
        c.Ellipse(26, 44, 12, 11, fur);
        c.Rect(10, 46, 12, 7, Shade(fur, 20));  // snout
        // Each ear is two adjacent lines one column apart, which makes it 2 pixels wide.
        c.Line(18, 33, 22, 24, fur);            // ears
        c.Line(19, 33, 23, 24, fur);
        c.Line(30, 33, 32, 24, fur);
        c.Line(31, 33, 33, 24, fur);
        c.Ellipse(25, 41, 2, 2, Colour(250, 220, 60));
        c.Line(78, 52, 90, 40, fur);  // tail
        c.Line(78, 54, 91, 42, fur);
        for (int x : {34, 44, 62, 72}) c.Rect(x, 64, 4, 14, Shade(fur, -25));
        c.Rect(12, 53, 8, 1, Colour(240, 240, 240));  // teeth
    });
}

// Shared by Goblin, Shaman and Chief with different skin and cloth colours. Each caller then draws
// its own gear, which paints over these shapes.
void GoblinBody(Cell& c, QRgb skin, QRgb cloth) {
    c.Rect(36, 52, 24, 22, cloth);
    c.Rect(38, 74, 7, 12, Shade(skin, -20));
    c.Rect(51, 74, 7, 12, Shade(skin, -20));
    c.Ellipse(48, 38, 15, 13, skin);
    c.Line(33, 36, 20, 28, skin);  // pointed ears
    c.Line(33, 38, 21, 30, skin);
    c.Line(63, 36, 76, 28, skin);
    c.Line(63, 38, 75, 30, skin);
    c.Ellipse(42, 36, 3, 3, Colour(250, 230, 60));
    c.Ellipse(54, 36, 3, 3, Colour(250, 230, 60));
    c.Rect(41, 36, 2, 2, Colour(30, 20, 20));
    c.Rect(53, 36, 2, 2, Colour(30, 20, 20));
    c.Rect(43, 45, 10, 2, Shade(skin, -60));
    c.Rect(30, 54, 6, 16, skin);  // arms
    c.Rect(60, 54, 6, 16, skin);
}

QImage Goblin() {
    return Creature(Colour(50, 40, 50), Colour(80, 76, 70), [](Cell& c) {
        GoblinBody(c, Colour(110, 160, 70), Colour(120, 80, 50));
        c.Rect(66, 30, 4, 34, Colour(190, 196, 204));  // blade
        c.Rect(62, 62, 12, 3, Colour(120, 80, 40));
    });
}

QImage Shaman() {
    return Creature(Colour(40, 30, 70), Colour(70, 60, 80), [](Cell& c) {
        GoblinBody(c, Colour(90, 150, 110), Colour(110, 50, 140));
        // The brim uses the same colour as the shaman's cloth, so it reads as part of the robe.
        c.Rect(36, 22, 24, 6, Colour(110, 50, 140));  // hood brim
        c.Rect(24, 20, 4, 64, Colour(120, 84, 50));   // staff
        c.Ellipse(26, 16, 6, 6, Colour(250, 120, 40));
        c.Ellipse(26, 16, 3, 3, Colour(255, 230, 140));
    });
}

QImage Bandit() {
    return Creature(Colour(90, 80, 60), Colour(120, 100, 70), [](Cell& c) {
        QRgb skin = Colour(210, 160, 120);
        c.Rect(36, 50, 24, 24, Colour(70, 60, 60));
        c.Rect(38, 74, 8, 12, Colour(60, 50, 40));
        c.Rect(50, 74, 8, 12, Colour(60, 50, 40));
        c.Ellipse(48, 38, 12, 13, skin);
        c.Rect(36, 24, 24, 10, Colour(150, 40, 40));   // bandana
        c.Rect(36, 40, 24, 9, Colour(50, 50, 60));     // mask
        c.Rect(41, 36, 3, 2, Colour(30, 20, 20));
        c.Rect(52, 36, 3, 2, Colour(30, 20, 20));
        c.Rect(30, 52, 6, 18, Colour(70, 60, 60));
        c.Rect(60, 52, 6, 18, Colour(70, 60, 60));
        // The bow's column is 72 + y*y/40, so it is at column 72 when y is 0 and at column 84 at
        // both tips, where y is ±22. Its rows run from 34 to 78, the same span as the string drawn
        // next at column 74.
        for (int y = -22; y <= 22; ++y) c.Set(72 + (y * y) / 40, 56 + y, Colour(140, 100, 60));  // bow
        c.Line(74, 34, 74, 78, Colour(230, 230, 230));
    });
}

QImage Chief() {
    return Creature(Colour(70, 20, 20), Colour(70, 60, 50), [](Cell& c) {
        GoblinBody(c, Colour(80, 130, 60), Colour(150, 150, 160));
        c.Rect(36, 52, 24, 3, Colour(220, 180, 60));
        c.Rect(34, 18, 28, 8, Colour(220, 180, 60));  // crown
        // The spikes sit at columns 34, 41, 48 and 55, which is four spikes along the 28-pixel
        // crown band.
        for (int x = 34; x < 62; x += 7) c.Rect(x, 12, 4, 6, Colour(220, 180, 60));
        c.Set(47, 21, Colour(220, 40, 40));
        c.Rect(70, 14, 6, 14, Colour(170, 176, 184));  // axe
        c.Rect(66, 26, 4, 56, Colour(110, 70, 40));
        c.Rect(58, 14, 8, 14, Colour(170, 176, 184));
    });
}

// Uses the same backdrop, layer, outline and overlay order as Creature, but builds the layer by
// hand.
QImage ShopkeeperPortrait() {
    QImage pic = Backdrop(Colour(150, 120, 90), Colour(120, 84, 50));
    QImage layer = NewPicture(kS, kS);
    Cell c(layer, 0, 0, kS, kS);
    QRgb skin = Colour(240, 200, 160);
    c.Rect(24, 62, 48, 34, Colour(120, 60, 120));
    c.Rect(36, 66, 24, 30, Colour(235, 235, 225));  // apron
    c.Ellipse(48, 40, 18, 20, skin);
    c.Ellipse(48, 24, 18, 8, Colour(90, 70, 60));
    c.Ellipse(41, 38, 2, 2, Colour(40, 30, 30));
    c.Ellipse(55, 38, 2, 2, Colour(40, 30, 30));
    c.Rect(42, 50, 12, 2, Colour(180, 90, 90));
    c.Ellipse(36, 46, 3, 2, Colour(240, 160, 150));
    c.Ellipse(60, 46, 3, 2, Colour(240, 160, 150));
    c.Outline();
    Cell(pic, 0, 0, kS, kS).Overlay(c);
    return pic;
}

}  // namespace

// Each picture is built only when its write call runs. Nothing is cached between calls.
void WriteEnemyPictures(OutputFolder& out) {
    out.WriteBitmap(enemy_pictures::kSlime, Slime());
    out.WriteBitmap(enemy_pictures::kRat, Rat());
    out.WriteBitmap(enemy_pictures::kWolf, Wolf());
    out.WriteBitmap(enemy_pictures::kGoblin, Goblin());
    out.WriteBitmap(enemy_pictures::kShaman, Shaman());
    out.WriteBitmap(enemy_pictures::kBandit, Bandit());
    out.WriteBitmap(enemy_pictures::kChief, Chief());
    out.WriteBitmap(enemy_pictures::kShopkeeperPortrait, ShopkeeperPortrait());
}

}  // namespace mv::assetgen
