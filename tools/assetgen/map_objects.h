#pragma once
// The objects a starter map places: NPCs, ground-item piles, decoration
// scattered by a deterministic hash.
#include <string>
#include <vector>

#include "formats/level_objects.h"
#include "tools/assetgen/map_canvas.h"

namespace mv::assetgen {

enum class NpcMoves { Stands, Wanders, Follows, Evades };

struct NpcPlan {
    std::string name;
    std::string image;
    std::vector<std::string> events;  // Call Activation event names or saved-event paths
    int x = 0, y = 0;
    int facing = 0;  // sprite row: 0 down, 1 up, 2 left, 3 right
    NpcMoves moves = NpcMoves::Stands;
    bool warpFollow = false;  // the map's copy gives way to a follower of the same name
};

NPCRecord Npc(const NpcPlan& plan);

// A pile of articles: whole equipment records (at full durability) and item
// records, lying at (x, y) until `variable` reads as non-zero. Its cell shows
// `marker` (a sack), so the player sees where to stand: the map view shows a
// pile only under the player's feet.
PileRecord MarkedPile(MapCanvas& map, TileSpot marker, std::string variable, int x, int y,
                      const std::vector<std::string>& equipmentNames, const std::vector<std::string>& itemNames);

// Sprinkles `tile` over cells that still hold `onlyOver`, with the given
// chance in percent, skipping cells marked as terrain.
void Scatter(MapCanvas& map, TileSpot tile, TileSpot onlyOver, int percent, int seed);

}  // namespace mv::assetgen
