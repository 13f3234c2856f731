#pragma once
// Turning a reference list (names of the map's Call Activation events and
// saved-event file paths, joined by ", ") into an event list to scan.
#include <string>
#include <string_view>

namespace mv {

struct LevelState;

// The referenced events, each "Ü"-prefixed, in reference order. A reference
// is the name of one of the map's Call Activation events (the first whose
// name equals it exactly) or else a saved-event file under the program
// folder (blanks around the path ignored). A reference that is neither
// contributes nothing; the others are still resolved. The empty list gives
// the empty text.
std::string ResolveEventReferences(const LevelState& level, std::string_view references);

}  // namespace mv
