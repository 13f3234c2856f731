#include "platform/ui/top_windows.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace mv::platform {

namespace {

QWidget* FirstFocusableControl(QWidget* window) {
    for (QWidget* w = window->nextInFocusChain(); w != nullptr && w != window; w = w->nextInFocusChain()) {
        if (w->window() == window && w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    return nullptr;
}

// Puts the focus in the window where a click on its title would, for when
// the window is active.
void FocusInside(QWidget* window) {
    QWidget* control = window->focusWidget();
    if (control == nullptr || control == window || !control->isVisible() || !control->isEnabled())
        control = FirstFocusableControl(window);
    (control != nullptr ? control : window)->setFocus(Qt::OtherFocusReason);
}

// The window manager's title bar: its font (a small bold sans) and, beside
// the title, the window's icon and three buttons with their margins.
constexpr int kTitleFontPoints = 8;
constexpr int kTitleBarExtras = 4 * 24 + 32;

}  // namespace

int TitleFitWidth(const QString& title) {
    QFont font(QStringLiteral("Sans"));
    font.setPointSize(kTitleFontPoints);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarExtras;
}

void FitTitle(QWidget* window) {
    window->setMinimumWidth(std::max(window->minimumWidth(), TitleFitWidth(window->windowTitle())));
}

void ShowOver(QWidget* window, QWidget* owner) {
    if (owner != nullptr && owner->isVisible() && owner != window) {
        window->winId();  // makes the native window, so it can be tied to its owner
        if (QWindow* handle = window->windowHandle()) handle->setTransientParent(owner->window()->windowHandle());
        if (!window->isVisible()) {
            // A window not sized yet takes the size its layout asks for when shown.
            if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
            QRect place(QPoint(), window->size());
            place.moveCenter(owner->window()->geometry().center());
            if (const QScreen* screen = owner->screen()) {
                const QRect room = screen->availableGeometry();
                place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() - place.width())));
                place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() - place.height())));
            }
            window->move(place.topLeft());
        }
    }
    window->show();
    window->raise();
}

bool TakeFocus(QWidget* window) {
    if (window == nullptr || !window->isVisible()) return false;
    window->raise();
    window->activateWindow();
    FocusInside(window);
    return true;
}

bool TakeFocusAlong(std::span<QWidget* const> chain) {
    QWidget* last = nullptr;
    for (QWidget* window : chain) {
        if (window == nullptr || !window->isVisible()) break;
        if (last != nullptr) {
            last->raise();
            FocusInside(last);
        }
        last = window;
    }
    return TakeFocus(last);
}

}  // namespace mv::platform
