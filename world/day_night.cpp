/*
 * Advances the day clock one tick, turning day and night after each eleventh tick and counting
 * each dawn.
 */
#include "world/day_night.h"

namespace mv {

void AdvanceDayNight(WorldClock& clock, PlayerState& player) {
    if (clock.DayTicks < kTicksPerHalfDay - 1) {
        ++clock.DayTicks;
        return;
    }
    clock.DayTicks = 0;
    const bool day = !player.dayn.asTruth();
    player.dayn = GameValue::Truth(day);
    if (day) player.dayspassed = GameValue::Number(player.dayspassed.asNumber() + 1);
}

}  // namespace mv
