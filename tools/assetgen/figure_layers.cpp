/*
 * Builds the layer painters for a 24x48 figure frame: body, head, hands, feet, weapon, shield and
 * an empty layer. Each painter is a lambda that captures its look by value and picks a routine
 * from the pose's view. Body, hands, feet, weapon and shield use their front routine for both
 * Front and Back views, while the head has a separate back routine. Every routine that depends on
 * motion calls SkeletonOf, which derives arm swing, foot lift, hand column and foot offsets from
 * the pose's stride. That shared source keeps separately painted layers of the same pose aligned,
 * for example a weapon staying in the hand.
 */
#include "tools/assetgen/figure_layers.h"

#include <algorithm>

namespace mv::assetgen {

namespace {

// The skeleton in frame pixels (24 x 48, feet at the bottom). Front views put
// the figure's right hand at the low x side; back views are drawn mirrored.
struct Skeleton {
    int rightArmDy, leftArmDy;  // front: arm swing
    int rightLift, leftLift;    // front: raised foot
    int handX;                  // side: near hand column
    int nearFoot, farFoot;      // side: foot offset from the hip
};

// Everything is derived from the single stride value. With stride 1: the right arm drops a row and
// the left arm rises one, the left foot lifts 2, the hand column is 13 and the feet are offset by
// -3 (near) and +3 (far). Stride 0 gives all zeros and hand column 11. Stride -1 lifts the right
// foot instead.
Skeleton SkeletonOf(const Pose& p) {
    int s = p.stride();
    Skeleton k{};
    k.rightArmDy = s;
    k.leftArmDy = -s;
    k.rightLift = s < 0 ? 2 : 0;
    k.leftLift = s > 0 ? 2 : 0;
    k.handX = 11 + 2 * s;
    k.nearFoot = -3 * s;
    k.farFoot = 3 * s;
    return k;
}

// A leg's foot offset is applied in full at kFootY and scaled linearly from zero at kHipY.
constexpr int kHipY = 32;
constexpr int kFootY = 42;

void Leg(Cell& c, int hipX, int footOffset, int bottom, QRgb colour) {
    for (int y = kHipY; y <= bottom; ++y) {
        // The offset is interpolated over the 10 rows from hip to foot, with division truncating
        // toward zero. For example, an offset of -3 gives a shift of -1 at row 37 and -3 at row
        // 42.
        int x = hipX + footOffset * (y - kHipY) / (kFootY - kHipY);
        c.Rect(x, y, 3, 1, colour);
    }
}

void Arm(Cell& c, int fromX, int toX, int toY, QRgb colour) {
    c.Line(fromX, 22, toX, toY, colour);
    c.Line(fromX + 1, 22, toX + 1, toY, colour);
}

void PaintBodyFront(Cell& c, const Pose& p, const BodyLook& b) {
    Skeleton k = SkeletonOf(p);
    // Robes and dresses skip the legs and instead draw a flared skirt further down.
    bool skirt = b.cut == BodyLook::Cut::Robe || b.cut == BodyLook::Cut::Dress;
    if (!skirt) {
        // Front legs hang straight (offset 0). A lifted foot shortens its leg by 2 rows, so the
        // leg ends at row 39 instead of 41, matching the raised foot in PaintFeet.
        Leg(c, 8, 0, 41 - k.rightLift, b.legs);
        Leg(c, 13, 0, 41 - k.leftLift, Shade(b.legs, -15));
    }
    // Sleeves shift up or down by the arm swing. The left sleeve is 15 darker, like the left leg,
    // so the two sides read apart.
    c.Rect(5, 22 + k.rightArmDy, 2, 9, b.sleeves);
    c.Rect(17, 22 + k.leftArmDy, 2, 9, Shade(b.sleeves, -15));
    c.Rect(7, 21, 10, 11, b.cloth);
    c.Rect(8, 22, 1, 9, Shade(b.cloth, 25));  // light from the left
    c.Rect(15, 22, 1, 9, Shade(b.cloth, -25));
    if (skirt) {
        int hem = p.stride();
        for (int y = 31; y <= 42; ++y) {
            // The skirt widens by one pixel on each side every four rows. Rows 31 to 34 are 10
            // wide, rows 35 to 38 are 12 and rows 39 to 42 are 14. Rows below 38 also shift by the
            // stride so the hem sways, and row 42 is darkened as the hem.
            int spread = (y - 31) / 4;
            c.Rect(7 - spread + (y > 38 ? hem : 0), y, 10 + 2 * spread, 1, y == 42 ? Shade(b.cloth, -30) : b.cloth);
        }
    }
    // The trim is drawn after the torso and skirt so it lies on top of them.
    switch (b.cut) {
    case BodyLook::Cut::Tunic:
        c.Rect(7, 30, 10, 1, b.trim);  // belt
        c.Rect(10, 21, 4, 1, b.trim);  // collar
        break;
    case BodyLook::Cut::Armour:
        c.Rect(5, 21, 3, 2, b.trim);  // shoulder plates
        c.Rect(16, 21, 3, 2, b.trim);
        for (int y = 23; y < 30; y += 3) c.Rect(9, y, 6, 1, Shade(b.cloth, -35));
        c.Rect(7, 30, 10, 1, b.trim);
        break;
    case BodyLook::Cut::Apron:
        c.Rect(9, 24, 6, 10, b.trim);
        c.Rect(9, 23, 6, 1, Shade(b.trim, -30));
        break;
    case BodyLook::Cut::Robe:
        c.Rect(11, 21, 2, 21, b.trim);  // front seam
        break;
    case BodyLook::Cut::Dress:
        c.Rect(7, 27, 10, 1, b.trim);
        break;
    }
}

void PaintBodySide(Cell& c, const Pose& p, const BodyLook& b) {
    Skeleton k = SkeletonOf(p);
    bool skirt = b.cut == BodyLook::Cut::Robe || b.cut == BodyLook::Cut::Dress;
    if (!skirt) {
        // The far leg is darker and painted first, so the near leg covers it where they cross.
        Leg(c, 10, k.farFoot, 41, Shade(b.legs, -30));
        Leg(c, 10, k.nearFoot, 41, b.legs);
    }
    c.Rect(9, 21, 6, 11, b.cloth);
    c.Rect(9, 22, 1, 9, Shade(b.cloth, 25));
    if (skirt) {
        for (int y = 31; y <= 42; ++y) {
            int spread = (y - 31) / 4;
            // The side hem sways opposite to the stride's sign, against the direction the front
            // view uses.
            int sway = y > 38 ? -p.stride() : 0;
            c.Rect(9 - spread + sway, y, 6 + 2 * spread, 1, y == 42 ? Shade(b.cloth, -30) : b.cloth);
        }
    }
    switch (b.cut) {
    case BodyLook::Cut::Tunic:
    case BodyLook::Cut::Dress:
        // The dress waistband sits at row 27, matching the front view, while the tunic belt sits
        // at row 30.
        c.Rect(9, b.cut == BodyLook::Cut::Dress ? 27 : 30, 6, 1, b.trim);
        break;
    case BodyLook::Cut::Armour:
        c.Rect(10, 21, 4, 2, b.trim);
        c.Rect(9, 30, 6, 1, b.trim);
        break;
    case BodyLook::Cut::Apron:
        c.Rect(8, 24, 2, 10, b.trim);
        break;
    case BodyLook::Cut::Robe:
        c.Rect(9, 21, 1, 21, b.trim);
        break;
    }
    // The arm is painted last so it lies across the torso, running from shoulder column 11 at row
    // 22 to the hand at (handX, 29).
    Arm(c, 11, k.handX, 29, b.sleeves);
}

// An 8x9 block covering rows 12 to 20, with its four corner pixels cleared to round it. Every
// caller here passes column 8.
void HeadShape(Cell& c, int x0, QRgb skin) {
    c.Rect(x0, 12, 8, 9, skin);
    c.Set(x0, 12, kTransparent);
    c.Set(x0 + 7, 12, kTransparent);
    c.Set(x0, 20, kTransparent);
    c.Set(x0 + 7, 20, kTransparent);
}

void PaintHeadFront(Cell& c, const HeadLook& h) {
    HeadShape(c, 8, h.skin);
    QRgb eye = Colour(40, 28, 36);
    c.Set(10, 16, eye);
    c.Set(13, 16, eye);
    c.Rect(11, 19, 2, 1, Shade(h.skin, -45));
    // Hair is drawn only when the head is bare or capped. A helmet or hood hides it, and the cap
    // drawn afterwards covers the top rows of the hair.
    if (h.cover == HeadLook::Cover::None || h.cover == HeadLook::Cover::Cap) {
        switch (h.style) {
        case HeadLook::Hair::Short:
            c.Rect(9, 11, 6, 1, h.hair);
            c.Rect(8, 12, 8, 2, h.hair);
            c.Rect(8, 14, 1, 2, h.hair);
            c.Rect(15, 14, 1, 2, h.hair);
            break;
        case HeadLook::Hair::Long:
            c.Rect(9, 11, 6, 1, h.hair);
            c.Rect(8, 12, 8, 2, h.hair);
            c.Rect(7, 13, 2, 10, h.hair);
            c.Rect(15, 13, 2, 10, h.hair);
            break;
        case HeadLook::Hair::Bald:
            c.Rect(8, 15, 1, 3, h.hair);
            c.Rect(15, 15, 1, 3, h.hair);
            break;
        }
    }
    switch (h.cover) {
    case HeadLook::Cover::None:
        break;
    case HeadLook::Cover::Cap:
        c.Rect(8, 10, 8, 4, h.coverColour);
        c.Rect(7, 13, 10, 1, Shade(h.coverColour, -30));
        break;
    case HeadLook::Cover::Helmet:
        c.Rect(8, 9, 8, 1, h.coverColour);
        c.Rect(7, 10, 10, 5, h.coverColour);
        c.Rect(7, 15, 2, 4, Shade(h.coverColour, -25));
        c.Rect(15, 15, 2, 4, Shade(h.coverColour, -25));
        c.Rect(11, 14, 2, 3, Shade(h.coverColour, -25));  // nose guard
        c.Rect(9, 10, 2, 1, Shade(h.coverColour, 40));
        break;
    case HeadLook::Cover::Hood:
        c.Rect(8, 9, 8, 1, h.coverColour);
        c.Rect(7, 10, 10, 3, h.coverColour);
        c.Rect(7, 13, 2, 9, h.coverColour);
        c.Rect(15, 13, 2, 9, h.coverColour);
        break;
    }
}

void PaintHeadBack(Cell& c, const HeadLook& h) {
    HeadShape(c, 8, h.skin);
    switch (h.style) {
    // Seen from behind, the hair is drawn whatever the cover, and any cover is then painted over
    // it.
    case HeadLook::Hair::Short: c.Rect(8, 11, 8, 7, h.hair); c.Set(8, 11, kTransparent); c.Set(15, 11, kTransparent); break;
    case HeadLook::Hair::Long: c.Rect(8, 11, 8, 8, h.hair); c.Rect(7, 13, 10, 10, h.hair); break;
    case HeadLook::Hair::Bald: c.Rect(8, 15, 8, 3, h.hair); break;
    }
    switch (h.cover) {
    case HeadLook::Cover::None: break;
    case HeadLook::Cover::Cap: c.Rect(8, 10, 8, 5, h.coverColour); break;
    case HeadLook::Cover::Helmet:
        c.Rect(8, 9, 8, 1, h.coverColour);
        c.Rect(7, 10, 10, 10, h.coverColour);
        c.Rect(8, 12, 8, 1, Shade(h.coverColour, -30));
        break;
    case HeadLook::Cover::Hood: c.Rect(8, 9, 8, 1, h.coverColour); c.Rect(7, 10, 10, 13, h.coverColour); break;
    }
}

void PaintHeadSide(Cell& c, const HeadLook& h) {
    HeadShape(c, 8, h.skin);
    // The face points toward low x. The nose is one pixel past the head's left edge, with the eye
    // and mouth just behind it.
    c.Set(7, 16, h.skin);  // nose
    c.Set(9, 15, Colour(40, 28, 36));
    c.Set(8, 19, Shade(h.skin, -45));
    if (h.cover == HeadLook::Cover::None || h.cover == HeadLook::Cover::Cap) {
        switch (h.style) {
        case HeadLook::Hair::Short: c.Rect(9, 11, 6, 2, h.hair); c.Rect(12, 13, 4, 5, h.hair); break;
        case HeadLook::Hair::Long: c.Rect(9, 11, 6, 2, h.hair); c.Rect(12, 13, 5, 10, h.hair); break;
        case HeadLook::Hair::Bald: c.Rect(13, 15, 3, 3, h.hair); break;
        }
    }
    switch (h.cover) {
    case HeadLook::Cover::None: break;
    case HeadLook::Cover::Cap:
        c.Rect(8, 10, 8, 4, h.coverColour);
        c.Rect(6, 13, 4, 1, Shade(h.coverColour, -30));
        break;
    case HeadLook::Cover::Helmet:
        c.Rect(9, 9, 7, 1, h.coverColour);
        c.Rect(8, 10, 9, 5, h.coverColour);
        c.Rect(12, 15, 5, 4, Shade(h.coverColour, -25));
        c.Rect(10, 10, 2, 1, Shade(h.coverColour, 40));
        break;
    case HeadLook::Cover::Hood:
        c.Rect(9, 9, 7, 1, h.coverColour);
        c.Rect(8, 10, 9, 3, h.coverColour);
        c.Rect(11, 13, 6, 9, h.coverColour);
        break;
    }
}

// A 2-pixel column from top to bottom inclusive, with the left column lightened. For example, a
// top of hy-13 and a bottom of hy-2 give a 12-row blade.
void Blade(Cell& c, int x, int top, int bottom, QRgb metal) {
    c.Rect(x, top, 2, bottom - top + 1, metal);
    c.Rect(x, top, 1, bottom - top + 1, Shade(metal, 30));
}

void PaintWeaponFront(Cell& c, const Pose& p, WeaponKind kind, QRgb metal) {
    Skeleton k = SkeletonOf(p);
    // This is the same row PaintHands uses for the right hand (31 plus the arm swing), so the
    // weapon moves with the swinging arm.
    int hy = 31 + k.rightArmDy;  // right hand, top row
    QRgb wood = tone::kWood;
    switch (kind) {
    case WeaponKind::None: break;
    case WeaponKind::Sword:
        Blade(c, 4, hy - 13, hy - 2, metal);
        c.Rect(2, hy - 1, 6, 1, Colour(200, 170, 60));  // crossguard
        c.Rect(4, hy, 2, 3, tone::kLeather);
        break;
    case WeaponKind::Dagger:
        Blade(c, 4, hy - 6, hy - 2, metal);
        c.Rect(3, hy - 1, 4, 1, Colour(200, 170, 60));
        c.Rect(4, hy, 2, 2, tone::kLeather);
        break;
    case WeaponKind::Axe:
        c.Rect(4, hy - 12, 2, 16, wood);
        c.Rect(0, hy - 12, 4, 5, metal);
        c.Rect(0, hy - 12, 1, 5, Shade(metal, 40));
        break;
    case WeaponKind::Spear:
        c.Rect(4, hy - 24, 2, 30, wood);
        c.Rect(4, hy - 28, 2, 4, metal);
        c.Set(4, hy - 29, metal);
        break;
    case WeaponKind::Staff:
        c.Rect(4, hy - 20, 2, 30, wood);
        c.Rect(3, hy - 24, 4, 4, Colour(90, 160, 255));
        c.Set(4, hy - 23, Colour(220, 240, 255));
        break;
    case WeaponKind::Crossbow:
        // The stock hangs from the hand; the bow lies across its far end.
        c.Rect(4, hy - 9, 2, 13, wood);
        c.Rect(4, hy - 9, 1, 13, Shade(wood, 20));
        // The bow's row is hy-9 + x*x/12, so the tips at x = ±5 sit 2 rows below the centre.
        for (int x = -5; x <= 5; ++x) c.Set(5 + x, hy - 9 + (x * x) / 12, metal);
        c.Line(0, hy - 6, 10, hy - 6, Colour(230, 230, 230));
        break;
    }
}

void PaintWeaponSide(Cell& c, const Pose& p, WeaponKind kind, QRgb metal) {
    Skeleton k = SkeletonOf(p);
    // With stride 0 the hand column is 11, so hx is 10. Shapes here extend toward lower x, the
    // direction the side view faces.
    int hx = k.handX - 1, hy = 29;  // the hand that holds it, toward the facing side
    QRgb wood = tone::kWood;
    switch (kind) {
    case WeaponKind::None: break;
    case WeaponKind::Sword:
        c.Line(hx - 1, hy - 1, hx - 8, hy - 8, metal);
        c.Line(hx - 2, hy - 1, hx - 9, hy - 8, Shade(metal, 30));
        c.Line(hx - 3, hy + 1, hx + 1, hy - 3, Colour(200, 170, 60));
        break;
    case WeaponKind::Dagger:
        c.Line(hx - 1, hy - 1, hx - 4, hy - 4, metal);
        c.Line(hx - 2, hy - 1, hx - 5, hy - 4, Shade(metal, 30));
        break;
    case WeaponKind::Axe:
        c.Line(hx + 1, hy + 2, hx - 5, hy - 10, wood);
        c.Rect(hx - 9, hy - 12, 5, 4, metal);
        break;
    case WeaponKind::Spear:
        c.Rect(hx, hy - 24, 2, 30, wood);
        c.Rect(hx, hy - 28, 2, 4, metal);
        break;
    case WeaponKind::Staff:
        c.Rect(hx, hy - 18, 2, 30, wood);
        c.Rect(hx - 1, hy - 22, 4, 4, Colour(90, 160, 255));
        break;
    case WeaponKind::Crossbow:
        // The stock points ahead, the bow stands across its front end.
        c.Rect(hx - 9, hy - 1, 11, 2, wood);
        c.Rect(hx - 9, hy - 1, 11, 1, Shade(wood, 20));
        // The side bow curves on columns: hx-9 + y*y/12 puts the tips at y = ±5 two columns ahead
        // of the stock's end.
        for (int y = -5; y <= 5; ++y) c.Set(hx - 9 + (y * y) / 12, hy + y, metal);
        c.Line(hx - 6, hy - 4, hx - 6, hy + 4, Colour(230, 230, 230));
        break;
    }
}

void PaintShieldAt(Cell& c, int x, int y, int w, int h, QRgb face, QRgb rim, bool kite) {
    if (kite) {
        for (int j = 0; j < h; ++j) {
            // Rows in the lower half narrow toward a point. With w = 7 and h = 13, the inset is
            // (j-6)*3/7: 0 at row 7, 1 at row 10 and 2 at row 12, so row 12 is 3 pixels wide. The
            // face fills inside the rim except on the first and last rows and where the row is too
            // narrow.
            int inset = j > h / 2 ? (j - h / 2) * (w / 2) / (h - h / 2) : 0;
            c.Rect(x + inset, y + j, w - 2 * inset, 1, rim);
            if (j > 0 && j < h - 1 && w - 2 * inset - 2 > 0) c.Rect(x + inset + 1, y + j, w - 2 * inset - 2, 1, face);
        }
        c.Rect(x + w / 2, y + 2, 1, h - 5, rim);
        c.Rect(x + 1, y + h / 3, w - 2, 1, rim);
    } else {
        // Drawing the face ellipse one pixel smaller over the rim ellipse leaves a one-pixel rim.
        c.Ellipse(x + w / 2, y + h / 2, w / 2, h / 2, rim);
        c.Ellipse(x + w / 2, y + h / 2, w / 2 - 1, h / 2 - 1, face);
        c.Set(x + w / 2, y + h / 2, rim);  // boss
        c.Set(x + w / 2 - 1, y + h / 2 - 1, Shade(face, 40));
    }
}

}  // namespace

// The look is captured by value, so the painter does not depend on the caller's BodyLook after it
// returns.
LayerPainter PaintBody(BodyLook look) {
    return [look](Cell& c, const Pose& p) {
        if (p.view() == View::Side) PaintBodySide(c, p, look);
        else PaintBodyFront(c, p, look);
    };
}

LayerPainter PaintHead(HeadLook look) {
    return [look](Cell& c, const Pose& p) {
        switch (p.view()) {
        case View::Front: PaintHeadFront(c, look); break;
        case View::Back: PaintHeadBack(c, look); break;
        case View::Side: PaintHeadSide(c, look); break;
        }
    };
}

// The side hand sits at (handX, 29), where the side arm line ends. Front hands sit at row 31 plus
// the arm swing, just below each 9-row sleeve that starts at row 22 plus the same swing.
LayerPainter PaintHands(QRgb colour) {
    return [colour](Cell& c, const Pose& p) {
        Skeleton k = SkeletonOf(p);
        if (p.view() == View::Side) {
            c.Rect(k.handX, 29, 2, 2, colour);
            return;
        }
        c.Rect(5, 31 + k.rightArmDy, 2, 2, colour);
        c.Rect(17, 31 + k.leftArmDy, 2, 2, Shade(colour, -15));
    };
}

// Front feet start at row 42 minus the lift, directly below the leg ends at row 41 minus the lift.
// Side feet are offset from column 9 by the skeleton's foot offsets.
LayerPainter PaintFeet(QRgb colour) {
    return [colour](Cell& c, const Pose& p) {
        Skeleton k = SkeletonOf(p);
        if (p.view() == View::Side) {
            c.Rect(9 + k.farFoot, 42, 4, 3, Shade(colour, -30));
            c.Rect(9 + k.nearFoot, 42, 4, 3, colour);
            c.Rect(9 + k.nearFoot, 42, 4, 1, Shade(colour, 25));
            return;
        }
        c.Rect(7, 42 - k.rightLift, 4, 3, colour);
        c.Rect(13, 42 - k.leftLift, 4, 3, Shade(colour, -15));
        c.Rect(7, 42 - k.rightLift, 4, 1, Shade(colour, 25));
    };
}

LayerPainter PaintWeapon(WeaponKind kind, QRgb metal) {
    return [kind, metal](Cell& c, const Pose& p) {
        if (p.view() == View::Side) PaintWeaponSide(c, p, kind, metal);
        else PaintWeaponFront(c, p, kind, metal);
    };
}

LayerPainter PaintShield(QRgb face, QRgb rim, bool kite) {
    return [face, rim, kite](Cell& c, const Pose& p) {
        // In side view the shield shifts one column per stride unit. In front view it rides the
        // left arm at column 16 and moves with the left arm's swing. Kite shields are 13 tall,
        // round ones 10 in side view and 9 in front view.
        if (p.view() == View::Side) PaintShieldAt(c, 7 + p.stride(), 22, 7, kite ? 13 : 10, face, rim, kite);
        else PaintShieldAt(c, 16, 23 + SkeletonOf(p).leftArmDy, 7, kite ? 13 : 9, face, rim, kite);
    };
}

// Returns a painter that leaves the layer untouched, for figures that have nothing in a given
// layer.
LayerPainter PaintNothing() {
    return [](Cell&, const Pose&) {};
}

}  // namespace mv::assetgen
