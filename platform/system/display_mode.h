#pragma once
#include <optional>

namespace mv::platform {

// Our stand-in for reading and changing the display settings. Linux does not
// switch the screen for the game: the layer keeps the mode as state and
// answers as a display that accepted the change. (The program is scaled
// instead; see scaled_start.h.)
struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

// The current mode. Before any change it is the real primary screen's size
// and depth as found at start-up (or when a Qt GUI application exists at the
// first call), else 1024 x 768 x 32.
DisplayMode CurrentDisplayMode();

// Records the requested mode as the current one and answers true (the
// display "accepted" it). updateRegistry is accepted for the callers' sake:
// there is nothing to record beyond this run.
bool ChangeDisplayMode(int width, int height, int bitsPerPixel, bool updateRegistry);

// The real primary screen's size (in device pixels) and depth, while a Qt GUI
// application exists.
std::optional<DisplayMode> PrimaryScreenMode();

// Sets the mode the display is in now: start-up records the real screen's
// mode this way, and tests the mode they start from.
void SetStartingDisplayMode(const DisplayMode& mode);

}  // namespace mv::platform
