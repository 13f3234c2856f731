#pragma once
// The NPC tick's rules: visible wanderers take random steps, visible
// followers step towards the player and evaders away from him, one cell at a
// time. A step is refused at the map's edge, on a cell that is not passable
// and on a cell holding another NPC; an NPC that would step onto the player
// keeps its place, and its events are due.
#include <functional>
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

// What the tick does with an NPC that met the player: runs its events, at
// its own cell. False when the tick must end there (the events took the
// player to another map, or replaced or ended the game).
using NpcMeeting = std::function<bool(CellPosition npcCell)>;

// The moves of one tick, NPC by NPC in list order: rebuilds NextMapNPCs
// from MapNPCs, moving the NPCs in NPCGrid, and puts the new list into
// MapNPCs. An NPC that meets the player hands its cell to `meets` at once,
// with MapNPCs holding every NPC as it stands then (those before it moved,
// those after it not yet): what its events change stays, and the NPCs after
// it step on the cells, towards or away from the player, as the events left
// them. So an NPC meets the player only where he stands when its turn
// comes. Returns the cells of the NPCs that met him, in list order.
std::vector<CellPosition> MoveMapNPCs(LevelState& l, const PlayerState& p, NpcSteering& s,
                                      const NpcMeeting& meets = {});

}  // namespace mv
