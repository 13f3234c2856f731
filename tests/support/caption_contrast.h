#pragma once
// Whether every caption a window shows can be read on what it is drawn over.
// Each shown label and button with a text is drawn twice, with its text and
// without it, the way the window shows it (style sheets, frames and pictures
// behind it included); the pixels the text changes are its ink, and the
// strongest of them must stand out from the pixel it covers by `contrast`
// (1 for the same brightness, 21 for black on white). A text drawn in the
// colour of its ground changes no pixel and is reported. Only what the window
// shows is checked: show each frame or page in turn.
#include <string>
#include <vector>

class QWidget;

namespace mv::test {

// One line per fault: the control, its text and the contrast its ink reaches.
std::vector<std::string> CaptionsUnreadable(QWidget& window, double contrast);

}  // namespace mv::test
