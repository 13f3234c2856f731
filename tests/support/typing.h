#pragma once
// Clicks and typing into a box as the player's mouse and keyboard give them,
// on the offscreen platform.
#include <QString>
#include <Qt>

class QAbstractItemView;
class QWidget;

namespace mv::test {

// Activates the control's window and clicks the control near its right end:
// the focus first (as the application gives it for a click), then the
// button's press and release.
void ClickInto(QWidget* control);
// Activates the list's window and clicks its line `row` (scrolled into
// view first) with the left button, as the player's mouse does: the focus
// first, then the press and release on the line, with `modifiers` held.
void ClickLine(QAbstractItemView* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Activates the list's window and clicks its empty ground below the last
// line with the left button. False, clicking nothing, when the lines fill
// the list to its bottom.
bool ClickBelowTheLines(QAbstractItemView* list);
// Activates the control's window and gives the control the focus, as the
// Tab key (Qt::TabFocusReason) or the program (Qt::OtherFocusReason) does.
void GiveFocus(QWidget* control, Qt::FocusReason reason);
// Types each character of `text` into the control that has the focus.
void TypeText(const QString& text);
// Presses and releases a key with no text (Return, an arrow, Tab; Backtab
// with Shift held) in the control that has the focus, or in the pop-up (a
// menu, a dropped-down list) open over it, which takes the keys while it is
// open.
void PressKey(Qt::Key key);
// Presses and releases a key with modifiers held (Ctrl+C, Shift+Left), with
// its text, where PressKey does, as the desktop delivers it: the control is
// asked first whether it takes the key for itself (a shortcut override), as
// a text box takes its editing keys before any menu of its window.
void PressKeyWith(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = QString());
// Presses and releases a letter key, 'A' to 'Z', with its lower-case text,
// where PressKey does: as the desktop delivers a key to the control, which
// may take it for itself as well.
void PressLetter(char letter);
// Presses and releases the Menu key where PressKey does, as the X desktop
// delivers it: first as a request for the context menu of the control that
// has the focus, then as the key itself.
void PressMenuKey();

}  // namespace mv::test
