#pragma once
// The events an NPC refers to: its reference list resolved into one event
// list, by the names of the map's Call Activation events first and else as
// saved-event files under the program folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "state/game_state.h"

namespace mv {

struct NpcEvents {
    bool run = false;    // scan `events` (with the trigger "Item")
    std::string events;  // "Ü"-prefixed event records, in reference order
    std::string notice;  // when not empty: shown with the caption "NPC Error", and nothing runs
};

inline constexpr const char* kNpcErrorCaption = "NPC Error";

// The events of the NPC standing on cell (x, y). Nothing to run when the
// cell holds no NPC or the NPC refers to no event. A reference that names no
// Call Activation event and no existing file, or a file without an event,
// stops the whole gathering with its notice.
NpcEvents GatherNpcEvents(const LevelState& l, int x, int y);

// How an NPC's reference is looked up, for the game and the NPC editor alike:
// the first of the Call Activation events `callEvents` ("Ü"-prefixed) whose
// name, without blanks around it, is the reference without blanks around it
// (empty when none is)...
std::string_view FindCallActivationEvent(std::string_view callEvents, std::string_view reference);
// ...and else the saved-event file of that path under the program folder,
// when one is there.
std::optional<std::filesystem::path> NpcEventFile(std::string_view reference);

}  // namespace mv
