#pragma once
// The level-up and death rules outside a battle. Rising from level L to
// L + 1 needs 1000 x L experience; a surplus is carried into the next need.
#include <string>

#include "state/game_state.h"

namespace mv {

enum class LevelCheck {
    NotDue,   // experience is still needed
    Waiting,  // a level is due but the last one's upgrade is still waiting
    Raised,   // one level was raised; the stat upgrade is pending
};

struct LevelCheckResult {
    LevelCheck outcome = LevelCheck::NotDue;
    std::string notice;  // "You gained a level! ..." when raised
};

// Raises at most one level: when ExpToNextLevel has run out (0 or below)
// and no upgrade is pending, the level goes up by one, the need becomes
// 1000 x the new level less the surplus, and LevelUpPending is set.
LevelCheckResult RaiseLevelWhenDue(GameState& g);

// True when the player's hit points have fallen below 1.
bool PlayerHasDied(const PlayerState& p);
// What dying costs: hit and skill points refilled, the gold and the
// experience towards the next level lost. Level, stats and goods stay.
void ApplyDeath(PlayerState& p);

}  // namespace mv
