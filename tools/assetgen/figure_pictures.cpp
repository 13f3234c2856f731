/*
 * Builds every equipment layer sheet and every NPC sheet from two tables that pair an output path
 * with what to paint, then writes each one as a bitmap. LayerPictures gives each layer path one
 * painter, and LayerSheet renders it. NpcFigures puts six painters together into a Figure for each
 * NPC, and FigureSheet renders the whole sheet. Both tables are built fresh on every call to
 * WriteFigurePictures, so editing an entry only changes what gets written.
 */
#include "tools/assetgen/figure_pictures.h"

#include "tools/assetgen/asset_paths.h"
#include "tools/assetgen/character_sheets.h"

namespace mv::assetgen {

namespace {

using Cut = BodyLook::Cut;
using Hair = HeadLook::Hair;
using Cover = HeadLook::Cover;

// The default figure: light clothes, a bare head, bare hands, plain boots.
const BodyLook kLightClothes{Cut::Tunic, Colour(70, 110, 170), Colour(70, 110, 170), Colour(110, 80, 50),
                             Colour(90, 60, 30)};
// The cover is None, so the cover colour is left at 0. The skin and hair match the cap, helm and
// hood heads below.
const HeadLook kBareHead{tone::kSkinLight, Colour(120, 72, 36), Hair::Short, Cover::None, 0};
// Shared by the default boots layer and several NPCs, so their feet match the plain boots.
const QRgb kBootBrown = Colour(96, 60, 34);

// One layer sheet to write: the path constant it goes to and the painter that draws its frames.
struct NamedLayer {
    const char* path;
    LayerPainter painter;
};

// The order of the entries is the order in which WriteFigurePictures writes the files. Each empty
// slot uses PaintNothing, so that slot still gets a sheet with nothing drawn on it.
std::vector<NamedLayer> LayerPictures() {
    // BodyLook fields in order: cut, cloth, sleeves, legs, trim. For example, padded has a beige
    // cloth, darker sleeves, brown legs and a tan trim.
    const BodyLook padded{Cut::Tunic, Colour(196, 180, 140), Colour(176, 160, 120), Colour(110, 80, 50),
                          Colour(130, 110, 80)};
    const BodyLook leather{Cut::Armour, Colour(140, 96, 52), Colour(120, 80, 44), Colour(90, 70, 50),
                           Colour(100, 64, 30)};
    const BodyLook chain{Cut::Armour, Colour(150, 156, 164), Colour(130, 136, 146), Colour(80, 70, 60),
                         Colour(110, 80, 40)};
    const BodyLook plate{Cut::Armour, Colour(200, 208, 218), Colour(180, 188, 200), Colour(160, 168, 178),
                         Colour(220, 180, 60)};
    // Cloth, sleeves and legs share one colour, so the robe reads as a single garment under a gold
    // trim.
    const BodyLook robe{Cut::Robe, Colour(70, 50, 140), Colour(70, 50, 140), Colour(70, 50, 140),
                        Colour(220, 190, 70)};
    // These heads keep kBareHead's skin, hair and hair style. Only the cover and its colour
    // change, so swapping head pieces keeps the same face.
    const HeadLook cap{tone::kSkinLight, Colour(120, 72, 36), Hair::Short, Cover::Cap, tone::kLeather};
    const HeadLook helm{tone::kSkinLight, Colour(120, 72, 36), Hair::Short, Cover::Helmet, tone::kIron};
    const HeadLook hood{tone::kSkinLight, Colour(120, 72, 36), Hair::Short, Cover::Hood, Colour(60, 90, 60)};
    return {
        {paths::kDefaultBody, PaintBody(kLightClothes)},
        {paths::kEmptyBody, PaintNothing()},
        {paths::kPaddedVest, PaintBody(padded)},
        {paths::kLeatherArmour, PaintBody(leather)},
        {paths::kChainMail, PaintBody(chain)},
        {paths::kPlateArmour, PaintBody(plate)},
        {paths::kMageRobe, PaintBody(robe)},
        {paths::kDefaultHead, PaintHead(kBareHead)},
        {paths::kEmptyHead, PaintNothing()},
        {paths::kLeatherCap, PaintHead(cap)},
        {paths::kIronHelm, PaintHead(helm)},
        {paths::kHood, PaintHead(hood)},
        {paths::kDefaultShield, PaintShield(Colour(150, 100, 50), Colour(100, 70, 40), false)},
        {paths::kIronShield, PaintShield(Colour(60, 90, 170), tone::kIron, true)},
        {paths::kDefaultBoots, PaintFeet(kBootBrown)},
        {paths::kEmptyBoots, PaintNothing()},
        {paths::kIronBoots, PaintFeet(tone::kIron)},
        {paths::kDefaultGloves, PaintHands(tone::kSkinLight)},
        {paths::kEmptyGloves, PaintNothing()},
        {paths::kLeatherGloves, PaintHands(tone::kLeather)},
        // Fists: the bare hands of the gloves layer are the whole weapon.
        {paths::kDefaultWeapon, PaintNothing()},
        {paths::kDagger, PaintWeapon(WeaponKind::Dagger, tone::kSteel)},
        {paths::kShortSword, PaintWeapon(WeaponKind::Sword, tone::kIron)},
        {paths::kLongSword, PaintWeapon(WeaponKind::Sword, tone::kSteel)},
        {paths::kBattleAxe, PaintWeapon(WeaponKind::Axe, tone::kIron)},
        {paths::kHuntingCrossbow, PaintWeapon(WeaponKind::Crossbow, tone::kIron)},
        {paths::kOakStaff, PaintWeapon(WeaponKind::Staff, tone::kWood)},
    };
}

// One NPC sheet to write: its path and the complete figure painted on it.
struct NamedFigure {
    const char* path;
    Figure figure;
};

// Each entry gives the body look, the head look, the hand colour and the boot colour, and
// optionally a weapon and a shield painter.
std::vector<NamedFigure> NpcFigures() {
    // Weapon and shield default to empty LayerPainter objects for NPCs who carry neither, such as
    // the villager or the shopkeeper.
    auto figure = [](BodyLook body, HeadLook head, QRgb hands, QRgb feet, LayerPainter weapon = {},
                     LayerPainter shield = {}) {
        // The painters go into Figure in the order body, head, hands, feet, weapon, shield. The
        // two optional painters are moved in rather than copied.
        return Figure{PaintBody(body), PaintHead(head), PaintHands(hands), PaintFeet(feet), std::move(weapon),
                      std::move(shield)};
    };
    return {
        {paths::kNpcVillager,
         figure({Cut::Tunic, Colour(60, 140, 70), Colour(60, 140, 70), Colour(120, 100, 70), Colour(80, 60, 30)},
                {tone::kSkinTan, Colour(60, 40, 24), Hair::Short, Cover::None, 0}, tone::kSkinTan, kBootBrown)},
        {paths::kNpcVillageWoman,
         figure({Cut::Dress, Colour(180, 70, 90), tone::kSkinLight, Colour(180, 70, 90), Colour(240, 230, 200)},
                {tone::kSkinLight, Colour(200, 150, 60), Hair::Long, Cover::None, 0}, tone::kSkinLight,
                Colour(120, 60, 40))},
        {paths::kNpcFarmer,
         figure({Cut::Tunic, Colour(200, 180, 110), Colour(200, 180, 110), Colour(70, 90, 140), Colour(120, 90, 40)},
                {tone::kSkinTan, Colour(150, 90, 40), Hair::Short, Cover::Cap, Colour(210, 190, 90)},
                tone::kSkinTan, kBootBrown, PaintWeapon(WeaponKind::Spear, Colour(180, 180, 170)))},
        {paths::kNpcGuard,
         figure({Cut::Armour, Colour(150, 156, 164), Colour(130, 136, 146), Colour(90, 40, 40), Colour(170, 40, 40)},
                {tone::kSkinLight, Colour(60, 40, 24), Hair::Short, Cover::Helmet, tone::kIron}, tone::kLeather,
                tone::kIron, PaintWeapon(WeaponKind::Spear, tone::kSteel),
                PaintShield(Colour(170, 40, 40), tone::kIron, true))},
        {paths::kNpcShopkeeper,
         figure({Cut::Apron, Colour(120, 60, 120), Colour(120, 60, 120), Colour(70, 60, 50), Colour(235, 235, 225)},
                {tone::kSkinLight, Colour(90, 70, 60), Hair::Bald, Cover::None, 0}, tone::kSkinLight, kBootBrown)},
        {paths::kNpcElder,
         figure({Cut::Robe, Colour(110, 110, 120), Colour(110, 110, 120), Colour(110, 110, 120), Colour(70, 70, 160)},
                {tone::kSkinTan, Colour(225, 225, 230), Hair::Long, Cover::None, 0}, tone::kSkinTan,
                Colour(80, 60, 40), PaintWeapon(WeaponKind::Staff, tone::kWood))},
        {paths::kNpcHermit,
         figure({Cut::Robe, Colour(90, 70, 50), Colour(90, 70, 50), Colour(90, 70, 50), Colour(60, 45, 30)},
                {tone::kSkinDark, Colour(40, 30, 30), Hair::Short, Cover::Hood, Colour(70, 55, 40)},
                tone::kSkinDark, Colour(70, 50, 35))},
        {paths::kNpcGoblin,
         figure({Cut::Tunic, Colour(120, 80, 50), Colour(110, 160, 70), Colour(90, 70, 50), Colour(60, 40, 20)},
                {Colour(110, 160, 70), Colour(60, 80, 40), Hair::Bald, Cover::None, 0}, Colour(110, 160, 70),
                Colour(70, 50, 35), PaintWeapon(WeaponKind::Dagger, tone::kIron))},
        {paths::kNpcGoblinChief,
         figure({Cut::Armour, Colour(150, 150, 160), Colour(80, 130, 60), Colour(90, 60, 40), Colour(220, 180, 60)},
                {Colour(80, 130, 60), Colour(50, 70, 30), Hair::Bald, Cover::Helmet, Colour(220, 180, 60)},
                Colour(80, 130, 60), tone::kIron, PaintWeapon(WeaponKind::Axe, tone::kSteel))},
    };
}

}  // namespace

// All layer sheets are written first, then all NPC sheets, with one WriteBitmap call for each
// table entry.
void WriteFigurePictures(OutputFolder& out) {
    for (const NamedLayer& layer : LayerPictures()) out.WriteBitmap(layer.path, LayerSheet(layer.painter));
    for (const NamedFigure& npc : NpcFigures()) out.WriteBitmap(npc.path, FigureSheet(npc.figure));
}

}  // namespace mv::assetgen
