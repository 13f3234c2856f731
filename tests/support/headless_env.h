#pragma once
#include <cstdlib>

namespace mv::test {

// Tests never need a display or a sound card: pick the headless back ends
// unless the person running the tests chose others.
inline void UseHeadlessBackends() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

}  // namespace mv::test
