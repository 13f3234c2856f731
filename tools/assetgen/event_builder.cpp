/*
 * Short builders that turn compact arguments into the formats records used for events and actions.
 * Event wraps a trigger, conditions and a list of ActionData into an EventRecord, and Callable,
 * OnEnter and OnTile only choose the trigger. The action helpers fill each record directly or
 * through that record type's own factory. Integer positions and delays are turned into decimal
 * text with std::to_string, because those factories take strings.
 */
#include "tools/assetgen/event_builder.h"

namespace mv::assetgen::ev {

EventIf If(std::string left, std::string op, std::string right) {
    return {std::move(left), std::move(op), std::move(right)};
}

// Each ActionData is converted with EventAction::From and kept in the given order.
// ActionList::Build then produces the record's action field.
EventRecord Event(std::string name, EventTrigger trigger, std::vector<EventIf> conditions,
                  const std::vector<ActionData>& actions) {
    ActionList list;
    for (const ActionData& a : actions) list.actions.push_back(EventAction::From(a));
    return {std::move(name), std::move(trigger), std::move(conditions), list.Build()};
}

EventRecord Callable(std::string name, std::vector<EventIf> conditions, const std::vector<ActionData>& actions) {
    return Event(std::move(name), EventTrigger::CallActivation(), std::move(conditions), actions);
}

EventRecord OnEnter(std::string name, std::vector<EventIf> conditions, const std::vector<ActionData>& actions) {
    return Event(std::move(name), EventTrigger::PlayerEnters(), std::move(conditions), actions);
}

EventRecord OnTile(std::string name, int x, int y, std::vector<EventIf> conditions,
                   const std::vector<ActionData>& actions) {
    return Event(std::move(name), EventTrigger::Tile(x, y), std::move(conditions), actions);
}

// Set and Add differ only in the operation constant, kSet or kIncrease. The value stays text, so
// for example "5" is passed through unchanged.
ChangeVariableAction Set(std::string name, std::string value) {
    return {std::move(name), std::string(ChangeVariableAction::kSet), std::move(value)};
}

ChangeVariableAction Add(std::string name, std::string value) {
    return {std::move(name), std::string(ChangeVariableAction::kIncrease), std::move(value)};
}

MessageAction Say(std::string source, std::string text) { return {std::move(source), std::move(text)}; }

// The coordinates become decimal text before reaching the factory, so WarpTo("town", 12, 7) passes
// "12" and "7".
WarpAction WarpTo(std::string map, int x, int y) {
    return WarpAction::FromEditor(map, std::to_string(x), std::to_string(y));
}

// Each step string is parsed on its own by ObjectStep::Parse. The delay is converted to text and
// then passed through DelayToWrite.
ObjectManipAction Move(std::string object, const std::vector<std::string>& steps, int delay) {
    ObjectManipAction a;
    a.object = std::move(object);
    for (const std::string& s : steps) a.steps.push_back(ObjectStep::Parse(s));
    a.delay = ObjectManipAction::DelayToWrite(std::to_string(delay));
    return a;
}

CombatAction Fight(std::string enemyKey, std::string defeatEvents, std::string victoryEvents) {
    return CombatAction::ForNewAction(enemyKey, defeatEvents, victoryEvents);
}

// Only the tune half is enabled: the first flag is true with the tune path, and the effect flag is
// false with empty text. Sound below fills the mirror image.
MultimediaAction Music(std::string tunePath) {
    return {MultimediaAction::FlagText(true), std::move(tunePath), MultimediaAction::FlagText(false), ""};
}

MultimediaAction Sound(std::string effectName) {
    return {MultimediaAction::FlagText(false), "", MultimediaAction::FlagText(true), std::move(effectName)};
}

// The answers vector is copied into the record.
GetInputAction Ask(std::string question, const std::vector<PromptAnswer>& answers) {
    return {std::move(question), answers};
}

JournalEntry Journal(std::string title, std::string body, std::string variable) {
    return {std::move(title), std::move(body), std::move(variable)};
}

}  // namespace mv::assetgen::ev
