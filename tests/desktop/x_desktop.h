#pragma once
// Driving windows on a real X desktop as a player does: keys typed and
// windows activated through the X server (xdotool), the window manager's
// close, and bounded waits on window states while Qt handles the events.
#include <functional>
#include <string>

class QWidget;

namespace mv::test {

// Handles window events until `state` holds; false when it still does not
// after `timeoutMs` (real time).
bool WaitFor(const std::function<bool()>& state, int timeoutMs = 30000);

// Runs xdotool with the arguments; true when it succeeded.
bool Xdo(const std::string& args);

// Activates the window through the window manager and waits until Qt has
// seen it active.
bool Activate(QWidget* window);
// Key names as xdotool knows them ("space", "Tab", "Return", "1"), sent to
// whatever window has the X focus.
bool PressKeys(const std::string& keys);
// The window manager's close (Alt+F4) of the window that has the focus.
bool PressClose();

// The window that has the focus now, by the window manager's word.
bool IsActiveOnDesktop(const QWidget* window);

// True once `window` is active, for Qt and for the window manager alike, and
// stays so, with no window of the program activated, over a few round trips
// to the window manager while the program handles its events: a focus
// handed to and fro shows there.
bool SettlesActive(QWidget* window);

// The window's place in the window manager's stacking order, bottom first;
// -1 while the window manager does not manage it.
int StackIndex(const QWidget* window);

// Counts the activations of every window of the program.
class ActivationCounter {
public:
    ActivationCounter();
    ~ActivationCounter();
    int count() const;
};


}  // namespace mv::test
