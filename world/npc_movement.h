#pragma once
// The NPC tick's rules: visible wanderers take random steps, visible
// followers step towards the player and evaders away from him, one cell at a
// time. A step is refused at the map's edge, on a cell that is not passable
// and on a cell holding another NPC; an NPC that would step onto the player
// keeps its place, and its events are due.
#include <string_view>
#include <vector>

#include "formats/level_objects.h"
#include "state/game_state.h"

namespace mv {

// Which axis the last refused step was on; the next follower or evader tries
// the other one. Fields of the game window, kept across ticks, maps and games.
struct NpcSteering {
    bool HorizontalBlocked = false;
    bool VerticalBlocked = false;
};

enum class NpcStep {
    NoStep,     // the direction is not one of "Up", "Down", "Left", "Right": nothing appended
    Moved,
    Refused,
    MetPlayer,  // refused because the player stands on the target: the NPC's events are due
};

// One step of one NPC in `direction` ("Up", "Down", "Left" or "Right",
// exact). Appends the NPC's record, moved or not, to NextMapNPCs and keeps
// NPCGrid in step. `npc` is its in-game record as MapNPCs holds it.
NpcStep MoveNPCDir(LevelState& l, const PlayerState& p, NpcSteering& s, std::string_view npc,
                   std::string_view direction);

// The direction a visible follower or evader steps in (its fields split as
// FieldsOf gives them); clears the blocked flag of the axis it chooses.
// Draws (re-seeding first) only where the rule needs a coin.
std::string_view ChooseFollowOrEvadeStep(const std::vector<std::string>& fields, const PlayerState& p,
                                         NpcSteering& s);

// The moves of one tick: rebuilds NextMapNPCs from MapNPCs, moving the NPCs
// in NPCGrid, and puts the new list into MapNPCs. Returns the cells of the
// NPCs that met the player, in list order; the caller runs their events once
// the new list is in place.
std::vector<CellPosition> MoveMapNPCs(LevelState& l, const PlayerState& p, NpcSteering& s);

}  // namespace mv
