// Stand-ins for the commands of the prompt, the player's panels, the shop
// and the journal that the game keyboard reaches, as the least the game needs
// until those panels exist: a command whose frame cannot be open does
// nothing; the frames that can be open close again.
#include <QFrame>

#include "platform/ui/picture_box.h"
#include "state/game_state.h"
#include "state/main_window.h"

namespace mv {

void Main::lblj_Click(int) {}

}  // namespace mv
