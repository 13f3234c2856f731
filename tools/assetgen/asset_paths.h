/*
 * Holds fixed stored paths, each starting with a backslash, grouped by equipment layer, NPC sheet,
 * map picture and tileset. The equipment list in content_lists.cpp stores these strings as its
 * picture paths, so changing a value here changes what the written data names.
 */
#pragma once
// The stored paths of the generated pictures, tunes and sounds, shared by the
// code that draws them and the data files that name them.

namespace mv::assetgen::paths {

// Equipment layer sheets.
inline constexpr const char* kDefaultBody = "\\images\\bodies\\defaultbody.bmp";
// Only body, head, boots and gloves have an empty sheet here; shields and weapons have only a
// default and named pieces.
inline constexpr const char* kEmptyBody = "\\images\\bodies\\empty.bmp";
inline constexpr const char* kPaddedVest = "\\images\\bodies\\paddedvest.bmp";
inline constexpr const char* kLeatherArmour = "\\images\\bodies\\leatherarmour.bmp";
inline constexpr const char* kChainMail = "\\images\\bodies\\chainmail.bmp";
inline constexpr const char* kPlateArmour = "\\images\\bodies\\platearmour.bmp";
inline constexpr const char* kMageRobe = "\\images\\bodies\\magerobe.bmp";

inline constexpr const char* kDefaultHead = "\\images\\heads\\defaulthead.bmp";
inline constexpr const char* kEmptyHead = "\\images\\heads\\empty.bmp";
inline constexpr const char* kLeatherCap = "\\images\\heads\\leathercap.bmp";
inline constexpr const char* kIronHelm = "\\images\\heads\\ironhelm.bmp";
// The equipment list gives this sheet to the Ranger Hood.
inline constexpr const char* kHood = "\\images\\heads\\hood.bmp";

// The equipment list gives this default sheet to the Wooden Shield.
inline constexpr const char* kDefaultShield = "\\images\\shields\\defaultshield.bmp";
inline constexpr const char* kIronShield = "\\images\\shields\\ironshield.bmp";

inline constexpr const char* kDefaultBoots = "\\images\\boots\\defaultboots.bmp";
inline constexpr const char* kEmptyBoots = "\\images\\boots\\empty.bmp";
inline constexpr const char* kIronBoots = "\\images\\boots\\ironboots.bmp";

inline constexpr const char* kDefaultGloves = "\\images\\gloves\\defaultgloves.bmp";
inline constexpr const char* kEmptyGloves = "\\images\\gloves\\empty.bmp";
inline constexpr const char* kLeatherGloves = "\\images\\gloves\\leathergloves.bmp";

inline constexpr const char* kDefaultWeapon = "\\images\\weapons\\defaultweapon.bmp";
inline constexpr const char* kDagger = "\\images\\weapons\\dagger.bmp";
inline constexpr const char* kShortSword = "\\images\\weapons\\shortsword.bmp";
inline constexpr const char* kLongSword = "\\images\\weapons\\longsword.bmp";
inline constexpr const char* kBattleAxe = "\\images\\weapons\\battleaxe.bmp";
// The constant's name and its file name differ; the Hunting Crossbow record uses this constant.
inline constexpr const char* kHuntingCrossbow = "\\images\\weapons\\crossbow.bmp";
inline constexpr const char* kOakStaff = "\\images\\weapons\\oakstaff.bmp";

// NPC sheets.
inline constexpr const char* kNpcVillager = "\\images\\npcs\\villager.bmp";
inline constexpr const char* kNpcVillageWoman = "\\images\\npcs\\villagewoman.bmp";
inline constexpr const char* kNpcFarmer = "\\images\\npcs\\farmer.bmp";
// Matches the picture path that the world view fixture writes into each NPC record it adds.
inline constexpr const char* kNpcGuard = "\\images\\npcs\\guard.bmp";
inline constexpr const char* kNpcShopkeeper = "\\images\\npcs\\shopkeeper.bmp";
inline constexpr const char* kNpcElder = "\\images\\npcs\\elder.bmp";
inline constexpr const char* kNpcHermit = "\\images\\npcs\\hermit.bmp";
inline constexpr const char* kNpcGoblin = "\\images\\npcs\\goblin.bmp";
inline constexpr const char* kNpcGoblinChief = "\\images\\npcs\\goblinchief.bmp";

// Map pictures.
inline constexpr const char* kGroundItems = "\\images\\grounditems.bmp";
inline constexpr const char* kSpecialPics = "\\images\\specialpics.bmp";
inline constexpr const char* kNight = "\\images\\night1.bmp";

// The default tileset: the file and its picture, by the bare names maps use.
inline constexpr const char* kDefaultTilesetName = "default.mvt";
// These bare names are the last parts of the two stored paths below, so each pair must change
// together.
inline constexpr const char* kDefaultTilesetPictureName = "default.bmp";
// The same two files as full stored paths under the tilesets folder.
inline constexpr const char* kDefaultTileset = "\\tilesets\\default.mvt";
inline constexpr const char* kDefaultTilesetPicture = "\\tilesets\\default.bmp";

}  // namespace mv::assetgen::paths
