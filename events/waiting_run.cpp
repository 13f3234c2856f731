/*
 * Puts a held engine's waiting run aside for one scope: the constructor copies its message state
 * and frees the engine; the destructor writes each part back over whatever the run in between
 * left.
 */
#include "events/waiting_run.h"

#include <utility>

#include "state/game_state.h"

namespace mv {

WaitingRunAside::WaitingRunAside(GameState& g) : g_(g), waiting_(g.Message.eventinuse) {
    if (!waiting_) return;
    MessageState& m = g.Message;
    finact_ = m.finact;
    leftoveractions_ = m.leftoveractions;
    leftoverevents_ = m.leftoverevents;
    triggerIsEnter_ = m.TriggerIsEnter;
    triggerX_ = m.TriggerX;
    triggerY_ = m.TriggerY;
    // Swapped, so the run in between starts with no pending runs.
    pendingRuns_.swap(m.pendingRuns);
    m.eventinuse = false;
}

WaitingRunAside::~WaitingRunAside() {
    if (!waiting_) return;
    MessageState& m = g_.Message;
    m.eventinuse = true;
    m.finact = finact_;
    m.leftoveractions = leftoveractions_;
    m.leftoverevents = leftoverevents_;
    m.TriggerIsEnter = triggerIsEnter_;
    m.TriggerX = triggerX_;
    m.TriggerY = triggerY_;
    m.pendingRuns = std::move(pendingRuns_);
}

}  // namespace mv
