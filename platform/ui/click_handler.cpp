#include "platform/ui/click_handler.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace mv::platform {
namespace {

// Lives as a child of its control, so it goes when the control goes.
class ClickFilter : public QObject {
public:
    ClickFilter(QWidget* control, std::function<void()> handler) : QObject(control), handler_(std::move(handler)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) handler_();
        return false;
    }

private:
    std::function<void()> handler_;
};

}  // namespace

void OnClick(QWidget* control, std::function<void()> handler) { new ClickFilter(control, std::move(handler)); }

}  // namespace mv::platform
