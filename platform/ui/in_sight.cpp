/*
 * Judges whether a control can be seen by hit-testing one point of it, and uses that to place the
 * focus. SightPoint picks the point, and InSight maps it into the window and asks childAt what
 * lies there. FocusFirstInSight first runs TabStopsOnCheckedOptions so each option group keeps a
 * Tab stop only on its checked button. It then walks the window's focus chain for the first
 * control inside the area that IsTabStop and InSight both accept.
 */
#include "platform/ui/in_sight.h"

#include <algorithm>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>

namespace mv::platform {

namespace {

// The options `option` is chosen among: its exclusive button group's, else
// the options beside it that exclude each other; empty for an option alone.
QList<QAbstractButton*> OptionGroup(const QAbstractButton* option) {
    // A button group counts only when exclusive; a non-exclusive one gives an empty list, so its
    // buttons are left as independent.
    if (const QButtonGroup* group = option->group()) return group->exclusive() ? group->buttons() : QList<QAbstractButton*>();
    QList<QAbstractButton*> group;
    if (!option->autoExclusive() || option->parentWidget() == nullptr) return group;
    // Without a group, only direct siblings that are auto-exclusive, checkable and ungrouped are
    // gathered.
    for (QAbstractButton* b : option->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (b->autoExclusive() && b->isCheckable() && b->group() == nullptr) group.push_back(b);
    return group;
}

}  // namespace

QPoint SightPoint(const QWidget* control) {
    const auto* option = qobject_cast<const QAbstractButton*>(control);
    const bool radio = qobject_cast<const QRadioButton*>(control) != nullptr;
    // Only radio and check boxes get the mark-and-caption point; other buttons and other controls
    // use their rect centre.
    if (option == nullptr || (!radio && qobject_cast<const QCheckBox*>(control) == nullptr))
        return control->rect().center();
    const QStyle* style = control->style();
    const int mark =
        style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, control);
    int drawn = mark;
    if (!option->text().isEmpty()) {
        const int gap = style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing,
                                           nullptr, control);
        // The "&" marking a shortcut is not drawn, so it is dropped before measuring: a 13 px
        // mark, 4 px gap and 60 px caption draw 77 px, giving x 38.
        drawn += gap + control->fontMetrics().horizontalAdvance(QString(option->text()).remove(QLatin1Char('&')));
    }
    // Clamping to the width keeps a caption wider than the control from putting the point outside
    // it.
    return {std::min(drawn, control->width()) / 2, control->height() / 2};
}

bool InSight(const QWidget* control) {
    if (control == nullptr || !control->isVisible()) return false;
    const QWidget* window = control->window();
    if (control == window) return true;
    const QPoint at = control->mapTo(window, SightPoint(control));
    if (!window->rect().contains(at)) return false;
    const QWidget* hit = window->childAt(at);
    // childAt returns the deepest widget at the point, so a child of the control found there still
    // counts as the control.
    return hit == control || (hit != nullptr && control->isAncestorOf(hit));
}

void TabStopsOnCheckedOptions(QWidget* window) {
    for (QAbstractButton* checked : window->findChildren<QAbstractButton*>()) {
        // Only checked buttons that take focus by click anchor a group; the other buttons are
        // handled as its members.
        if (!checked->isCheckable() || !checked->isChecked() || !(checked->focusPolicy() & Qt::ClickFocus)) continue;
        const QList<QAbstractButton*> group = OptionGroup(checked);
        // A group of fewer than two has no other Tab stop to take away.
        if (group.size() < 2) continue;
        for (QAbstractButton* b : group) {
            const Qt::FocusPolicy policy = b->focusPolicy();
            if (!(policy & Qt::ClickFocus)) continue;
            const Qt::FocusPolicy wanted =
                b == checked ? Qt::FocusPolicy(policy | Qt::TabFocus) : Qt::FocusPolicy(policy & ~Qt::TabFocus);
            if (wanted != policy) b->setFocusPolicy(wanted);
        }
    }
}

bool IsTabStop(const QWidget* control) {
    return control != nullptr && !control->isWindow() && control->focusProxy() == nullptr &&
           (control->focusPolicy() & Qt::TabFocus) && control->isVisible() && control->isEnabled();
}

bool FocusFirstInSight(QWidget* area) {
    if (area == nullptr || !area->isVisible()) return false;
    QWidget* window = area->window();
    TabStopsOnCheckedOptions(window);
    // Following the chain from the window visits its widgets in Tab order; the walk ends on coming
    // back to the window or on null.
    for (QWidget* w = window->nextInFocusChain(); w != nullptr && w != window; w = w->nextInFocusChain()) {
        // Widgets of other windows met in the chain, and widgets outside area, are skipped.
        if (w->window() != window || (w != area && !area->isAncestorOf(w))) continue;
        if (IsTabStop(w) && InSight(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

}  // namespace mv::platform
