#pragma once
// A window's main button, pressed by Return as a dialog's default button is,
// for the windows and frames of the game that are not dialogs.
class QPushButton;
class QWidget;

namespace mv::platform {

// Return or Enter pressed in `area` (a window, or a frame of one that holds
// the focus) presses `button` while it is in sight and enabled, unless the
// control with the focus takes the key itself: a multi-line box keeps it,
// and another button of the area is pressed instead, as in a dialog.
// `button` is drawn as the default.
void MakeMainButton(QWidget* area, QPushButton* button);

}  // namespace mv::platform
