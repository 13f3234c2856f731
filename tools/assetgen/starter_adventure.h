#pragma once
// The starter adventure "Brambleford": a village, the meadow south of it with
// random encounters, and the old mine beyond the river, joined by a map edge
// and warp tiles; its vantor file, enemy sets and saved events.
#include "formats/event_records.h"
#include "formats/map_file.h"
#include "tools/assetgen/output_folder.h"

namespace mv::assetgen {

namespace starter {
inline constexpr const char* kVantor = "\\vantors\\brambleford.mvv";
inline constexpr const char* kVillageMap = "\\maps\\brambleford.mvm";
inline constexpr const char* kMeadowMap = "\\maps\\meadow.mvm";
inline constexpr const char* kMineMap = "\\maps\\oldmine.mvm";
inline constexpr const char* kShopEvent = "\\events\\villageshop.mve";
// Hob's events are saved files, not village events: he follows the player to
// every map, and a name is looked up among the events of the map he is on.
inline constexpr const char* kHobAsk = "\\events\\hobask.mve";
inline constexpr const char* kHobJoins = "\\events\\hobjoins.mve";
inline constexpr const char* kHobStays = "\\events\\hobstays.mve";
inline constexpr const char* kMeadowEnemySet = "\\sets\\enemies\\meadow.mvl";
inline constexpr const char* kMineEnemySet = "\\sets\\enemies\\oldmine.mvl";

// Where the maps meet: the village's exit lane column is the meadow's
// entrance column, the meadow's cave mouth warps to the mine and the mine's
// stairs back onto the path below the cave.
inline constexpr int kVillageExitColumn = 15;
inline constexpr int kCaveX = 35, kCaveY = 13;
// The upper bound of the encounter tables' open-ended entries: far beyond any
// level the adventure reaches.
inline constexpr const char* kHighestEncounterLevel = "99";
}  // namespace starter

// The enter event every starter map has: the player's walk animation runs.
EventRecord WalkAnimation();

MapFile VillageMap();
MapFile MeadowMap();
MapFile MineMap();

// The encounter tables, shared by the maps and the enemy set files.
LevelEnemyList MeadowEnemies();
LevelEnemyList MineEnemies();

void WriteStarterAdventure(OutputFolder& out);

}  // namespace mv::assetgen
