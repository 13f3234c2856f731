// The walk-animation tick and the day and night clock of the game window.
#include "state/game_state.h"
#include "state/main_window.h"
#include "world/day_night.h"
#include "world/walk_animation.h"

namespace mv {

void Main::AniTimer_Timer() {
    GameState& g = Game();
    // Stands still while a frame, message or notice is open, a battle runs
    // or a command waits on its dialog.
    if (g.Flags.unloaded() || g.Flags.InCombat || g.InPlay.Held()) return;
    AdvanceWalkAnimation(g.Clock);
    UpdateLevel(0, 0);
}

// No guard: the clock keeps counting whatever is open. A battle and a
// command's dialog pause it.
void Main::daynight_Timer() { AdvanceDayNight(Game().Clock, Game().Player); }

}  // namespace mv
