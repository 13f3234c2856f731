#pragma once
// Using and dropping the carried items. The item acted on is the first
// carried record whose list line, Name(uses), equals the selected line.
#include <string>
#include <string_view>
#include <vector>

#include "state/game_state.h"

namespace mv {

// An item may be used only in a game on the map with nothing open over it:
// no message, prompt, shop, frame or notice (unloaded, mainbusy), no battle,
// and the player's controls not taken by a script.
bool ItemUseAllowed(const GameFlags& f);

enum class ItemUseOutcome {
    NotFound,        // no carried item has that line
    RequirementUnmet,
    Used,
};

struct ItemUsePlan {
    ItemUseOutcome outcome = ItemUseOutcome::NotFound;
    // PlayerItems once the use is counted: one use less, or the item gone
    // when this was its last. Stored only after the item's events ran.
    std::string itemsAfter;
    std::vector<std::string> eventPaths;  // saved-event files, in field order
    std::string eventField;               // the item's event field as stored
};

// Tests the item's requirements (each variable's value must equal the
// required value, both read through ValueOf and compared as an event's
// condition compares them) and counts its use down. An
// item whose uses left is not 1 keeps going, so 0 or less counts below 0.
// Changes nothing in `g` but the user variables that ValueOf declares.
ItemUsePlan PlanItemUse(GameState& g, std::string_view line);

enum class ItemDropOutcome { NotFound, Dropped, Refused };

// Lays the item on the pile of cell (x, y) when it may be dropped
// (CanDrop "1"); a refused item stays carried.
ItemDropOutcome DropCarriedItem(GameState& g, std::string_view line, int x, int y);

}  // namespace mv
