#pragma once
// The arrows in a group of options, kept to the options the window shows.
class QKeyEvent;
class QWidget;

namespace mv::platform {

// Whether `key`, pressed at `receiver`, moves within a group of options: an
// arrow at an option of an exclusive group (or one among options that
// exclude each other).
bool IsArrowAmongOptions(const QWidget* receiver, const QKeyEvent& key);

// Moves from `option` as the arrow `key` moves in a group of options, to the
// nearest option that way, checking it when `option` is checked, but among
// the options in sight (InSight) only: an option out of sight is neither
// checked nor given the focus. Nothing happens when no option in sight lies
// that way.
void MoveAmongOptionsInSight(QWidget* option, int key);

}  // namespace mv::platform
