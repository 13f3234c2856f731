#pragma once
// The conditions of an event: "ô"-separated left ":" operator ":" right,
// each side valued by ValueOf and compared by the rules of the event
// language (numbers as numbers, texts by their character codes, a number
// below any text, an empty value as 0 or as the empty text).
#include <string_view>
#include <vector>

#include "formats/event_records.h"
#include "formats/game_value.h"

namespace mv {

struct GameState;

// -1, 0 or 1 as a is less than, equal to or greater than b.
int CompareOperands(const GameValue& a, const GameValue& b);

// One condition. An operator that is none of the six counts as true (both
// sides are still valued: a new user variable named there is created).
bool ConditionHolds(GameState& g, const EventIf& condition);

// Every condition of an event, in order, up to the first false one. No
// condition at all holds.
bool ConditionsHold(GameState& g, const std::vector<EventIf>& conditions);
// The same for an event's conditions field as the event list holds it.
bool ConditionsFieldHolds(GameState& g, std::string_view conditionsField);

}  // namespace mv
