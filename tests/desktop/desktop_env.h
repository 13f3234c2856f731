#pragma once
// What a test program of the X desktop sets up before its QApplication.
#include <cstdio>
#include <cstdlib>

#include "tests/support/headless_env.h"

namespace mv::test {

// Qt's X platform on the display with-x-desktop.sh made, silent sound, and
// a dialog no test expected failing its test. False, with a word on what to
// do, when there is no X display.
inline bool UseXDesktop() {
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "These tests need an X display: run them through tests/desktop/with-x-desktop.sh\n");
        return false;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    FailTestsOnUnexpectedDialogs();
    return true;
}

}  // namespace mv::test
