#include "tests/support/tab_walk.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QWidget>

#include "tests/support/typing.h"

namespace mv::test {

namespace {

QRect PlaceInWindow(const QWidget* w) { return {w->mapTo(w->window(), QPoint(0, 0)), w->size()}; }

std::string StopName(const QWidget* w) {
    std::string path;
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
    for (int i = 0; i < 200; ++i) {
        PressKey(back ? Qt::Key_Backtab : Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == nullptr || std::find(stops.begin(), stops.end(), now) != stops.end()) break;
        stops.push_back(now);
    }
    return stops;
}

QWidget* FirstTabStop(const QWidget& frame) {
    for (QWidget* control : frame.findChildren<QWidget*>())
        if ((control->focusPolicy() & Qt::TabFocus) && control->isVisible() && control->isEnabled() &&
            control->focusProxy() == nullptr)
            return control;
    return nullptr;
}

bool Shows(const QWidget* control) {
    if (control == nullptr || !control->isVisible()) return false;
    const QWidget* window = control->window();
    if (control == window) return true;
    const QRect place = PlaceInWindow(control);
    for (const QWidget* held = control; held != window; held = held->parentWidget()) {
        const QWidget* holder = held->parentWidget();
        if (!PlaceInWindow(holder).intersects(place)) return false;
        // Whatever stands after `held` among its holder's children is drawn
        // over it.
        const QObjectList& siblings = holder->children();
        const auto after = std::find(siblings.begin(), siblings.end(), held);
        for (auto it = after == siblings.end() ? after : after + 1; it != siblings.end(); ++it) {
            const auto* over = qobject_cast<const QWidget*>(*it);
            if (over == nullptr || over->isWindow() || !over->isVisible()) continue;
            if (over->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
            if (PlaceInWindow(over).contains(place)) return false;
        }
    }
    return true;
}

std::vector<std::string> StopsOutOfSight() {
    std::vector<std::string> faults;
    bool any = false;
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
