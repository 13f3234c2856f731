// The event engine and the messages of the game window, as the least the
// game needs until they land: no event fires and no message is shown. While
// an action run waits, a scan holds its whole list back for later, as the
// engine does.
#include "state/game_state.h"
#include "state/main_window.h"

namespace mv {

void Main::CheckEvents(bool, const GameValue&, const GameValue&, const std::string& SelEventList) {
    MessageState& m = Game().Message;
    if (m.eventinuse) m.leftoverevents = SelEventList;
}

void Main::EventActions(const std::string&) {}
void Main::StartMessage(const std::string&, const std::string&) {}

}  // namespace mv
