#pragma once
// Whether every label of a window shows its whole text: the text, in the
// label's own font, must fit inside the label and inside the part of the
// label its parent shows, and the texts of labels shown side by side must
// keep a few pixels apart. Only what the window shows is checked: show each
// frame or page in turn.
#include <string>
#include <vector>

class QWidget;

namespace mv::test {

// Push buttons are checked too: a caption fits between the edges of a flat
// one (the game's command labels) and in the room the style leaves inside
// another.
// One line per fault: which label, its text, the room it needs and has.
// A label with word wrap must hold its lines in its height; labels with rich
// text and empty labels are left out.
std::vector<std::string> LabelsCutOff(const QWidget& window);

}  // namespace mv::test
