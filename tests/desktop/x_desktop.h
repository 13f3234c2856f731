#pragma once
// Driving windows on a real X desktop as a player does: keys typed and
// windows activated through the X server (xdotool), the window manager's
// close, and bounded waits on window states while Qt handles the events.
#include <cstddef>
#include <functional>
#include <string>

#include <QPoint>
#include <QRect>

class QWidget;

namespace mv::test {

// Handles window events until `state` holds; false when it still does not
// after `timeoutMs` (real time).
bool WaitFor(const std::function<bool()>& state, int timeoutMs = 30000);

// Runs xdotool with the arguments; true when it succeeded.
bool Xdo(const std::string& args);

// Activates the window through the window manager and waits until it has
// settled active (SettlesActive).
bool Activate(QWidget* window);
// Key names as xdotool knows them ("space", "Tab", "Return", "1"), sent to
// whatever window has the X focus.
bool PressKeys(const std::string& keys);
// The window manager's close (Alt+F4) of the window that has the focus.
bool PressClose();
// Activates the window and presses the window manager's close until the
// close request reaches the program: true once it has. A busy desktop now
// and then lets the key pass with the window active and no close sent; the
// author presses it again, and so does this, up to three times.
bool CloseByWindowManager(QWidget* window);

// The window that has the focus now, by the window manager's word.
bool IsActiveOnDesktop(const QWidget* window);

// True once `window` is active, for Qt and for the window manager alike, and
// stays so, with no window of the program activated, while the window
// manager carries out everything the program has asked of it: a focus
// handed to and fro shows there.
bool SettlesActive(QWidget* window);

// Waits (within a bound) until the window manager has handled every request
// the program sent it before, and the program the window events that came
// of them; false when the window manager does not answer.
bool WindowManagerRoundTrip();

// Activates `activated` through the window manager, as a click on its title
// would; true once the focus has been handed on to `keeper` (which may be
// `activated` itself) and settles there: active for Qt and for the window
// manager alike, no window of the program activated after it while the
// window manager carries out everything the program has asked of it.
bool HandsFocusOn(QWidget* activated, QWidget* keeper);

// The window's place in the window manager's stacking order, bottom first;
// -1 while the window manager does not manage it.
int StackIndex(const QWidget* window);

// The X window the window is kept in front of (its WM_TRANSIENT_FOR), as
// the window manager reads it; 0 when it names none.
unsigned long TransientForOnDesktop(const QWidget* window);

// Where the X server shows the window's own area (its top-left corner, in
// screen pixels, inside the window manager's frame).
QPoint PlaceOnDesktop(const QWidget* window);

// The window manager's frame around the window's own area: left, right,
// top (the title bar) and bottom, in pixels; all 0 while it has none.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};
FrameExtents ExtentsOf(const QWidget* window);

// Where the X server shows the whole of the window, the window manager's
// frame and title bar included, in screen pixels: the geometry of the
// window's top-level X window (the frame the window manager put it in).
// Empty while the window is not on the desktop.
QRect WholeWindowOnDesktop(const QWidget* window);

// Waits until the window manager manages `window` and has carried out what
// the program asked of it; false when it does not within the bound.
bool SettledOnDesktop(const QWidget* window);

// Counts the activations of every window of the program from its making.
class ActivationCounter {
public:
    ActivationCounter();
    ~ActivationCounter();
    int count() const;
    // True when `window` has been activated and no other window after it.
    bool PassedStraightTo(const QWidget* window) const;

private:
    size_t start_;
};


}  // namespace mv::test
