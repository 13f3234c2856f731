// Any bytes through the event language's readers: the event list, every
// record's actions, an action list on its own, a reference list and the
// saved-event file. Besides not crashing, reading what was written must give
// back the same text (build after parse is a fixed point).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/action_records.h"
#include "formats/event_records.h"
#include "formats/saved_event_file.h"

namespace {

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

void CheckActions(std::string_view text) {
    const mv::ActionList list = mv::ActionList::Parse(text);
    const std::string built = list.Build();
    Require(mv::ActionList::Parse(built).Build() == built);
    for (const mv::EventAction& action : list.actions) {
        (void)action.DisplayText();
        if (const auto data = action.Read()) {
            const mv::EventAction again = mv::EventAction::From(*data);
            const auto reread = again.Read();
            Require(reread.has_value());
            Require(mv::EventAction::From(*reread).text == again.text);
            if (const auto* move = std::get_if<mv::ObjectManipAction>(&*data))
                for (const mv::ObjectStep& step : move->steps) (void)step.Argument(), (void)step.Name();
            if (const auto* prompt = std::get_if<mv::GetInputAction>(&*data))
                for (const mv::PromptAnswer& answer : prompt->answers) (void)answer.StoresIndex();
        }
    }
}

void CheckEventList(std::string_view text) {
    const mv::EventList list = mv::EventList::Parse(text);
    const std::string built = list.Build();
    Require(mv::EventList::Parse(built).Build() == built);
    for (const mv::EventRecord& event : list.events) {
        (void)event.DisplayText();
        for (const mv::EventIf& condition : event.conditions) (void)condition.ShownText();
        CheckActions(event.actions);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckEventList(bytes);
    CheckActions(bytes);

    const mv::EventRefList refs = mv::EventRefList::Parse(bytes);
    Require(mv::EventRefList::Parse(refs.Build()) == refs);

    if (const auto record = mv::ParseSavedEventFile(bytes)) {
        (void)record->DisplayText();
        CheckActions(record->actions);
    }
    return 0;
}
