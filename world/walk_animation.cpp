#include "world/walk_animation.h"

#include <algorithm>

namespace mv {

void AdvanceWalkAnimation(WorldClock& clock) {
    // Only this tick writes the column; clamping keeps a damaged value from
    // pointing past the sheet forever.
    clock.AnimColumn = std::clamp(clock.AnimColumn, 0, 2);
    if (clock.AnimDirection == "U") {
        if (clock.AnimColumn == 2) {
            clock.AnimDirection = "B";
            clock.AnimColumn = 1;
        } else {
            ++clock.AnimColumn;
        }
    } else if (clock.AnimColumn == 0) {
        clock.AnimDirection = "U";
        clock.AnimColumn = 1;
    } else {
        --clock.AnimColumn;
    }
}

}  // namespace mv
