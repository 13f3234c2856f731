#include "platform/ui/window_keys.h"

#include <utility>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

namespace mv::platform {

namespace {

// Set on a control that holds the keys out of sight on purpose.
const char* const kHoldsKeys = "mvHoldsKeysOutOfSight";

bool HoldsKeys(const QWidget* w) { return w->property(kHoldsKeys).toBool(); }

bool IsTab(const QKeyEvent& key) { return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab; }

bool IsBacktab(const QKeyEvent& key) {
    return key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && (key.modifiers() & Qt::ShiftModifier));
}

// One per window, its child: sees the application's events before they are
// delivered, and picks the keys bound for the window's controls and for the
// drop-down lists it opened, the focus its controls take, and the changes of
// its frames.
class WindowKeyWatch : public QObject {
public:
    static WindowKeyWatch& Of(QWidget* window) {
        for (QObject* child : window->children())
            if (auto* watch = dynamic_cast<WindowKeyWatch*>(child)) return *watch;
        return *new WindowKeyWatch(window);
    }

    void SetCommand(std::function<bool(const QKeyEvent&)> command) { command_ = std::move(command); }

    void KeepInSight() {
        sight_ = true;
        ScheduleLook();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                return watched->isWidgetType() && TakeKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
            case QEvent::FocusIn:
                return sight_ && InWindow(watched) &&
                       TakeFocus(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::ZOrderChange:
                if (sight_ && InWindow(watched)) ScheduleLook();
                return false;
            default:
                return false;
        }
    }

private:
    explicit WindowKeyWatch(QWidget* window) : QObject(window), window_(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool InWindow(const QObject* watched) const {
        return watched->isWidgetType() && static_cast<const QWidget*>(watched)->window() == window_;
    }

    // Out of sight, for the focus the program gave it and the keys it takes
    // there; a control holding the window's keys is not.
    bool OutOfSight(const QWidget* control) const {
        return control != window_ && !HoldsKeys(control) && !InSight(control);
    }

    // The drop-down list (a pop-up that is no menu) the window opened and
    // `receiver` belongs to, if any: also one just closed, which the desktop
    // may still send a key or two until it gives the keys back.
    QWidget* PopupOfTheWindow(const QWidget* receiver) const {
        QWidget* popup = receiver->window();
        if (popup->windowType() != Qt::Popup || qobject_cast<QMenu*>(popup) != nullptr) return nullptr;
        for (const QWidget* owner = popup->parentWidget(); owner != nullptr; owner = owner->parentWidget())
            if (owner == window_) return popup;
        return nullptr;
    }

    bool TakeKey(QWidget* receiver, QKeyEvent* key) {
        // Only the key's first receiver counts: a key a control leaves
        // unused travels on to its parents.
        const QWidget* area = PopupOfTheWindow(receiver);
        const bool inPopup = area != nullptr;
        if (!inPopup) {
            if (receiver->window() != window_) return false;
            area = window_;
        }
        if (receiver != (area->focusWidget() != nullptr ? area->focusWidget() : area)) return false;
        // The focus sits out of sight (a frame came over it since): the key
        // moves it into sight and does nothing there.
        const bool unseen = sight_ && !inPopup && OutOfSight(receiver);
        if (unseen) {
            FocusNextInSight(receiver, IsBacktab(*key));
            if (IsTab(*key)) {
                key->accept();
                return true;
            }
        }
        if (command_ && command_(*key)) {
            key->accept();
            return true;
        }
        if (!unseen) return false;
        key->accept();
        return true;
    }

    // A control out of sight that Tab or Backtab brought the focus to hands
    // it on, the same way, to the next control in sight; the control itself
    // never takes it in.
    bool TakeFocus(QWidget* control, Qt::FocusReason reason) {
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) return false;
        if (InSight(control)) return false;
        FocusNextInSight(control, reason == Qt::BacktabFocusReason);
        return true;
    }

    // Once the window has changed, the focus leaves a control gone out of
    // sight.
    void ScheduleLook() {
        if (lookDue_) return;
        lookDue_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                lookDue_ = false;
                QWidget* focus = window_->focusWidget();
                if (focus != nullptr && window_->isVisible() && focus->isVisible() && OutOfSight(focus))
                    FocusNextInSight(focus, false);
            },
            Qt::QueuedConnection);
    }

    // The focus goes from `from` to the next control in sight along the
    // focus chain (the one before it with `back`), as Tab would take it;
    // with none in sight the window holds it itself.
    void FocusNextInSight(QWidget* from, bool back) {
        for (QWidget* w = from;;) {
            w = back ? w->previousInFocusChain() : w->nextInFocusChain();
            if (w == nullptr || w == from) break;
            if (w == window_ || w->window() != window_ || w->focusProxy() != nullptr) continue;
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && InSight(w)) {
                w->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                return;
            }
        }
        window_->setFocus(Qt::OtherFocusReason);
    }

    QWidget* window_;
    std::function<bool(const QKeyEvent&)> command_;
    bool sight_ = false;
    bool lookDue_ = false;
};

}  // namespace

void TakeCommandKeys(QWidget* window, std::function<bool(const QKeyEvent&)> command) {
    WindowKeyWatch::Of(window).SetCommand(std::move(command));
}

void KeepKeysInSight(QWidget* window) { WindowKeyWatch::Of(window).KeepInSight(); }

void HoldKeysOutOfSight(QWidget* holder) {
    holder->setProperty(kHoldsKeys, true);
    if (auto* box = qobject_cast<QLineEdit*>(holder)) box->setReadOnly(true);
}

bool InSight(const QWidget* control) {
    if (control == nullptr || !control->isVisible()) return false;
    const QWidget* window = control->window();
    if (control == window) return true;
    const QRect area(control->mapTo(window, QPoint(0, 0)), control->size());
    const QRect inner = area.width() > 4 && area.height() > 4 ? area.adjusted(1, 1, -2, -2) : area;
    for (const QPoint at : {inner.center(), inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()}) {
        if (!window->rect().contains(at)) continue;
        const QWidget* hit = window->childAt(at);
        if (hit == control || (hit != nullptr && control->isAncestorOf(hit))) return true;
    }
    return false;
}

}  // namespace mv::platform
