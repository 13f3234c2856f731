#include "platform/ui/window_close.h"

#include <QCloseEvent>
#include <QPointer>
#include <QWidget>

namespace mv::platform {
namespace {

// Sees each close request of its window before the window does.
class OwnCloseFilter : public QObject {
public:
    OwnCloseFilter(QWidget* window, std::function<bool()> ownClose)
        : QObject(window), window_(window), ownClose_(std::move(ownClose)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::Close || running_) return false;
        // The own close may unload the window, and this filter with it.
        const QPointer<OwnCloseFilter> self(this);
        running_ = true;
        const bool ended = ownClose_();
        if (self) running_ = false;
        event->setAccepted(ended);
        return true;
    }

private:
    QWidget* window_;
    std::function<bool()> ownClose_;
    bool running_ = false;
};

}  // namespace

void CloseRunsOwnClose(QWidget* window, std::function<bool()> ownClose) {
    new OwnCloseFilter(window, std::move(ownClose));
}

}  // namespace mv::platform
