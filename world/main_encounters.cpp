// The random-encounter roll before an arrow-key step (CheckFight); the
// rules are world/encounter_roll.h's.
#include "state/game_state.h"
#include "state/main_window.h"
#include "world/battle_start.h"
#include "world/encounter_roll.h"

namespace mv {

void Main::CheckFight() {
    GameState& g = Game();
    if (!RollForEncounter(g)) return;
    g.Flags.InCombat = true;
    mvmid.Command("Pause");
    daynight.Pause();  // the battle stops the clock; its minute goes on after it
    NPCWander.SetEnabled(false);
    ShowBattleScreen();
}

}  // namespace mv
