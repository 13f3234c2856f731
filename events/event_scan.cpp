#include "events/event_scan.h"

#include <utility>

#include "events/event_conditions.h"
#include "formats/event_records.h"
#include "formats/separated_fields.h"
#include "state/game_state.h"

namespace mv {

namespace {

bool IsItemTrigger(const GameValue& v) { return v.isText() && v.asText() == "Item"; }

void HoldBack(std::string& heldBack, std::string_view element) {
    heldBack += kEventSeparator;
    heldBack += element;
}

}  // namespace

bool TriggerMatches(std::string_view trigger, bool playerEnters, const GameValue& x, const GameValue& y) {
    if (playerEnters) return trigger == EventTrigger::PlayerEnters().text;
    if (IsItemTrigger(x) && IsItemTrigger(y)) return true;
    // The two special triggers name no cell, whatever position is asked.
    if (EventTrigger::Parse(trigger).kind() != EventTrigger::Kind::Tile) return false;
    return trigger == x.asText() + kTriggerPartSeparator + y.asText();
}

// The trigger is taken by value: the caller may pass the stored trigger,
// which a nested scan rewrites.
std::optional<std::string> ScanEvents(GameState& g, bool playerEnters, GameValue x, GameValue y,
                                      std::string_view eventList, const std::function<void()>& afterElement) {
    MessageState& m = g.Message;
    // The list may be Message.leftoverevents itself, which a nested scan
    // replaces while this one still walks it.
    const std::string list(eventList);
    std::string heldBack;
    std::optional<std::string> fired;
    for (std::string_view element : SplitAll(list, kEventSeparator)) {
        if (element.empty()) {
        } else if (fired || m.eventinuse) {
            HoldBack(heldBack, element);
        } else {
            const EventRecord event = EventRecord::Parse(element);
            if (TriggerMatches(event.trigger.text, playerEnters, x, y)) {
                if (ConditionsHold(g, event.conditions))
                    fired = event.actions;
                else
                    HoldBack(heldBack, element);
            }
        }
        if (afterElement) afterElement();
    }
    // Stored only now: scans nested in the loop above stored theirs, and a
    // run resumed there read the context of the run it resumed.
    m.TriggerIsEnter = playerEnters;
    m.TriggerX = std::move(x);
    m.TriggerY = std::move(y);
    m.leftoverevents = std::move(heldBack);
    return fired;
}

RunContext StoredRunContext(const GameState& g) {
    const MessageState& m = g.Message;
    return RunContext{m.TriggerIsEnter, m.TriggerX, m.TriggerY, m.leftoverevents, g.Level.CurrentMapPath};
}

void StoreRunContext(GameState& g, const RunContext& context) {
    MessageState& m = g.Message;
    m.TriggerIsEnter = context.TriggerIsEnter;
    m.TriggerX = context.TriggerX;
    m.TriggerY = context.TriggerY;
    m.leftoverevents = context.leftoverevents;
}

}  // namespace mv
