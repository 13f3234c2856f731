#include "platform/ui/dialog_owner.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace mv::platform {
namespace {

QPointer<QWidget>& LastGivenBack() {
    static QPointer<QWidget> window;
    return window;
}

}  // namespace

QWidget* WindowDialogsOpenFrom() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    QWidget* last = LastGivenBack();
    return last != nullptr && last->isVisible() ? last : nullptr;
}

void GiveKeysBackTo(QWidget* window) {
    if (window == nullptr || !window->isVisible()) return;
    LastGivenBack() = window;
    // Asked even when the toolkit takes the window for active already: the
    // window manager may have handed the focus elsewhere, or nowhere.
    window->raise();
    window->activateWindow();
}

}  // namespace mv::platform
