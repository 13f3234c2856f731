#pragma once
// How the game's own windows come up on a desktop with a window manager:
// opened over the window they belong to, and given the focus the way a
// player's click would give it.
#include <span>

class QString;
class QWidget;

namespace mv::platform {

// Shows `window` centred over `owner` and kept in front of it by the window
// manager (a window of the owner's; a plain window is told to the window
// manager as one of a dialog's kind, the only kind it keeps in front),
// raised. Without a shown owner the
// window is only shown and raised. With `keptInSight`, a shown control of
// another window, the window goes below that control (or above it when the
// screen has no room below), so the control stays in sight.
void ShowOver(QWidget* window, QWidget* owner, const QWidget* keptInSight = nullptr);

// Shows `window`, a tool window of `owner`'s that KeepsPlace, kept in front
// of the owner by the window manager, raised: its first showing over a
// shown owner places it as ShowOver does (centred over the owner, wholly on
// the screen, title bar first); later showings leave it where it was. Without
// a shown owner it goes where the window manager puts it.
void ShowToolOver(QWidget* window, QWidget* owner);

// Places `window`, shown or not, so that its frame, title bar included, is
// centred over `owner`'s window and lies on the screen, its title bar first.
// The window is placed by its own area: until the window manager has framed
// a window just shown, a place given for its frame is taken for its own
// area's, and a later change of its geometry would lift it by its title bar.
// Without the window's own frame, its owner's tells how large it will be.
void CentreOver(QWidget* window, const QWidget* owner);

// Makes `window` come back where it was each time it is shown again after
// being hidden, wherever the player moved it meanwhile, unless the program
// moved it itself while it was hidden. Left alone, the window manager places
// a window shown again as a new one (at the screen's top-left corner when
// another window fills the screen).
void KeepsPlace(QWidget* window);

// The width a window needs for the window manager to show its whole title:
// the title in the title bar's bold font beside the bar's icon and buttons.
// A narrower window gets its title shortened ("Upgrad… ur Stats").
int TitleFitWidth(const QString& title);
// Makes `window` at least as wide as its title needs.
void FitTitle(QWidget* window);

// Activates `window` and puts the keyboard focus where a click on its title
// would: the control of it that had the focus last, else its first control
// that takes the focus, else the window itself. False when the window is not
// shown and so cannot take the focus.
bool TakeFocus(QWidget* window);

// Hands the focus along `chain`, each window passing it on to the next: the
// chain ends before its first window that is missing or not shown, and its
// last window is activated as TakeFocus does. The windows on the way are
// raised in turn and their controls take the focus for later, but only the
// last is activated: the window manager carries out each activation after
// the program has moved on, so activating every window in turn would pass
// the focus back through the earlier ones. False when the first window of a
// chain is not shown.
bool TakeFocusAlong(std::span<QWidget* const> chain);

}  // namespace mv::platform
