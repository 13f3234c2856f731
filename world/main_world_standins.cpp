// The map view, the player's sprite and the clocks of the game window, as
// the least the game needs until the world view and movement land: nothing
// is drawn yet.
#include "state/main_window.h"

namespace mv {

void Main::UpdateLevel(double, double) {}
void Main::UpdateCharacterPic() {}
void Main::RedrawGIs() {}
void Main::AniTimer_Timer() {}
void Main::daynight_Timer() {}

}  // namespace mv
