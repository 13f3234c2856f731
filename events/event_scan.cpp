#include "events/event_scan.h"

#include <cstdint>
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

}  // namespace

bool TriggerMatches(std::string_view trigger, bool playerEnters, const GameValue& x, const GameValue& y) {
    return TriggerTest(playerEnters, x, y).Matches(trigger);
}

std::optional<std::string> ScanEvents(GameState& g, bool playerEnters, GameValue x, GameValue y,
                                      HeldBackEvents eventList, const std::function<void()>& afterElement) {
    MessageState& m = g.Message;
    // The window's turn may replace or end the game: the rest of the list,
    // and whatever had fired, belong to the game no longer in play.
    const std::uint64_t game = g.InPlay.Number();
    const auto gameGoesOn = [&] {
        if (afterElement) afterElement();
        return g.InPlay.StillInPlay(game);
    };
    // The list is the scan's own: it may have been Message.leftoverevents,
    // which a nested scan replaces while this one still walks it.
    const TriggerTest trigger(playerEnters, x, y);
    std::string heldBack;
    std::optional<std::string> fired;
    std::optional<HeldBackEvents> heldAfterFired;
    // The list's two parts read as one: the second begins at a separator
    // when the first holds anything, and that separator starts no element.
    const std::string_view parts[2] = {eventList.HeldOneByOne(), eventList.SharedRest()};
    for (int part = 0; part < 2 && !fired; ++part) {
        const std::string_view list = parts[part];
        if (part == 0 && list.empty()) continue;
        std::size_t pos = part == 1 && !parts[0].empty() ? 1 : 0;
        while (pos <= list.size()) {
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
                    // Everything after the event that fired is held back,
                    // whatever it is.
                    heldAfterFired = part == 0 ? eventList.AfterFiredInFirstPart(std::move(heldBack), end)
                                               : eventList.AfterFiredInRest(std::move(heldBack), end);
                    // The window gets its turn once for all of them: each
                    // would follow the other with nothing done in between,
                    // and one turn handles everything that waits. A turn per
                    // element would cost every re-scan of a cell's events as
                    // many turns as events are left.
                    if (!gameGoesOn()) return std::nullopt;
                    break;
                }
                HoldBack(heldBack, element);
            }
            if (!gameGoesOn()) return std::nullopt;
        }
    }
    // Stored only now: scans nested in the loop above stored theirs, and a
    // run resumed there read the context of the run it resumed.
    m.TriggerIsEnter = playerEnters;
    m.TriggerX = std::move(x);
    m.TriggerY = std::move(y);
    m.leftoverevents = heldAfterFired ? std::move(*heldAfterFired) : HeldBackEvents::OneByOne(std::move(heldBack));
    return fired;
}

RunContext ContextHere(const GameState& g, bool playerEnters, GameValue x, GameValue y, HeldBackEvents events) {
    return RunContext{playerEnters, std::move(x), std::move(y), std::move(events), g.Level.CurrentMapPath,
                      g.Message.mapEntries};
}

bool OnTheMapOf(const GameState& g, const RunContext& context) {
    return context.mapPath == g.Level.CurrentMapPath && context.mapEntry == g.Message.mapEntries;
}

RunContext StoredRunContext(const GameState& g) {
    const MessageState& m = g.Message;
    return ContextHere(g, m.TriggerIsEnter, m.TriggerX, m.TriggerY, m.leftoverevents);
}

void StoreRunContext(GameState& g, const RunContext& context) {
    MessageState& m = g.Message;
    m.TriggerIsEnter = context.TriggerIsEnter;
    m.TriggerX = context.TriggerX;
    m.TriggerY = context.TriggerY;
    m.leftoverevents = context.leftoverevents;
}

}  // namespace mv
