/*
 * Raises the player's level one step at a time and applies the cost of dying, both on PlayerState
 * numbers.
 */
#include "player/level_checks.h"

#include <cmath>

#include "formats/numbers.h"

namespace mv {

LevelCheckResult RaiseLevelWhenDue(GameState& g) {
    PlayerState& p = g.Player;
    if (p.ExpToNextLevel.asNumber() > 0) return {LevelCheck::NotDue, {}};
    // While an upgrade is pending, no further level is raised, even if enough experience is
    // banked.
    if (g.Flags.LevelUpPending) return {LevelCheck::Waiting, {}};
    const double level = p.PlayerLevel.asNumber();
    // Example: at level 3 with ExpToNextLevel at -150, the surplus is 150, the level becomes 4,
    // and the new need is 4000 - 150 = 3850.
    const double surplus = std::abs(p.ExpToNextLevel.asNumber());
    LevelCheckResult result{LevelCheck::Raised,
                            "You gained a level! You are now at level " + FormatNumber(level + 1) + "!"};
    p.ExpToNextLevel = GameValue::Number(1000 * (level + 1) - surplus);
    p.PlayerLevel = GameValue::Number(level + 1);
    g.Flags.LevelUpPending = true;
    return result;
}

bool PlayerHasDied(const PlayerState& p) { return p.PlayerHP.asNumber() < 1; }

void ApplyDeath(PlayerState& p) {
    p.PlayerHP = p.PlayerMaxHP;
    p.PlayerSP = p.PlayerMaxSP;
    p.PlayerGold = GameValue::Number(0);
    // The need restarts from the full 1000 x current level, so any progress towards the next level
    // is lost.
    p.ExpToNextLevel = GameValue::Number(1000 * p.PlayerLevel.asNumber());
}

}  // namespace mv
