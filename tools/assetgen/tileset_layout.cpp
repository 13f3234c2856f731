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
    // Walk through crops and onto a pile's sack, bump into the rest.
    case kThingRow: return (t == kCrops || t == kSack || t == kSackOnFloor) ? 1 : 2;
    default: return 1;
    }
}

}  // namespace mv::assetgen
