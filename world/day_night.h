#pragma once
// The day and night clock: one tick a minute, eleven ticks to a half-day.
#include "state/game_state.h"

namespace mv {

inline constexpr int kTicksPerHalfDay = 11;

// One minute: below the last minute of the half-day it only counts; on it,
// the count starts again and day turns to night or night to day. Each dawn
// adds a day to dayspassed.
void AdvanceDayNight(WorldClock& clock, PlayerState& player);

}  // namespace mv
