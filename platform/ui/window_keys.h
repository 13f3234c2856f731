#pragma once
// What a key pressed in one of the program's windows reaches: a key the
// window takes as its command goes nowhere else, a control the window does
// not show takes no focus and no key, and the focus goes to what the window
// has just shown.
#include <functional>

#include "platform/ui/in_sight.h"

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

// What `window` does not show is out of the keyboard's reach, and the focus
// goes where the author looks. A control out of sight (InSight: beyond the
// window's edge, outside the frame that holds it, or covered by a frame on
// top) takes no focus: Tab and Backtab pass over it to the next control in
// sight, and the program's focus leaves it once the window has changed (a
// frame shown, hidden, moved or raised, the window resized) for the first
// control in sight of the frame shown over it, else the next control in
// sight (with none, the window holds it itself). A key pressed while the
// focus still sits on one moves the focus so and reaches nothing but the
// window's commands (TakeCommandKeys). A frame marked with FocusFollowsFrame
// takes the focus when it is shown and gives it back when it is hidden. A
// group of options is reached by Tab at its checked option, so the arrows
// move on from the option that is chosen and choose the next, among the
// options in sight only (MoveAmongOptionsInSight). The controls
// keep their look, their enabled state and their own way of taking the
// focus.
void KeepKeysInSight(QWidget* window);

// A control that holds the keys of a window that reads them all first,
// also while it is out of sight (the battle's focus holder off the window,
// the game's map view under the intro): it keeps the focus the program gives
// it and the keys that reach it there, Tab passes over it while it is out of
// sight, and a text box holding the keys takes no typing.
void HoldKeysOutOfSight(QWidget* holder);

// A frame of its window that the author looks at while it shows (a small
// frame over the others, a page): when the program shows it while the window
// is shown, it takes the focus, on the control the program gave it there or
// else on the first control of its Tab round in sight; when it is hidden with
// the focus in it, the focus goes back to the control that had it when the
// frame was shown, while that is shown (KeepKeysInSight then moves it on
// when it is out of sight). A frame shown with its window leaves the
// window's focus alone. Only in a window that keeps its keys in sight.
void FocusFollowsFrame(QWidget* frame);

// The keys typed while `window` changes from one state to another (a page
// widening into its edit area) are for the control the new state is for.
// From HoldKeys on, every key pressed and released in the window is kept,
// in order, and reaches nothing, neither a control nor the window's
// commands; GiveHeldKeys ends the hold and hands the kept keys, in order, to
// the control that has the window's focus then, as though typed there (a
// key that starts a hold again keeps the rest for its end).
void HoldKeys(QWidget* window);
void GiveHeldKeys(QWidget* window);

}  // namespace mv::platform
