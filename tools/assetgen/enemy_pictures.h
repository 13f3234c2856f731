#pragma once
// The pictures the battle shows for each enemy, and the shopkeeper's
// portrait the village shop shows.
#include "tools/assetgen/output_folder.h"

namespace mv::assetgen {

namespace enemy_pictures {
inline constexpr const char* kSlime = "\\images\\enemypics\\slime.bmp";
inline constexpr const char* kRat = "\\images\\enemypics\\giantrat.bmp";
inline constexpr const char* kWolf = "\\images\\enemypics\\wolf.bmp";
inline constexpr const char* kGoblin = "\\images\\enemypics\\goblin.bmp";
inline constexpr const char* kShaman = "\\images\\enemypics\\goblinshaman.bmp";
inline constexpr const char* kBandit = "\\images\\enemypics\\bandit.bmp";
inline constexpr const char* kChief = "\\images\\enemypics\\goblinchief.bmp";
inline constexpr const char* kShopkeeperPortrait = "\\images\\portraits\\marta.bmp";
}  // namespace enemy_pictures

inline constexpr int kEnemyPictureSize = 96;

void WriteEnemyPictures(OutputFolder& out);

}  // namespace mv::assetgen
