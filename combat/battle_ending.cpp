/*
 * Decides a battle's ending from the player's HP and applies the player's fall. BattleEndingFor
 * and PlayerFallsWhenDead both go by PlayerHasDied, so a fall and a defeat ending always agree.
 */
#include "combat/battle_ending.h"

#include "player/level_checks.h"

namespace mv {

BattleEnding BattleEndingFor(const PlayerState& player, bool eventBattle, const std::string& defeatEvents) {
    if (!PlayerHasDied(player)) return BattleEnding::Survival;
    // An event battle without defeat events ends the game like any other defeat.
    if (eventBattle && !defeatEvents.empty()) return BattleEnding::SurvivedDefeat;
    return BattleEnding::GameOver;
}

std::optional<std::string> PlayerFallsWhenDead(GameState& g) {
    PlayerState& p = g.Player;
    // The game window's death rule: below 1 HP the player falls.
    if (!PlayerHasDied(p)) return std::nullopt;
    p.PlayerHP = GameValue::Number(0);
    g.Battle.EnemyLowHPDone = false;
    g.Battle.EnemyLowSPDone = false;
    return p.PlayerName.asText() + " has fallen...";
}

bool RunsVictoryEvents(BattleResult result) { return result == BattleResult::Victory; }

}  // namespace mv
