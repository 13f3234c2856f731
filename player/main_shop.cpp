// The shop of the game window: the greeting frame, the trading frame and
// their commands.
#include "state/game_state.h"
#include "state/main_window.h"

namespace mv {

bool Main::OpenShop(const std::string& ShopData) {
    MessageState& m = Game().Message;
    m.ShopStock = ShopData.substr(0, ShopData.find('%'));
    Game().Flags.unloaded = true;
    m.eventinuse = true;
    m.finact = false;
    return true;
}

}  // namespace mv
