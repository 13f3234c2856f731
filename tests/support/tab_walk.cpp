/*
 * Helpers that check how far the keyboard reaches in the focused window. TabStops walks the focus
 * with simulated Tab or Backtab presses (PressKey from typing.h) and records each control it
 * reaches. Shows decides from widget geometry and sibling stacking whether a control's sight point
 * is drawn uncovered. StopsOutOfSight runs both walks and applies Shows to every stop. FocusFaults
 * records every control's editable state, types a word, and reports which controls changed. Each
 * walk moves the focus and leaves it where the round ended, so a later walk starts from there.
 */
#include "tests/support/tab_walk.h"

#include <algorithm>

#include <map>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include "platform/ui/in_sight.h"
#include "tests/support/typing.h"

namespace mv::test {

namespace {

QRect PlaceInWindow(const QWidget* w) { return {w->mapTo(w->window(), QPoint(0, 0)), w->size()}; }

// What the author can change of each control of `window`: a text, a check,
// the current and chosen lines, a value, a frame shown.
std::map<const QWidget*, QString> StateOf(const QWidget* window) {
    std::map<const QWidget*, QString> state;
    // findChildren returns every descendant, hidden ones included; a control of a kind not listed,
    // or a button that is not checkable, gets no entry, so a change to it goes unseen.
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (const auto* box = qobject_cast<const QLineEdit*>(w)) {
            state[w] = box->text();
        } else if (const auto* text = qobject_cast<const QPlainTextEdit*>(w)) {
            state[w] = text->toPlainText();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            if (button->isCheckable()) state[w] = button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        } else if (const auto* list = qobject_cast<const QAbstractItemView*>(w)) {
            // The row is -1 with no current line; with row 2 current and rows 2 and 5 chosen, the
            // state reads "2 2 5".
            QString lines = QString::number(list->currentIndex().row());
            if (list->selectionModel() != nullptr)
                for (const QModelIndex& line : list->selectionModel()->selectedIndexes())
                    lines += QLatin1Char(' ') + QString::number(line.row());
            state[w] = lines;
        } else if (const auto* drop = qobject_cast<const QComboBox*>(w)) {
            // Index and text are kept together, so text typed into an editable box counts as a
            // change even when the index stays the same.
            state[w] = QString::number(drop->currentIndex()) + drop->currentText();
        } else if (const auto* slider = qobject_cast<const QAbstractSlider*>(w)) {
            state[w] = QString::number(slider->value());
        } else if (qobject_cast<const QGroupBox*>(w) != nullptr) {
            state[w] = w->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden");
        }
    }
    return state;
}

std::string StopName(const QWidget* w) {
    std::string path;
    // Climbs from the control up to, but not including, its window and builds the path outermost
    // first; a window alone yields an empty path.
    for (const QWidget* o = w; o != nullptr && !o->isWindow(); o = o->parentWidget()) {
        std::string part = o->metaObject()->className();
        if (const auto* button = qobject_cast<const QAbstractButton*>(o))
            part += " \"" + button->text().toStdString() + "\"";
        else if (const auto* frame = qobject_cast<const QGroupBox*>(o))
            part += " \"" + frame->title().toStdString() + "\"";
        else if (!o->objectName().isEmpty())
            part += " " + o->objectName().toStdString();
        path = part + (path.empty() ? "" : " > " + path);
    }
    return path;
}

}  // namespace

std::vector<QWidget*> TabStops(bool back) {
    std::vector<QWidget*> stops;
    // The 200-press cap ends a round that never repeats a stop.
    for (int i = 0; i < 200; ++i) {
        PressKey(back ? Qt::Key_Backtab : Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        // The control that had the focus before the first press is recorded last, when the round
        // comes back to it; the next press repeats the first stop and ends the walk.
        if (now == nullptr || std::find(stops.begin(), stops.end(), now) != stops.end()) break;
        stops.push_back(now);
    }
    return stops;
}

QWidget* FirstTabStop(const QWidget& frame) {
    const QWidget* window = frame.window();
    // The focus chain is Qt's Tab order; the walk ends when it wraps back to the window.
    for (QWidget* w = window->nextInFocusChain(); w != nullptr && w != window; w = w->nextInFocusChain())
        if (frame.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
            w->focusProxy() == nullptr)
            return w;
    return nullptr;
}

bool Shows(const QWidget* control) {
    if (control == nullptr || !control->isVisible()) return false;
    const QWidget* window = control->window();
    // A window counts as shown whenever it is visible.
    if (control == window) return true;
    // The middle of what the control draws must show: a sliver beside a
    // frame is no control in sight.
    const QPoint at = control->mapTo(window, platform::SightPoint(control));
    if (!window->rect().contains(at)) return false;
    // At each level the holder must contain the point, since it clips its children, and no later
    // sibling may cover it. Qt draws later children over earlier ones, and raising a widget moves
    // it to the end of the list.
    for (const QWidget* held = control; held != window; held = held->parentWidget()) {
        const QWidget* holder = held->parentWidget();
        if (!PlaceInWindow(holder).contains(at)) return false;
        // Whatever stands after `held` among its holder's children is drawn
        // over it.
        const QObjectList& siblings = holder->children();
        const auto after = std::find(siblings.begin(), siblings.end(), held);
        // If `held` is not among the children, the scan starts at the end and checks nothing.
        for (auto it = after == siblings.end() ? after : after + 1; it != siblings.end(); ++it) {
            const auto* over = qobject_cast<const QWidget*>(*it);
            if (over == nullptr || over->isWindow() || !over->isVisible()) continue;
            // Siblings that let the mouse through are treated as not covering the point.
            if (over->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
            if (PlaceInWindow(over).contains(at)) return false;
        }
    }
    return true;
}

std::string ControlName(const QWidget* control) { return control == nullptr ? "nothing" : StopName(control); }

std::vector<std::string> FocusFaults(const QWidget* named) {
    // The window as the author meets it: active, its focus given back.
    QWidget* window = named->window();
    // Activating the window first lets QApplication::focusWidget answer for this window.
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus != named) return {"the focus is on " + ControlName(focus) + ", not on " + ControlName(named)};
    std::vector<std::string> faults;
    if (!Shows(focus)) faults.push_back("the window does not show " + ControlName(focus));
    if (!platform::InSight(focus)) faults.push_back(ControlName(focus) + " is out of sight");
    const std::map<const QWidget*, QString> before = StateOf(window);
    const QString word = QStringLiteral("Ember");
    TypeText(word);
    bool changed = false;
    for (const auto& [control, now] : StateOf(window)) {
        const auto was = before.find(control);
        if (was == before.end() || was->second == now) continue;
        // A change inside the focused control, such as a combo box's own line edit, counts as
        // typing reaching it.
        if (control == focus || focus->isAncestorOf(control)) {
            changed = true;
            continue;
        }
        faults.push_back("typing changed " + ControlName(control));
    }
    auto* box = qobject_cast<QLineEdit*>(focus);
    auto* text = qobject_cast<QPlainTextEdit*>(focus);
    // Only text boxes must change; a button or list may ignore the letters.
    if ((box != nullptr || text != nullptr) && !changed) faults.push_back("typing did not reach " + ControlName(focus));
    // Only the text is restored; a check or chosen line changed by typing stays changed.
    if (box != nullptr) box->setText(before.at(box));
    if (text != nullptr) text->setPlainText(before.at(text));
    return faults;
}

std::vector<std::string> StopsOutOfSight() {
    std::vector<std::string> faults;
    bool any = false;
    // The Backtab walk starts wherever the Tab walk left the focus.
    for (const bool back : {false, true}) {
        for (QWidget* stop : TabStops(back)) {
            any = true;
            if (!Shows(stop))
                faults.push_back(std::string(back ? "Backtab" : "Tab") + " stops out of sight at " + StopName(stop));
        }
    }
    if (!any) faults.push_back("Tab stops nowhere");
    return faults;
}

}  // namespace mv::test
