/*
 * Moves the keyboard focus among radio-like buttons when an arrow key is pressed.
 * IsArrowAmongOptions tells whether a key at a widget is such an arrow. MoveAmongOptionsInSight
 * gathers the sibling options with OptionsBeside and keeps those that are shown, enabled and in
 * sight. It picks the one with the smallest Distance among those LiesThatWay, using screen
 * rectangles so that options under different parents compare.
 */
#include "platform/ui/option_arrows.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>

#include "platform/ui/in_sight.h"

namespace mv::platform {

namespace {

bool IsArrow(int key) { return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right; }

// The options an arrow at `option` moves among: its button group's, else
// the options of its holder that exclude each other.
QList<QAbstractButton*> OptionsBeside(const QAbstractButton* option) {
    // A button group wins over auto-exclusivity: its buttons are the options even when they have
    // different parents.
    if (QButtonGroup* group = option->group()) return group->buttons();
    QList<QAbstractButton*> options;
    if (option->parentWidget() == nullptr) return options;
    // findChildren searches all descendants of the parent, not only direct children.
    for (QAbstractButton* b : option->parentWidget()->findChildren<QAbstractButton*>())
        if (b->autoExclusive() && b->group() == nullptr) options.push_back(b);
    return options;
}

// How far `place` lies from `from` for the arrow `key`, the smaller the
// nearer: one in line with it that way first, by its distance that way.
int Distance(const QRect& from, const QRect& place, int key) {
    const QPoint a = from.center();
    const QPoint b = place.center();
    const bool upDown = key == Qt::Key_Up || key == Qt::Key_Down;
    // In line: the distance along the arrow is shifted 16 bits above the sideways one, e.g. up
    // with dy=40 and dx=10 gives 40*65536+10.
    if (upDown && place.x() < from.right() && from.x() < place.right())
        return (qAbs(b.y() - a.y()) << 16) + qAbs(b.x() - a.x());
    if (!upDown && place.y() < from.bottom() && from.y() < place.bottom())
        return (qAbs(b.x() - a.x()) << 16) + qAbs(b.y() - a.y());
    // Out of line: the 1<<30 base ranks it after any in-line option nearer than 16384 pixels, and
    // after that by squared straight distance.
    return (1 << 30) + (b.y() - a.y()) * (b.y() - a.y()) + (b.x() - a.x()) * (b.x() - a.x());
}

bool LiesThatWay(const QRect& from, const QRect& place, int key) {
    const QPoint a = from.center();
    const QPoint b = place.center();
    switch (key) {
        case Qt::Key_Up: return b.y() < a.y();
        case Qt::Key_Down: return b.y() > a.y();
        case Qt::Key_Left: return b.x() < a.x();
        // Covers Key_Right, the only arrow left.
        default: return b.x() > a.x();
    }
}

QRect PlaceOnScreen(const QWidget* w) { return {w->mapToGlobal(QPoint(0, 0)), w->size()}; }

}  // namespace

bool IsArrowAmongOptions(const QWidget* receiver, const QKeyEvent& key) {
    const auto* option = qobject_cast<const QAbstractButton*>(receiver);
    return option != nullptr && IsArrow(key.key()) && (option->autoExclusive() || option->group() != nullptr);
}

void MoveAmongOptionsInSight(QWidget* focused, int key) {
    auto* from = qobject_cast<QAbstractButton*>(focused);
    if (from == nullptr) return;
    const bool exclusive = from->group() != nullptr ? from->group()->exclusive() : from->autoExclusive();
    const QRect start = PlaceOnScreen(from);
    QAbstractButton* nearest = nullptr;
    int best = 0;
    for (QAbstractButton* b : OptionsBeside(from)) {
        if (b == from || b->window() != from->window() || !b->isEnabled() || b->isHidden() || !InSight(b)) continue;
        // When the start button is not auto-exclusive, a target must take Tab focus.
        if (!from->autoExclusive() && !(b->focusPolicy() & Qt::TabFocus)) continue;
        const QRect place = PlaceOnScreen(b);
        const int distance = Distance(start, place, key);
        // Only a strictly greater distance is skipped, so on a tie the later option in the list
        // wins.
        if (!LiesThatWay(start, place, key) || (nearest != nullptr && distance > best)) continue;
        nearest = b;
        best = distance;
    }
    if (nearest == nullptr) return;
    // The check follows the focus only when the start option was checked in an exclusive set.
    if (exclusive && from->isChecked() && nearest->isCheckable()) nearest->click();
    nearest->setFocus(key == Qt::Key_Up || key == Qt::Key_Left ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

}  // namespace mv::platform
