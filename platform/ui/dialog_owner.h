#pragma once
// The window a dialog is opened from, which has the keys again once the
// dialog is answered.
class QWidget;

namespace mv::platform {

// The window a dialog opened now belongs to: the active window, or, while
// none is active, the one the dialog before gave the keys back to (its
// activation may still be on its way through the window manager). Null
// when neither is shown.
QWidget* WindowDialogsOpenFrom();

// Once a dialog opened from `window` is answered, `window` is raised and
// activated, so that it holds the keys again: the window manager does not
// always give them back by itself (a question the toolkit's file dialog
// asks as a child of its own can leave no window active when both close).
// Nothing when the window is gone or hidden.
void GiveKeysBackTo(QWidget* window);

}  // namespace mv::platform
