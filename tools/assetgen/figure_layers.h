#pragma once
// The layers of a walking figure: body, head, gloves, boots, weapon and
// shield, each drawn into one 24 x 48 frame for a direction and a walk step.
// All layers share one skeleton, so any head fits on any body.
#include <functional>

#include "tools/assetgen/pixel_art.h"

namespace mv::assetgen {

enum class View { Front, Back, Side };

// Direction 0 down, 1 up, 2 left, 3 right; step 0 to 2 (step 1 is the
// standing pose, steps 0 and 2 the two strides).
struct Pose {
    int direction = 0;
    int step = 1;

    View view() const { return direction == 0 ? View::Front : direction == 1 ? View::Back : View::Side; }
    // -1 / 0 / +1: which leg leads.
    int stride() const { return step - 1; }
    // Back views are front views seen from behind (left and right swap);
    // right-facing views are left-facing ones flipped.
    bool mirrored() const { return direction == 1 || direction == 3; }
};

using LayerPainter = std::function<void(Cell&, const Pose&)>;

struct BodyLook {
    enum class Cut { Tunic, Robe, Dress, Armour, Apron };
    Cut cut = Cut::Tunic;
    QRgb cloth = 0;
    QRgb sleeves = 0;   // arms; skin colour for bare arms
    QRgb legs = 0;      // trousers
    QRgb trim = 0;      // belt, collar, rivets
};

struct HeadLook {
    enum class Hair { Short, Long, Bald };
    enum class Cover { None, Cap, Helmet, Hood };
    QRgb skin = 0;
    QRgb hair = 0;
    Hair style = Hair::Short;
    Cover cover = Cover::None;
    QRgb coverColour = 0;
};

enum class WeaponKind { None, Sword, Axe, Crossbow, Staff, Dagger, Spear };

LayerPainter PaintBody(BodyLook look);
LayerPainter PaintHead(HeadLook look);
LayerPainter PaintHands(QRgb colour);
LayerPainter PaintFeet(QRgb colour);
LayerPainter PaintWeapon(WeaponKind kind, QRgb metal);
LayerPainter PaintShield(QRgb face, QRgb rim, bool kite);
LayerPainter PaintNothing();

// Common colours.
namespace tone {
inline const QRgb kSkinLight = 0xFFF0C8A0u;
inline const QRgb kSkinTan = 0xFFD2A070u;
inline const QRgb kSkinDark = 0xFF8C5A3Cu;
inline const QRgb kIron = 0xFFA8B0B8u;
inline const QRgb kSteel = 0xFFD0D8E0u;
inline const QRgb kLeather = 0xFF8A5A30u;
inline const QRgb kWood = 0xFF9A6A38u;
}  // namespace tone

}  // namespace mv::assetgen
