/*
 * Reports a frame's buttons that a player could not reach. For each button shown in the frame's
 * own window, it walks up the parents to the window and reports the first parent that does not
 * hold the whole button. Only a button that is not cut off is then probed at five points just
 * inside its edges, and any point that reaches another widget is reported. Name and Place turn
 * widgets and rectangles into the text of each report line.
 */
#include "tests/support/buttons_in_sight.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QRect>

namespace mv::test {
namespace {

std::string Name(const QWidget* w) {
    if (w == nullptr) return "nothing";
    std::string name = w->metaObject()->className();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) name += " \"" + button->text().toStdString() + "\"";
    else if (const auto* frame = qobject_cast<const QGroupBox*>(w)) name += " \"" + frame->title().toStdString() + "\"";
    else if (!w->objectName().isEmpty()) name += " " + w->objectName().toStdString();
    return name;
}

std::string Place(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

}  // namespace

std::vector<std::string> ButtonsOutOfSight(const QWidget& frame) {
    std::vector<std::string> faults;
    const QWidget& window = *frame.window();
    for (const QAbstractButton* button : frame.findChildren<QAbstractButton*>()) {
        // Hidden buttons are skipped, and so are buttons inside separate top-level windows, whose
        // places the window's coordinates cannot describe.
        if (!button->isVisibleTo(&window) || button->window() != &window) continue;
        const QRect inWindow(button->mapTo(&window, QPoint(0, 0)), button->size());
        const std::string which = Name(button) + " at " + Place(inWindow);
        // Cut off by a parent: the part of the button each parent shows.
        bool cut = false;
        for (const QWidget* parent = button->parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
            const QRect inParent(button->mapTo(parent, QPoint(0, 0)), button->size());
            if (!parent->rect().contains(inParent)) {
                faults.push_back(which + " is cut off by " + Name(parent) + " of " +
                                 std::to_string(parent->width()) + "x" + std::to_string(parent->height()));
                cut = true;
                break;
            }
            // Parents above the window are not checked.
            if (parent == &window) break;
        }
        if (cut) continue;
        // Covered: whatever a click at its corners and its middle reaches
        // must be the button itself.
        const QRect inner = inWindow.adjusted(1, 1, -2, -2);
        for (const QPoint at : {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight(),
                                inner.center()}) {
            const QWidget* hit = window.childAt(at);
            // A hit on a child of the button, such as its own content, still counts as the button.
            if (hit != button && (hit == nullptr || !button->isAncestorOf(hit))) {
                faults.push_back(which + " is covered at " + std::to_string(at.x()) + "," + std::to_string(at.y()) +
                                 " by " + Name(hit));
                break;
            }
        }
    }
    return faults;
}

}  // namespace mv::test
