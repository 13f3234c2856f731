#include "combat/battle_ending.h"

namespace mv {

BattleEnding BattleEndingFor(double playerHP, bool eventBattle, const std::string& defeatEvents) {
    if (playerHP > 0) return BattleEnding::Survival;
    if (eventBattle && !defeatEvents.empty()) return BattleEnding::SurvivedDefeat;
    return BattleEnding::GameOver;
}

}  // namespace mv
