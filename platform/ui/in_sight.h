#pragma once
// What a window shows of its controls, judged as the author's eye judges it,
// and the focus given to what shows.
#include <QPoint>

class QWidget;

namespace mv::platform {

// Whether `control` is in sight in its window: its sight point (SightPoint)
// lies within the window, within every frame that holds it, and under
// nothing else shown on top of it (the point a click there would reach). A
// control covered but for a sliver is out of sight. A control not shown is
// not in sight.
bool InSight(const QWidget* control);

// The point of `control`, in its own coordinates, that must show for it to
// be in sight: the middle of what it draws. For an option or a check box
// that is the middle of its mark and caption together; for any other control
// the middle of its place (a button's caption is centred there, a box's text
// and a list's lines run through it).
QPoint SightPoint(const QWidget* control);

// Makes each group of options in `window` that has a checked option take
// its Tab stop at that option, and at no other: the toolkit leaves the stop
// on the option that had the focus last, which need not be the one checked,
// and the arrows choose the next option only from the checked one.
void TabStopsOnCheckedOptions(QWidget* window);

// Whether Tab can stop at `control` of its window: shown, enabled, taking
// the focus by Tab, and no stand-in for another control.
bool IsTabStop(const QWidget* control);

// Gives the focus to the first control of `area`'s Tab round that is in
// sight (an option group's stop being its checked option), `area` being a
// frame or a window; false, changing nothing, when none is.
bool FocusFirstInSight(QWidget* area);

}  // namespace mv::platform
