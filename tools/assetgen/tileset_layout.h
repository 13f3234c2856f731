#pragma once
// Where each kind of tile lies in the default tileset (column, row of the
// 50 x 50 grid) and whether the player may walk on it.
#include <string>

namespace mv::assetgen {

struct TileSpot {
    int col = 0;
    int row = 0;
    // The map file's TileCell: the pixel origin "x|y".
    std::string Cell() const { return std::to_string(24 * col) + "|" + std::to_string(24 * row); }
    bool operator==(const TileSpot&) const = default;
};

// A terrain laid over grass comes as a set of 13 tiles in one row: the
// centre, four sides and four outer corners (grass on those sides) and four
// inner corners (grass only in that corner), then a second centre.
enum class Edge { Centre, N, S, W, E, NW, NE, SW, SE, InNW, InNE, InSW, InSE, Centre2 };
inline constexpr int kEdgeCount = 14;

namespace tiles {
// The rows of the tileset by what they hold.
inline constexpr int kGrassRow = 0, kWallRow = 4, kFloorRow = 5, kDoorRow = 6, kTreeRow = 7, kRockRow = 8,
                     kThingRow = 9, kBridgeRow = 10, kRoofRow = 11;
// Row 0: grass.
inline constexpr TileSpot kGrass{0, 0}, kGrassTufts{1, 0}, kGrassDark{2, 0}, kFlowersRed{3, 0},
    kFlowersYellow{4, 0}, kFlowersBlue{5, 0}, kTallGrass{6, 0}, kClover{7, 0};
// Rows 1 to 3: terrains over grass, one row each (column = Edge).
inline constexpr int kPathRow = 1, kWaterRow = 2, kSandRow = 3;
// Row 4: walls.
inline constexpr TileSpot kStoneWall{0, 4}, kBrickWall{1, 4}, kWoodWall{2, 4}, kWoodWindow{3, 4},
    kStoneWindow{4, 4}, kDungeonWall{5, 4}, kDungeonTorch{6, 4}, kWallTop{7, 4}, kBattlement{8, 4};
// Row 5: floors.
inline constexpr TileSpot kWoodFloor{0, 5}, kStoneFloor{1, 5}, kCheckerFloor{2, 5}, kCarpet{3, 5},
    kDungeonFloor{4, 5}, kCrackedFloor{5, 5}, kStairsDown{6, 5}, kStairsUp{7, 5}, kRug{8, 5};
// Row 6: doors and openings.
inline constexpr TileSpot kWoodDoor{0, 6}, kOpenDoor{1, 6}, kStoneArch{2, 6}, kIronGate{3, 6},
    kDungeonDoor{4, 6}, kCaveMouth{5, 6};
// Row 7: trees and plants (on grass).
inline constexpr TileSpot kOak{0, 7}, kPine{1, 7}, kDeadTree{2, 7}, kBush{3, 7}, kStump{4, 7}, kAppleTree{5, 7};
// Row 8: rocks.
inline constexpr TileSpot kBoulder{0, 8}, kPebbles{1, 8}, kDungeonRock{2, 8}, kCliff{3, 8}, kMountain{4, 8},
    kRubble{5, 8};
// Row 9: things that stand about.
inline constexpr TileSpot kFenceH{0, 9}, kFenceV{1, 9}, kWell{2, 9}, kSignpost{3, 9}, kBarrel{4, 9}, kCrate{5, 9},
    kChest{6, 9}, kTable{7, 9}, kBed{8, 9}, kBookshelf{9, 9}, kCounter{10, 9}, kPot{11, 9}, kHaystack{12, 9},
    kCrops{13, 9}, kGravestone{14, 9},
    // A sack on grass and on a dungeon floor: marks the cell of a pile of
    // ground items, which the map shows only to a player standing on it.
    kSack{15, 9}, kSackOnFloor{16, 9};
// Row 10: bridges over water.
inline constexpr TileSpot kBridgeH{0, 10}, kBridgeV{1, 10};
// Row 11: roofs (ridge, slope, eave for each colour, then a chimney).
inline constexpr TileSpot kRedRidge{0, 11}, kRedRoof{1, 11}, kRedEave{2, 11}, kBlueRidge{3, 11}, kBlueRoof{4, 11},
    kBlueEave{5, 11}, kThatchRidge{6, 11}, kThatchRoof{7, 11}, kThatchEave{8, 11}, kChimney{9, 11};
// Rows 20 to 27: plain colour swatches for anything else.
inline constexpr int kSwatchFirstRow = 20, kSwatchRows = 8;

inline TileSpot Terrain(int row, Edge edge) { return {static_cast<int>(edge), row}; }
}  // namespace tiles

// 1 passable, 2 impassable: the tileset file's value of a tile.
int DefaultPassability(TileSpot tile);

}  // namespace mv::assetgen
