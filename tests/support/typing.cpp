#include "tests/support/typing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace mv::test {

namespace {

void Activate(QWidget* control) {
    QWidget* window = control->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
}

}  // namespace

void ClickInto(QWidget* control) {
    Activate(control);
    control->setFocus(Qt::MouseFocusReason);
    const QPointF at(control->width() - 3, control->height() / 2.0);
    const QPointF global = control->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &release);
}

namespace {

// The list takes the focus as a click gives it, then the left button's
// press and release at `at` of its viewport.
void ClickInList(QAbstractItemView* list, const QPointF& at, Qt::KeyboardModifiers modifiers) {
    if (list->focusPolicy() & Qt::ClickFocus) list->setFocus(Qt::MouseFocusReason);
    QWidget* viewport = list->viewport();
    const QPointF global = viewport->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(viewport, &release);
}

}  // namespace

void ClickLine(QAbstractItemView* list, int row, Qt::KeyboardModifiers modifiers) {
    Activate(list);
    const QModelIndex line = list->model()->index(row, 0, list->rootIndex());
    list->scrollTo(line);
    ClickInList(list, list->visualRect(line).center(), modifiers);
}

bool ClickBelowTheLines(QAbstractItemView* list) {
    Activate(list);
    const QPointF at(list->viewport()->width() / 2.0, list->viewport()->height() - 3);
    if (list->indexAt(at.toPoint()).isValid()) return false;
    ClickInList(list, at, Qt::NoModifier);
    return true;
}

void GiveFocus(QWidget* control, Qt::FocusReason reason) {
    Activate(control);
    control->setFocus(reason);
}

void TypeText(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr) return;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

namespace {

// Where the desktop delivers a key: to an open pop-up (a menu, a dropped-down
// list) while there is one, else to the control that has the focus.
QWidget* KeyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

// The key's press and release where the desktop delivers it; `askedFirst`:
// the control is first asked whether it takes the key for itself.
void PressAndRelease(int key, Qt::KeyboardModifiers modifiers, const QString& text, bool askedFirst) {
    QWidget* target = KeyTarget();
    if (target == nullptr) return;
    if (askedFirst) {
        QKeyEvent asked(QEvent::ShortcutOverride, key, modifiers, text);
        asked.ignore();
        QApplication::sendEvent(target, &asked);
    }
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    // The press may have moved the focus: the release goes where the key is now.
    target = KeyTarget();
    if (target == nullptr) return;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

}  // namespace

// Backtab is Shift and Tab.
void PressKey(Qt::Key key) {
    PressAndRelease(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier, QString(), false);
}

void PressKeyWith(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    PressAndRelease(key, modifiers, text, true);
}

void PressLetter(char letter) {
    PressAndRelease(Qt::Key_A + (letter - 'A'), Qt::NoModifier, QString(QChar(letter)).toLower(), false);
}

void PressMenuKey() {
    QWidget* target = KeyTarget();
    if (target == nullptr) return;
    const QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at), Qt::NoModifier);
    QApplication::sendEvent(target, &menu);
    PressAndRelease(Qt::Key_Menu, Qt::NoModifier, QString(), false);
}

}  // namespace mv::test
