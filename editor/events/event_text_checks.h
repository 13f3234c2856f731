#pragma once
// What the event editor refuses in a typed text. The event language escapes
// nothing: a double quote ends a quoted item of the map file, and a separator
// of the record a text goes into cuts or shifts the fields after it. Each
// place a text goes into has its own set of refused characters.
#include <optional>
#include <string>
#include <string_view>

namespace mv {

enum class EventTextPlace {
    EventName,
    ConditionOperand,
    ChangeVariable,  // name and value
    Message,         // source and text
    Warp,            // target map and coordinates
    ShopText,        // shop name, welcome message, article comment
    ObjectName,
    StepArgument,
    CombatEvents,
    Multimedia,
    Question,
    Answer,  // answer text and its events
    Journal,
};

// The characters a text of that place may not hold.
std::string RefusedCharacters(EventTextPlace place);

// Nothing when the text may be stored there; otherwise the notice to show.
std::optional<std::string> CheckEventText(std::string_view text, EventTextPlace place);

}  // namespace mv
