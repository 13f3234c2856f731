#pragma once
// The player's step on the map as rules: from an arrow key's code and the
// level state, what the step does (walk, bump, leave by an edge) and, at an
// edge, where the player arrives on the neighbouring map.
#include <optional>
#include <string>

#include "formats/map_file.h"
#include "state/game_state.h"

namespace mv {

// PlayerX and PlayerY from the sprite position: the whole parts of
// SpriteLeft / 360 and SpriteTop / 360.
void SyncPlayerCell(PlayerState& p);

enum class MapEdge { Top, Bottom, Left, Right };

struct PlayerStep {
    enum class Kind {
        Nothing,     // not an arrow, a cell without map data, or an edge while special tiles are off
        WalkFree,    // special tiles are off: the player moves without any test
        Enter,       // the player steps onto the target cell
        Bump,        // the player stays (a wall or a visible NPC) and is redrawn facing the target
        EdgeStay,    // an edge without a neighbouring map: redrawn facing the edge
        EdgeLeave,   // an edge with a neighbouring map: that map is entered
    };
    Kind kind = Kind::Nothing;
    int moveX = 0;  // the sprite's move in twips (WalkFree, Enter)
    int moveY = 0;
    int targetX = 0;  // the target cell (WalkFree, Enter, Bump)
    int targetY = 0;
    bool npcEvents = false;  // a visible NPC stands on the target: its events run after the cell's
    MapEdge edge = MapEdge::Top;  // EdgeStay, EdgeLeave
    std::string edgeMap;          // EdgeLeave: the neighbouring map's path
};

// The step for KCommand (38 up, 40 down, 37 left, 39 right) from the
// player's cell (PlayerX, PlayerY), which the caller has brought up to date.
PlayerStep PlanPlayerStep(const GameState& g, int KCommand);

// Where the player arrives on the map beyond `edge`: the far side of that map
// (its last row when leaving at the top, row 0 at the bottom, its last
// column at the left, column 0 at the right), keeping his column or row. The
// kept column or row is brought into the new map when its size is known, so
// the player never arrives outside it. Without a size the far side of the
// top and left edges is row or column 0. Text "column;row".
std::string EdgeArrival(MapEdge edge, int playerX, int playerY, const std::optional<MapSize>& newMapSize);

}  // namespace mv
