#pragma once
#include <chrono>
#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace mv::platform {

// The frame a window manager draws around a window's own area, in screen
// pixels: its left and right borders, its title bar and its lower border.
struct WindowFrame {
    int left = 0, right = 0, top = 0, bottom = 0;
    friend bool operator==(const WindowFrame&, const WindowFrame&) = default;
};

// What to allow for a frame when the window manager does not say: more than
// the common window managers give a window with a title bar, so that a
// window sized for the screen with it stays on the screen under any of them.
inline constexpr WindowFrame kFrameAllowance{8, 8, 48, 8};

// Asks the window manager of the X display named by DISPLAY which frame it
// will give a new window with a title bar, as a window about to be shown
// asks, waiting at most `bound` for the answer. Nothing when there is no X
// display, no window manager that answers such a question, or no answer in
// time.
std::optional<WindowFrame> AskWindowManagerForFrame(std::chrono::milliseconds bound);

// Asks the window manager of the X display named by DISPLAY which frame it
// will give `window`, an X window of the program's not shown yet, as it
// stands (its kind, its title bar, whether it can be resized), waiting at
// most `bound` for the answer. Nothing when there is no X display, no window
// manager that answers such a question, or no answer in time.
std::optional<WindowFrame> AskWindowManagerForFrameOf(uint32_t window, std::chrono::milliseconds bound);

// The frame in Qt's units on a screen of `ratio` device pixels to each, each
// side rounded up.
WindowFrame InQtUnits(const WindowFrame& frame, double ratio);

// Asks the window manager, over the connection `c`, which frame it will give
// `window` (a window of that connection, under `root`): it answers by
// setting the window's _NET_FRAME_EXTENTS, which the connection sees as a
// change of that property when the window selects property changes.
void RequestFrameExtents(xcb_connection_t* c, uint32_t root, uint32_t window);

}  // namespace mv::platform
