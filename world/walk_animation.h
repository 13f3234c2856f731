#pragma once
// The walk animation's shared column: 0, 1, 2, 1, 0, 1, ... one value per
// tick, shared by the player and every animated NPC.
#include "state/game_state.h"

namespace mv {

// One tick: counting up ("U") the column rises until 2, then turns back
// ("B") and falls until 0, then turns up again. Any direction other than
// "U" counts back. A column found outside 0 to 2 is brought back into it.
void AdvanceWalkAnimation(WorldClock& clock);

}  // namespace mv
