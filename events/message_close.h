#pragma once
// Closing the message window, without the window: the message state is
// cleared and, when an action run waited for the message, the run stops
// waiting and its queued actions are handed back to be run.
#include <optional>
#include <string>

namespace mv {

struct GameState;

// The actions to run now (Message.leftoveractions of the run that waited),
// or nothing when no run waited (a message tile).
std::optional<std::string> CloseMessage(GameState& g);

}  // namespace mv
