// The walk-animation tick and the day and night clock of the game window.
#include "state/game_state.h"
#include "state/main_window.h"
#include "world/day_night.h"
#include "world/walk_animation.h"

namespace mv {

void Main::AniTimer_Timer() {
    GameState& g = Game();
    // Stands still while a frame, message or notice is open or a battle runs.
    if (g.Flags.unloaded() || g.Flags.InCombat) return;
    AdvanceWalkAnimation(g.Clock);
    UpdateLevel(0, 0);
}

// No guard: the clock keeps counting whatever is open.
void Main::daynight_Timer() { AdvanceDayNight(Game().Clock, Game().Player); }

}  // namespace mv
