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
// the focus by Tab), in the order the frame's controls were made; null when
// it holds none.
QWidget* FirstTabStop(const QWidget& frame);

// Whether the window shows some of `control`, judged from the frames alone:
// its place in the window lies partly inside the window and inside every
// frame that holds it, and no control or frame shown over it (one made or
// raised after it or after a frame holding it) covers its place whole.
bool Shows(const QWidget* control);

// One line per stop of a round of Tab and one of Backtab that the window
// does not show (Shows), naming the control by its line of parents; empty
// when every stop is shown. With no stop at all, one line says so.
std::vector<std::string> StopsOutOfSight();

}  // namespace mv::test
