#pragma once
// Whether every button of a frame can be reached: a button must lie whole
// inside the part of each of its parents that is shown, up to the window,
// and nothing may cover it. Option buttons and check boxes count as buttons.
// Only the buttons the frame shows are checked, so a frame is checked while
// it is the one on top: open each in turn.
#include <string>
#include <vector>

class QWidget;

namespace mv::test {

// One line per fault: the button, where it lies in the window, and what
// cuts it off or covers it.
std::vector<std::string> ButtonsOutOfSight(const QWidget& frame);

}  // namespace mv::test
