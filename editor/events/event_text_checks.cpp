#include "editor/events/event_text_checks.h"

#include "formats/action_records.h"
#include "formats/event_records.h"

namespace mv {

namespace {

// Every event text lies inside a quoted item of the map file, inside the
// level's event list and inside one event record.
constexpr char kAlways[] = {'"', kEventSeparator, kEventFieldSeparator, '\0'};
// Every action text lies inside one action.
constexpr char kAction[] = {kActionSeparator, kActionCodeSeparator, '\0'};

}  // namespace

std::string RefusedCharacters(EventTextPlace place) {
    std::string refused = kAlways;
    switch (place) {
        case EventTextPlace::EventName:
            return refused;
        case EventTextPlace::ConditionOperand:
            return refused + kConditionSeparator + kConditionPartSeparator;
        case EventTextPlace::ShopText:
            // The shop's own separators beside the reserved characters.
            return refused + kAction + ":/\\|%`~@#";
        default:
            break;
    }
    refused += kAction;
    switch (place) {
        case EventTextPlace::ChangeVariable:
        case EventTextPlace::Warp:
        case EventTextPlace::Multimedia:
            return refused + ":";
        case EventTextPlace::Message:
        case EventTextPlace::CombatEvents:
        case EventTextPlace::Question:
        case EventTextPlace::Journal:
            return refused + ";";
        case EventTextPlace::ObjectName:
            return refused + ";:";
        case EventTextPlace::StepArgument:
            return refused + ";:()";
        case EventTextPlace::Answer:
            return refused + ";:()";
        default:
            return refused;
    }
}

std::optional<std::string> CheckEventText(std::string_view text, EventTextPlace place) {
    const std::string refused = RefusedCharacters(place);
    const auto at = text.find_first_of(refused);
    if (at == std::string_view::npos) return std::nullopt;
    std::string shown;
    for (char c : refused) {
        if (!shown.empty()) shown += ' ';
        shown += c;
    }
    return std::string("The character ") + text[at] +
           " cannot be stored in this text: it would break the event when the map is saved."
           "\r\n\r\nThese characters are not allowed here: " +
           shown;
}

}  // namespace mv
