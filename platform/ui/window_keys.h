#pragma once
// What a key pressed in one of the program's windows reaches: a key the
// window takes as its command goes nowhere else, and a control the window
// does not show takes no focus and no key.
#include <functional>

class QKeyEvent;
class QWidget;

namespace mv::platform {

// `command` sees every key pressed in `window` before any control of it
// does: a key bound for the control that has the focus (for the window
// itself while none has it), one pressed in a drop-down list the window
// opened, and a letter a menu of the window hands on
// (MakeCommandKeyMenuBar). It answers whether it took the key as a command
// of the window; a key so taken is accepted and goes no further, so a list
// or drop-down behind takes it neither for a search by its letter nor for a
// move. A key it leaves reaches the control as it would without it.
void TakeCommandKeys(QWidget* window, std::function<bool(const QKeyEvent&)> command);

// What `window` does not show is out of the keyboard's reach. A control out
// of sight (InSight: beyond the window's edge, outside the frame that holds
// it, or covered by a frame on top) takes no focus: Tab and Backtab pass
// over it to the next control in sight, and the program's focus leaves it
// once the window has changed (a frame shown, hidden, moved or raised, the
// window resized) for the next control in sight (with none, the window
// holds it itself). A key pressed while the focus still sits on one moves
// the focus so and reaches nothing but the window's commands
// (TakeCommandKeys). The controls keep their look, their enabled state and
// their own way of taking the focus.
void KeepKeysInSight(QWidget* window);

// A control that holds the keys of a window that reads them all first,
// also while it is out of sight (the battle's focus holder off the window,
// the game's map view under the intro): it keeps the focus the program gives
// it and the keys that reach it there, Tab passes over it while it is out of
// sight, and a text box holding the keys takes no typing.
void HoldKeysOutOfSight(QWidget* holder);

// Whether some of `control` is in sight in its window: a point of it lies
// within the window, within every frame that holds it, and under nothing
// else shown on top of it (the point a click there would reach). A control
// not shown is not in sight.
bool InSight(const QWidget* control);

}  // namespace mv::platform
