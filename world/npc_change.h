#pragma once
// A scripted change of one NPC (the Move action's steps): a step to another
// cell, a new facing, picture, movement flags or animation settings, applied
// to the NPC's record in NPCGrid.
#include <string>

#include "formats/game_value.h"
#include "state/game_state.h"

namespace mv {

// The NPC's values after the change; the caller passes the NPC's own values
// for everything it does not change.
struct NpcChange {
    GameValue Newx, Newy;  // the target cell
    GameValue Sprite;      // sprite row
    GameValue TVisible;
    GameValue TWanders;
    GameValue ImagePath;
    GameValue FPlayer;  // Follows Player
    GameValue FWarp;    // Warp Follow
    GameValue EPlayer;  // Evades Player
    GameValue NPCAnim;
    GameValue NPCAnimSprite;  // animation column
};

// Applies the change to NPCGrid and returns the NPC's new in-game record, or
// the empty text when NPCString is empty. The NPC moves when the target is
// free or its own cell; a target held by another NPC or lying off the map
// keeps it in its cell, with the other values still applied. An NPC whose own
// cell holds no record is left as it is (NPCString comes back unchanged).
std::string MoveNPC(LevelState& l, const std::string& NPCString, const NpcChange& c);

}  // namespace mv
