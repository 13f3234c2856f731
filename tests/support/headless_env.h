#pragma once
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/scripted_dialogs.h"

namespace mv::test {

// Tests never need a display or a sound card: pick the headless back ends
// unless the person running the tests chose others.
inline void UseHeadlessBackends() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// A dialog that a test did not expect fails that test instead of aborting
// the whole test program.
inline void FailTestsOnUnexpectedDialogs() {
    mv::platform::ScriptedDialogs::SetFailureHook(
        [](const std::string& what) { ADD_FAILURE() << what; });
}

}  // namespace mv::test
