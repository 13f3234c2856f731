#pragma once
// What a key pressed in one of the program's windows reaches: a key the
// window takes as its command goes nowhere else.
#include <functional>

class QKeyEvent;
class QWidget;

namespace mv::platform {

// `command` sees every key pressed in `window` before any control of it
// does: a key bound for the control that has the focus (for the window
// itself while none has it), one pressed in a drop-down list the window
// opened, and a letter a menu of the window hands on
// (MakeCommandKeyMenuBar). It answers whether it took the key as a command
// of the window; a key so taken is accepted and goes no further, so a list
// or drop-down behind takes it neither for a search by its letter nor for a
// move. A key it leaves reaches the control as it would without it.
void TakeCommandKeys(QWidget* window, std::function<bool(const QKeyEvent&)> command);

}  // namespace mv::platform
