#include "combat/battle_ending.h"

#include "player/level_checks.h"

namespace mv {

BattleEnding BattleEndingFor(const PlayerState& player, bool eventBattle, const std::string& defeatEvents) {
    if (!PlayerHasDied(player)) return BattleEnding::Survival;
    if (eventBattle && !defeatEvents.empty()) return BattleEnding::SurvivedDefeat;
    return BattleEnding::GameOver;
}

bool RunsVictoryEvents(BattleResult result) { return result == BattleResult::Victory; }

}  // namespace mv
