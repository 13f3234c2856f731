#pragma once
// The random-encounter roll made before every arrow-key step: a map with an
// encounter table starts a battle on `rate` steps in a hundred, when at least
// one entry of the table fits the player's level.
#include <string>
#include <string_view>
#include <vector>

#include "state/game_state.h"

namespace mv {

// False when the table is "0" or empty: the map has no encounters.
bool MapHasEncounters(std::string_view mapEnemyList);

// One entry (key ":" lowest ":" highest) fits the level when it lies within
// both bounds, both included, and at every level when either bound is
// "All" (the battle set-up picks by the same rule). An entry with fewer than three fields never fits.
bool EncounterEntryFits(std::string_view entry, double playerLevel);

// The enemy keys of the table's entries that fit the level, in table order;
// the battle picks its enemy among these.
std::vector<std::string> FittingEnemyKeys(std::string_view mapEnemyList, double playerLevel);

// Whether a draw r in [0, 1) starts a battle at the rate (percent): with
// d = the whole part of r x 100, a battle when d < rate, so the rate 0 never
// starts one and 100 always does.
bool EncounterDrawHits(double rate, double r);

// The whole roll on the current map: no draw without encounters; otherwise
// one draw (re-seeded first), and a battle is due when the draw hits and an
// entry fits the player.
bool RollForEncounter(const GameState& g);

}  // namespace mv
