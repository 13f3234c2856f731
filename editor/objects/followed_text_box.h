#pragma once
// A text box showing a file's text through a ShownFileText: every edit of
// the box is told to it as it comes, and what the box copies, cuts or drags
// is the letters it reads there, never the box's own marks.
class QObject;

namespace mv {

class ShownFileText;
namespace platform {
class PlainTextBox;
}

// Tells `shown` of every edit of the box (for as long as `context` lives),
// whichever text `shown` is at the time, and has the box copy its letters
// as `shown` reads them: a box's text set anew is shown by a new
// ShownFileText given to `shown` after it is set.
void FollowEdits(platform::PlainTextBox& box, QObject& context, ShownFileText& shown);

}  // namespace mv
