// Stand-ins for battle window handlers that are not written yet; each is
// removed from here when its real definition lands.
#include "combat/battle_screen.h"

namespace mv {


}  // namespace mv
