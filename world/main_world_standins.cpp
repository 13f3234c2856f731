// Stand-ins for the game window's movement procedures, as the least the
// game needs until they land.
#include "state/main_window.h"

namespace mv {

void Main::NPCWander_Timer() {}

}  // namespace mv
