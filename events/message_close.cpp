/*
 * Clears the message flags and the Message blocker, and releases a waiting action run with its
 * queued actions.
 */
#include "events/message_close.h"

#include "state/game_state.h"

namespace mv {

std::optional<std::string> CloseMessage(GameState& g) {
    MessageState& m = g.Message;
    m.MessageWaiting = m.msging = m.moremsg = false;
    g.Flags.Block.Close(Blocker::Message);
    if (!m.eventinuse) return std::nullopt;
    m.eventinuse = false;
    m.finact = true;
    return m.leftoveractions;
}

}  // namespace mv
