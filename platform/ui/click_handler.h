#pragma once
// A press of the mouse on a control that has no click of its own (a label, a
// frame) runs a handler, as the game's labels act as buttons. The control
// still receives the press.
#include <functional>

class QWidget;

namespace mv::platform {

void OnClick(QWidget* control, std::function<void()> handler);

}  // namespace mv::platform
