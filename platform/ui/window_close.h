#pragma once
// The window manager's close of a window (its close box, Alt+F4, or close()
// in code) is one of the window's own ways out.
#include <functional>

class QWidget;

namespace mv::platform {

// Every close request of `window` runs `ownClose`: the window's own Close
// or Cancel, which asks what it asks and leaves nothing held (a flag of the
// window beneath, a timer, a frame half open). It answers whether the window
// ended: hidden or unloaded by it, or the program ending. False keeps the
// window as it is and refuses the request: the window said why, or the
// author chose to stay. A close the window's own code asks for from inside
// `ownClose` goes through as asked.
void CloseRunsOwnClose(QWidget* window, std::function<bool()> ownClose);

}  // namespace mv::platform
