#include "events/event_scan.h"

#include <algorithm>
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

namespace {

// The scan's trigger, made ready once for the whole list.
class TriggerTest {
public:
    TriggerTest(bool playerEnters, const GameValue& x, const GameValue& y)
        : playerEnters_(playerEnters), item_(IsItemTrigger(x) && IsItemTrigger(y)) {
        if (!playerEnters_ && !item_) cell_ = x.asText() + kTriggerPartSeparator + y.asText();
    }
    bool Matches(std::string_view trigger) const {
        if (playerEnters_) return trigger == EventTrigger::PlayerEnters().text;
        if (item_) return true;
        // The two special triggers name no cell, whatever position is asked.
        return trigger == cell_ && EventTrigger::Parse(trigger).kind() == EventTrigger::Kind::Tile;
    }

private:
    bool playerEnters_;
    bool item_;
    std::string cell_;
};

// The held-back list gets the rest of the list after the event that fired,
// `rest` beginning at a separator: in one piece unless it holds empty
// elements, which are not held back.
void HoldBackTheRest(std::string& heldBack, std::string_view rest) {
    const std::string_view empty = "\xDC\xDC";
    if (rest.find(empty) == std::string_view::npos && (rest.empty() || rest.back() != kEventSeparator)) {
        heldBack += rest;
        return;
    }
    for (std::string_view element : SplitSkippingEmpty(rest, kEventSeparator)) HoldBack(heldBack, element);
}

}  // namespace

bool TriggerMatches(std::string_view trigger, bool playerEnters, const GameValue& x, const GameValue& y) {
    return TriggerTest(playerEnters, x, y).Matches(trigger);
}

std::optional<std::string> ScanEvents(GameState& g, bool playerEnters, GameValue x, GameValue y,
                                      std::string eventList, const std::function<void()>& afterElement) {
    MessageState& m = g.Message;
    // The list is the scan's own copy: it may have been Message.leftoverevents,
    // which a nested scan replaces while this one still walks it.
    const std::string_view list = eventList;
    const TriggerTest trigger(playerEnters, x, y);
    std::string heldBack;
    heldBack.reserve(list.size());
    std::optional<std::string> fired;
    for (std::size_t pos = 0; pos <= list.size();) {
        std::size_t end = list.find(kEventSeparator, pos);
        if (end == std::string_view::npos) end = list.size();
        const std::string_view element = list.substr(pos, end - pos);
        pos = end + 1;
        if (element.empty()) {
        } else if (m.eventinuse) {
            HoldBack(heldBack, element);
        } else if (trigger.Matches(PieceAt(element, kEventFieldSeparator, 1))) {
            if (ConditionsFieldHolds(g, PieceAt(element, kEventFieldSeparator, 2))) {
                fired = std::string(PieceAt(element, kEventFieldSeparator, 3));
                // Everything after the event that fired is held back, whatever
                // it is; the window still gets its turn after each element.
                const std::string_view rest = list.substr(std::min(end, list.size()));
                HoldBackTheRest(heldBack, rest);
                if (afterElement) {
                    const auto after = 1 + std::count(rest.begin(), rest.end(), kEventSeparator);
                    for (std::ptrdiff_t i = 0; i < after; ++i) afterElement();
                }
                break;
            }
            HoldBack(heldBack, element);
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
