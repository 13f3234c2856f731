// The player panel and the level-up and death checks of the game window, as
// the least the game needs until player stats land: the panel is not drawn.
#include "state/main_window.h"

namespace mv {

void Main::UpdateStats() {}
void Main::CheckForDeath() {}
void Main::CheckForLevelUp() {}

}  // namespace mv
