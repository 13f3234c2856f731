#pragma once
// The order Tab takes through a window held against the order the eye reads
// its controls: top to bottom, and left to right along a line; a frame's
// controls read together, at the frame's place among the controls beside it.
#include <set>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace mv::test {

// Where a window's reading departs from the rule, each for a reason its
// caller names.
struct ReadingExceptions {
    // Frames laid out in columns, read column by column: lines that a
    // column cut runs through together are read a column at a time, each
    // column down before the next, but a last line of buttons running
    // across the columns (their commands) after them.
    std::set<const QWidget*> inColumns;
    // A control (or frame) read right after another one of its frame, not
    // at its place.
    std::vector<std::pair<const QWidget*, const QWidget*>> readAfter;
};

// Where the Tab round of the window that has the focus departs from its
// controls' places: one line for each frame (the window, and each frame
// shown in it) whose stops Tab takes out of reading order, and for each
// frame that Tab leaves and comes back to; empty when all follow. The stops
// are those the round reaches (TabStops). A frame is read as its layout
// reads, whatever the state shows of it: of the controls that take the focus
// by Tab and the options, each frame in it at the bounds of what it holds,
// line by line down the frame (a line ends where none of its controls
// reaches lower), each line left to right the same way. A frame shown over
// others (a small frame over a page, covering controls that could take the
// focus) is read on its own, not among what it leaves in sight around it.
std::vector<std::string> TabRoundFaults(const ReadingExceptions& exceptions = {});

// A control named for a failure's message: a button by its caption, any
// other by the caption written beside or over it, else by its place.
std::string CaptionedName(const QWidget* control);

}  // namespace mv::test
