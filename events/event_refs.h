#pragma once
// Turning a reference list (names of the map's Call Activation events and
// saved-event file paths, joined by ", ") into an event list to scan. The
// list is split as formats' EventRefList reads it.
#include <optional>
#include <string>
#include <string_view>

namespace mv {

struct LevelState;

// The event one reference names: the first of the map's Call Activation
// events whose name equals it exactly, or else the event of the saved-event
// file at that path under the program folder (blanks around it ignored).
// Nothing when it is neither.
std::optional<std::string> ResolveEventReference(const LevelState& level, std::string_view reference);

// The referenced events, each "Ü"-prefixed, in reference order. A reference
// that is neither an event of the map nor a readable file contributes
// nothing; the others are still resolved. The empty list gives the empty
// text.
std::string ResolveEventReferences(const LevelState& level, std::string_view references);

}  // namespace mv
