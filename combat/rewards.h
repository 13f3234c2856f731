#pragma once
// What a won battle pays: the enemy's experience and gold, the rewards it
// carries (each rolled on its own) and the level-up check of the battle.
#include <string>
#include <string_view>
#include <vector>

#include "player/level_checks.h"
#include "state/game_state.h"

namespace mv {

// Adds the enemy's experience and gold (texts as the enemy record holds
// them; empty counts as 0) and returns the two log lines of the victory.
std::vector<std::string> PayVictory(GameState& g, std::string_view exppoints, std::string_view egold);

// Rolls every "|"-separated reward entry (display ":" chance ":" kind): the
// draw is fresh for each entry and an entry drops when
// chance / 100 is at least the draw. A dropped entry is looked up in the
// vantor's list file of its kind (ListFiles 0 equipment, 2 skills, 1 items)
// and every matching record is handed over. Returns the log lines.
// A list file that cannot be read gives no reward and a log line saying so.
std::vector<std::string> GrantRewards(GameState& g, std::string_view earticles, std::string_view enemyName);

// The enemy's reactions and weapon class are forgotten at every ending of a
// battle, so the next battle starts with both reactions available.
void ClearLowReactions(GameState& g);

// The level-up check of a battle: one level at a time (see RaiseLevelWhenDue).
// Raised: log the notice, show the upgrade window. NotDue: the battle is over.
// Waiting: the upgrade on screen calls the check again when confirmed.
using BattleLevelCheck = LevelCheckResult;
inline BattleLevelCheck CheckBattleLevel(GameState& g) { return RaiseLevelWhenDue(g); }

}  // namespace mv
