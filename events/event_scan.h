#pragma once
// The event scan: walks an event list in order and fires the first event
// whose trigger matches and whose conditions hold. Everything it does not
// fire and may fire later is held back in Message.leftoverevents, so that
// the end of the fired event's run can scan those again with the same
// trigger: the events of one trigger fire one after another.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "formats/game_value.h"
#include "state/game_state.h"

namespace mv {

struct GameState;

// True when an event's trigger field matches the scan's trigger: "-1;-1"
// while the player enters the map; any trigger at all for the pair "Item",
// "Item"; otherwise the cell "x;y" written exactly as the position reads.
// "-1;-1" and "-2;-2" (called by name) name no cell and never match a position.
bool TriggerMatches(std::string_view trigger, bool playerEnters, const GameValue& x, const GameValue& y);

// One scan. When it is done it stores its trigger in Message (TriggerIsEnter,
// TriggerX, TriggerY) and its held-back events in Message.leftoverevents, and
// answers the fired event's actions field (possibly empty), or nothing when
// no event fired. While an action run waits (Message.eventinuse, read anew
// for every element) nothing fires and every event is held back.
// `afterElement` runs after each element (the window handles its pending
// events there); what it does may change the game state in between, and
// scans nested there leave this one's trigger alone. When it has replaced
// or ended the game the scan stops there: it fires nothing and stores
// nothing.
std::optional<std::string> ScanEvents(GameState& g, bool playerEnters, GameValue x, GameValue y,
                                      HeldBackEvents eventList, const std::function<void()>& afterElement = {});

// A context of the map being played, its entry included.
RunContext ContextHere(const GameState& g, bool playerEnters, GameValue x, GameValue y, HeldBackEvents events);
// Whether the context's events belong to the map being played: the same map,
// not left since they were scanned.
bool OnTheMapOf(const GameState& g, const RunContext& context);

// The trigger and held-back events in Message: those of the latest scan, or
// of the run that waits for the player, on the map being played.
RunContext StoredRunContext(const GameState& g);
// Puts a run's context into Message, for the run that resumes it.
void StoreRunContext(GameState& g, const RunContext& context);

}  // namespace mv
