#pragma once
// How the game's own windows come up on a desktop with a window manager:
// opened over the window they belong to, and given the focus the way a
// player's click would give it.
class QWidget;

namespace mv::platform {

// Shows `window` centred over `owner` and kept in front of it by the window
// manager (a window of the owner's), raised. Without a shown owner the
// window is only shown and raised.
void ShowOver(QWidget* window, QWidget* owner);

// Activates `window` and puts the keyboard focus where a click on its title
// would: the control of it that had the focus last, else its first control
// that takes the focus, else the window itself. False when the window is not
// shown and so cannot take the focus.
bool TakeFocus(QWidget* window);

}  // namespace mv::platform
