#include "tools/assetgen/tileset_layout.h"

namespace mv::assetgen {

int DefaultPassability(TileSpot t) {
    using namespace tiles;
    if (t.row == kWaterRow || t.row == 4 || t.row == 11) return 2;  // water, walls, roofs
    if (t.row == 6) return t == kIronGate ? 2 : 1;
    if (t.row == 7) return 2;
    if (t.row == 8) return (t == kPebbles || t == kRubble) ? 1 : 2;
    if (t.row == 9) return t == kCrops ? 1 : 2;
    return 1;
}

}  // namespace mv::assetgen
