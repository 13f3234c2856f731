#include "platform/ui/window_keys.h"

#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "platform/ui/option_arrows.h"

namespace mv::platform {

namespace {

// Set on a control that holds the keys out of sight on purpose.
const char* const kHoldsKeys = "mvHoldsKeysOutOfSight";
// Set on a frame the focus follows (FocusFollowsFrame).
const char* const kFocusFollows = "mvFocusFollowsFrame";

bool HoldsKeys(const QWidget* w) { return w->property(kHoldsKeys).toBool(); }
bool FollowedFrame(const QWidget* w) { return w->property(kFocusFollows).toBool(); }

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

    void HoldKeys() { holding_ = true; }

    // The kept keys reach the control that has the focus, each as it was
    // typed, until a key starts a hold again: the rest wait for its end.
    void GiveHeldKeys() {
        holding_ = false;
        while (!holding_ && !held_.empty()) {
            const std::unique_ptr<QKeyEvent> key = std::move(held_.front());
            held_.pop_front();
            QWidget* focus = window_->focusWidget();
            QCoreApplication::sendEvent(focus != nullptr ? focus : window_, key.get());
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                return watched->isWidgetType() && TakeKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
            case QEvent::KeyRelease:
                return holding_ && watched->isWidgetType() && FirstReceiver(static_cast<QWidget*>(watched)) &&
                       Hold(static_cast<QKeyEvent*>(event));
            case QEvent::FocusIn: {
                if (!sight_ || !InWindow(watched)) return false;
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                // The author's own move of the focus ends a hand-over.
                if (reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason) handedOver_ = nullptr;
                return TakeFocus(static_cast<QWidget*>(watched), reason);
            }
            case QEvent::Show:
                if (sight_ && InWindow(watched)) {
                    Shown(static_cast<QWidget*>(watched), event->spontaneous());
                    ScheduleLook();
                }
                return false;
            case QEvent::Hide:
                if (sight_ && InWindow(watched)) {
                    Hidden(static_cast<QWidget*>(watched));
                    ScheduleLook();
                }
                return false;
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

    // Whether the window's key event reaches `receiver` first: the control
    // with the focus, or the window itself while none has it. A key a
    // control leaves unused travels on to its parents.
    bool FirstReceiver(const QWidget* receiver) const {
        return receiver->window() == window_ &&
               receiver == (window_->focusWidget() != nullptr ? window_->focusWidget() : window_);
    }

    // Keeps a key typed while the window changes state, for GiveHeldKeys.
    bool Hold(QKeyEvent* key) {
        held_.emplace_back(static_cast<QKeyEvent*>(key->clone()));
        key->accept();
        return true;
    }

    bool TakeKey(QWidget* receiver, QKeyEvent* key) {
        // Only the key's first receiver counts.
        const QWidget* area = PopupOfTheWindow(receiver);
        const bool inPopup = area != nullptr;
        if (!inPopup) {
            if (!FirstReceiver(receiver)) return false;
            if (holding_) return Hold(key);
        } else if (receiver != (area->focusWidget() != nullptr ? area->focusWidget() : area)) {
            return false;
        }
        if (!inPopup) handedOver_ = nullptr;  // a key of the author's ends a hand-over
        // The focus sits out of sight (a frame came over it since): the key
        // moves it into sight and does nothing there.
        const bool unseen = sight_ && !inPopup && OutOfSight(receiver);
        if (unseen) {
            if (IsTab(*key)) {
                FocusNextInSight(receiver, IsBacktab(*key));
                key->accept();
                return true;
            }
            MoveIntoSight(receiver);
        } else if (sight_ && !inPopup && IsTab(*key)) {
            TabStopsOnCheckedOptions(window_);
        }
        if (command_ && command_(*key)) {
            key->accept();
            return true;
        }
        // The arrows among options reach only the options in sight.
        if (!unseen && sight_ && !inPopup && IsArrowAmongOptions(receiver, *key)) {
            MoveAmongOptionsInSight(receiver, key->key());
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

    // A followed frame shown while the window is shown waits for the next
    // look to take the focus; those shown with the window itself do not.
    void Shown(QWidget* w, bool spontaneous) {
        if (w == window_) {
            if (!spontaneous) shownFrames_.clear();
            return;
        }
        if (!FollowedFrame(w)) return;
        QWidget* focus = window_->focusWidget();
        const bool inside = focus != nullptr && w->isAncestorOf(focus);
        if (handedOver_ != nullptr) openers_[w] = handedOver_;
        else if (!inside) openers_[w] = focus;
        // A focus left inside since the frame was last shown is no choice of
        // the program's.
        shownFrames_.push_back({w, inside ? focus : nullptr});
    }

    // A followed frame hidden with the focus in it gives the focus back to
    // the control that had it when the frame was shown. A frame shown next
    // in the same turn counts that control as its opener (the frame hidden
    // is one step of the way there), or the control the focus left when
    // none could take it back.
    void Hidden(QWidget* w) {
        if (w == window_ || !FollowedFrame(w) || !window_->isVisible()) return;
        QWidget* focus = window_->focusWidget();
        if (focus == nullptr || !w->isAncestorOf(focus)) return;
        QWidget* opener = openers_[w];
        const bool back = opener != nullptr && opener != window_ && opener->window() == window_ &&
                          opener->isVisible() && opener->isEnabled();
        if (back) opener->setFocus(Qt::OtherFocusReason);
        handedOver_ = back ? opener : focus;
    }

    // Once the window has changed, the focus goes where the author looks: a
    // frame shown since takes it, and a control gone out of sight leaves it.
    void ScheduleLook() {
        if (lookDue_) return;
        lookDue_ = true;
        QMetaObject::invokeMethod(this, [this] { Look(); }, Qt::QueuedConnection);
    }

    void Look() {
        lookDue_ = false;
        handedOver_ = nullptr;
        std::vector<ShownFrame> shown;
        shown.swap(shownFrames_);
        if (!window_->isVisible()) return;
        TabStopsOnCheckedOptions(window_);
        // The frame shown last that still shows takes the focus, unless the
        // program gave the focus to a control of it.
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            if (it->frame == nullptr || !it->frame->isVisible()) continue;
            QWidget* focus = window_->focusWidget();
            const bool given = focus != nullptr && it->frame->isAncestorOf(focus) && focus != it->staleFocus;
            if (!given) FocusFirstInSight(it->frame);
            break;
        }
        QWidget* focus = window_->focusWidget();
        if (focus != nullptr && focus->isVisible() && OutOfSight(focus)) MoveIntoSight(focus);
    }

    // The focus leaves `from`, out of sight, for the first control in sight
    // of the frame shown over it; with no such frame, for the next control
    // in sight.
    void MoveIntoSight(QWidget* from) {
        if (QWidget* cover = CoverOf(from); cover != nullptr && FocusFirstInSight(cover)) return;
        FocusNextInSight(from, false);
    }

    // What covers `control` at its sight point: the child of the nearest
    // holder of both that holds what a click there would reach.
    QWidget* CoverOf(const QWidget* control) const {
        const QPoint at = control->mapTo(window_, SightPoint(control));
        if (!window_->rect().contains(at)) return nullptr;
        for (QWidget* w = window_->childAt(at); w != nullptr && w != window_; w = w->parentWidget()) {
            if (w == control || w->isAncestorOf(control)) return nullptr;
            if (w->parentWidget() == window_ || w->parentWidget()->isAncestorOf(control)) return w;
        }
        return nullptr;
    }

    // The focus goes from `from` to the next control in sight along the
    // focus chain (the one before it with `back`), as Tab would take it;
    // with none in sight the window holds it itself.
    void FocusNextInSight(QWidget* from, bool back) {
        for (QWidget* w = from;;) {
            w = back ? w->previousInFocusChain() : w->nextInFocusChain();
            if (w == nullptr || w == from) break;
            if (w == window_ || w->window() != window_) continue;
            if (IsTabStop(w) && InSight(w)) {
                w->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                return;
            }
        }
        window_->setFocus(Qt::OtherFocusReason);
    }

    struct ShownFrame {
        QPointer<QWidget> frame;
        QPointer<QWidget> staleFocus;  // the focus it held already when shown
    };

    QWidget* window_;
    std::function<bool(const QKeyEvent&)> command_;
    bool sight_ = false;
    bool lookDue_ = false;
    bool holding_ = false;
    std::deque<std::unique_ptr<QKeyEvent>> held_;  // typed while holding, in order
    std::vector<ShownFrame> shownFrames_;  // since the last look, in order
    // For each followed frame, the control that had the focus when it was shown.
    std::unordered_map<const QWidget*, QPointer<QWidget>> openers_;
    QPointer<QWidget> handedOver_;  // by a frame hidden since the last look
};

}  // namespace

void TakeCommandKeys(QWidget* window, std::function<bool(const QKeyEvent&)> command) {
    WindowKeyWatch::Of(window).SetCommand(std::move(command));
}

void KeepKeysInSight(QWidget* window) { WindowKeyWatch::Of(window).KeepInSight(); }

void FocusFollowsFrame(QWidget* frame) { frame->setProperty(kFocusFollows, true); }

void HoldKeys(QWidget* window) { WindowKeyWatch::Of(window).HoldKeys(); }

void GiveHeldKeys(QWidget* window) { WindowKeyWatch::Of(window).GiveHeldKeys(); }

void HoldKeysOutOfSight(QWidget* holder) {
    holder->setProperty(kHoldsKeys, true);
    if (auto* box = qobject_cast<QLineEdit*>(holder)) box->setReadOnly(true);
}

}  // namespace mv::platform
