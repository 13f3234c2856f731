#pragma once
// A text box showing a file's text through a ShownFileText: every edit of
// the box is told to it as it comes, and what the box copies, cuts or drags
// is the letters it reads there, never the box's own marks.
#include <functional>
#include <optional>

class QObject;
class QTextDocument;

namespace mv {

class ShownFileText;
struct MovedLetters;
namespace platform {
class PlainTextBox;
}

// Tells `shown` of every change of the document (for as long as `context`
// lives), whichever text `shown` is at the time, with the document's undo
// steps; `moving` says, while a drop moves letters of the document within
// it, which and where to. A document's text set anew is shown by a new
// ShownFileText given to `shown` after it is set.
void FollowDocument(QTextDocument& document, QObject& context, ShownFileText& shown,
                    std::function<std::optional<MovedLetters>()> moving);

// FollowDocument of the box's document, its drops told by the box, and the
// box copies its letters as `shown` reads them.
void FollowEdits(platform::PlainTextBox& box, QObject& context, ShownFileText& shown);

}  // namespace mv
