#pragma once
// The keyboard's reach in a window: where Tab and Backtab take the focus,
// as the player's keys take it, and whether the player sees each place.
#include <string>
#include <vector>

class QWidget;

namespace mv::test {

// The controls the focus stops at while Tab (Backtab with `back`) is
// pressed where the desktop sends it, from the control that has the focus,
// until it comes back to a stop it already made (or after 200 presses).
std::vector<QWidget*> TabStops(bool back = false);

// The first control `frame` holds that Tab stops at (shown, enabled, taking
// the focus by Tab), in the order of its window's Tab round; null when it
// holds none.
QWidget* FirstTabStop(const QWidget& frame);

// Whether the window shows `control`, judged from the frames alone: the
// middle of what it draws (platform::SightPoint) lies inside the window and
// inside every frame that holds it, and no control or frame shown over it
// (one made or raised after it or after a frame holding it) covers that
// point. A control covered but for a sliver is not shown.
bool Shows(const QWidget* control);

// One line per stop of a round of Tab and one of Backtab that the window
// does not show (Shows), naming the control by its line of parents; empty
// when every stop is shown. With no stop at all, one line says so.
std::vector<std::string> StopsOutOfSight();

// The control named by its line of parents in its window.
std::string ControlName(const QWidget* control);

// What is wrong with the focus in a state of a window that is for `named`:
// empty when the focus is on `named`, the window shows it (Shows and
// platform::InSight), and a word typed there changes it (when it takes
// text) and no other control of the window (a text, a check, a list's
// chosen line, a value, a frame shown); else one line for each fault. The
// word typed is taken back out of the control.
std::vector<std::string> FocusFaults(const QWidget* named);

}  // namespace mv::test
