#include "tools/assetgen/tileset_layout.h"

namespace mv::assetgen {

int DefaultPassability(TileSpot t) {
    using namespace tiles;
    switch (t.row) {
    case kWaterRow:
    case kWallRow:
    case kTreeRow:
    case kRoofRow: return 2;
    case kDoorRow: return t == kIronGate ? 2 : 1;
    case kRockRow: return (t == kPebbles || t == kRubble) ? 1 : 2;
    case kThingRow: return t == kCrops ? 1 : 2;  // walk through crops, bump into the rest
    default: return 1;
    }
}

}  // namespace mv::assetgen
