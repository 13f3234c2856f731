/*
 * Decides whether a typed text may go into a given place of an event. It maps the place to a
 * record field and looks up that field's unfit characters. CheckEventText returns nothing when the
 * text holds none of them; otherwise it returns a notice that names the first offending character
 * and lists the whole refused set.
 */
#include "editor/events/event_text_checks.h"

#include "formats/field_rules.h"

namespace mv {

namespace {

// The field of the table whose characters each place refuses; where a place
// serves several fields it takes the strictest of them.
RecordField FieldOf(EventTextPlace place) {
    switch (place) {
        case EventTextPlace::EventName: return RecordField::EventName;
        case EventTextPlace::ConditionOperand: return RecordField::EventConditionOperand;
        case EventTextPlace::ChangeVariable: return RecordField::ChangeVariableName;
        case EventTextPlace::Message: return RecordField::MessageSource;
        case EventTextPlace::Warp: return RecordField::WarpActionMap;
        case EventTextPlace::ShopText: return RecordField::ShopName;
        case EventTextPlace::ObjectName: return RecordField::ObjectManipObject;
        case EventTextPlace::StepArgument: return RecordField::ObjectManipStepArgument;
        case EventTextPlace::CombatEvents: return RecordField::CombatEvents;
        case EventTextPlace::Multimedia: return RecordField::MultimediaMusicPath;
        case EventTextPlace::Question: return RecordField::GetInputQuestion;
        case EventTextPlace::Answer: return RecordField::GetInputAnswerText;
        case EventTextPlace::Journal: return RecordField::JournalTitle;
    }
    // Reached only for a value outside the listed enumerators; such a value is checked against the
    // event name's set.
    return RecordField::EventName;
}

}  // namespace

std::string RefusedCharacters(EventTextPlace place) { return std::string(UnfitCharacters(FieldOf(place))); }

std::optional<std::string> CheckEventText(std::string_view text, EventTextPlace place) {
    const std::string refused = RefusedCharacters(place);
    // Only the first refused character found in the text is named in the notice.
    const auto at = text.find_first_of(refused);
    if (at == std::string_view::npos) return std::nullopt;
    std::string shown;
    // The set is shown with a space between characters; e.g. three characters x, y, z show as "x y
    // z".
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
