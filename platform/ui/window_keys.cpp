#include "platform/ui/window_keys.h"

#include <utility>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace mv::platform {

namespace {

// One per window, its child: sees the application's keys before they are
// delivered, and picks those bound for the window's controls and for the
// drop-down lists it opened.
class WindowKeyWatch : public QObject {
public:
    static WindowKeyWatch& Of(QWidget* window) {
        for (QObject* child : window->children())
            if (auto* watch = dynamic_cast<WindowKeyWatch*>(child)) return *watch;
        return *new WindowKeyWatch(window);
    }

    void SetCommand(std::function<bool(const QKeyEvent&)> command) { command_ = std::move(command); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        return TakeKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    }

private:
    explicit WindowKeyWatch(QWidget* window) : QObject(window), window_(window) {
        QCoreApplication::instance()->installEventFilter(this);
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
        if (area == nullptr) {
            if (receiver->window() != window_) return false;
            area = window_;
        }
        if (receiver != (area->focusWidget() != nullptr ? area->focusWidget() : area)) return false;
        if (!command_ || !command_(*key)) return false;
        key->accept();
        return true;
    }

    QWidget* window_;
    std::function<bool(const QKeyEvent&)> command_;
};

}  // namespace

void TakeCommandKeys(QWidget* window, std::function<bool(const QKeyEvent&)> command) {
    WindowKeyWatch::Of(window).SetCommand(std::move(command));
}

}  // namespace mv::platform
