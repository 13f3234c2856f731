#pragma once
// A run that has to happen now while another run waits for the player: an
// item used in a battle that a Combat action started. The Combat action's run
// holds the engine (Message.eventinuse) for the whole battle, so the item's
// events would only be held back and its use wasted. While one of these is in
// scope the waiting run's state is put aside and the engine is free; when it
// ends, the waiting run's queue, held-back events and trigger are back as
// they were, so that run resumes as if nothing had happened in between.
#include <string>
#include <vector>

#include "formats/game_value.h"
#include "state/game_state.h"

namespace mv {

struct GameState;

class WaitingRunAside {
public:
    explicit WaitingRunAside(GameState& g);
    ~WaitingRunAside();
    WaitingRunAside(const WaitingRunAside&) = delete;
    WaitingRunAside& operator=(const WaitingRunAside&) = delete;

private:
    GameState& g_;
    bool waiting_;
    bool finact_ = false;
    std::string leftoveractions_;
    HeldBackEvents leftoverevents_;
    // The runs that wait behind it: the run now must not go on with them.
    std::vector<PendingRun> pendingRuns_;
    bool triggerIsEnter_ = false;
    GameValue triggerX_;
    GameValue triggerY_;
};

}  // namespace mv
