#include "platform/ui/top_windows.h"

#include <algorithm>

#include <QFont>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QMargins>
#include <QEvent>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include "platform/system/scaled_start.h"
#include "platform/system/window_manager_frame.h"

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

// The window manager's frame around the window's own area; none while it
// has not framed the window.
QMargins FrameMargins(const QWidget* window) {
    const QRect own = window->geometry();
    const QRect frame = window->frameGeometry();
    return {own.left() - frame.left(), own.top() - frame.top(), frame.right() - own.right(),
            frame.bottom() - own.bottom()};
}

// The frame the window manager draws around the window: its own when it has
// framed the window; else the one it says it will give the window as it
// stands (a window of another kind, or the owner filling the screen, gets
// another frame); else its owner's, framed by the same window manager.
QMargins FrameToExpect(QWidget* window, const QWidget* owner) {
    const QMargins own = FrameMargins(window);
    if (!own.isNull()) return own;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const auto id = static_cast<uint32_t>(window->winId());
        if (const std::optional<WindowFrame> said = AskWindowManagerForFrameOf(id, kFrameAnswerBound)) {
            const WindowFrame f = InQtUnits(*said, window->devicePixelRatioF());
            return {f.left, f.top, f.right, f.bottom};
        }
    }
    return FrameMargins(owner->window());
}

// The place of the window's whole frame, title bar included, centred over
// its owner's window.
QRect CentredFrame(const QWidget* window, const QWidget* owner, const QMargins& frame) {
    QRect place(QPoint(), window->size().grownBy(frame));
    place.moveCenter(owner->window()->geometry().center());
    return place;
}

// The screen's room for windows next to the owner; invalid without a screen.
QRect RoomOnScreen(const QWidget* owner) {
    const QScreen* screen = owner->screen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

// The place moved onto the screen, its top left corner (the title bar) first.
QRect KeptOnScreen(QRect place, const QRect& room) {
    if (!room.isValid()) return place;
    place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() + 1 - place.width())));
    place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() + 1 - place.height())));
    return place;
}

// Remembers where the window's frame stood when it was hidden and pins it
// there when the window is shown again. The show event comes before the
// window is handed to the window manager, so the place goes with it.
class PlaceKeeper : public QObject {
public:
    explicit PlaceKeeper(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        if (event->type() == QEvent::Hide && !event->spontaneous() && window_->testAttribute(Qt::WA_WState_Created)) {
            place_ = window_->geometry().topLeft();
            hidden_ = true;
        } else if (event->type() == QEvent::Show && hidden_) {
            hidden_ = false;
            // A window the program moved while it was hidden goes where it was sent.
            QWindow* handle = window_->windowHandle();
            if (handle != nullptr && window_->geometry().topLeft() == place_) handle->setPosition(place_);
        }
        return false;
    }

private:
    QWidget* window_;
    QPoint place_;
    bool hidden_ = false;
};

// Makes `window` a window of `owner`'s, which the window manager keeps in
// front of it. X carries the tie (WM_TRANSIENT_FOR) only for a window of a
// dialog's kind: a plain window becomes one, keeping its buttons. The kind
// is changed only while the window is hidden, since that makes its native
// window anew.
void TieTo(QWidget* window, const QWidget* owner) {
    if (window->windowType() == Qt::Window && !window->isVisible())
        window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    window->winId();  // makes the native window, so it can be tied to its owner
    if (QWindow* handle = window->windowHandle()) handle->setTransientParent(owner->window()->windowHandle());
}

}  // namespace

void KeepsPlace(QWidget* window) {
    constexpr const char* kMarked = "mvKeepsPlace";
    if (window == nullptr || window->property(kMarked).toBool()) return;
    window->setProperty(kMarked, true);
    new PlaceKeeper(window);
}

int TitleFitWidth(const QString& title) {
    QFont font(QStringLiteral("Sans"));
    font.setPointSize(kTitleFontPoints);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarExtras;
}

void FitTitle(QWidget* window) {
    window->setMinimumWidth(std::max(window->minimumWidth(), TitleFitWidth(window->windowTitle())));
}

void ShowOver(QWidget* window, QWidget* owner, const QWidget* keptInSight) {
    if (owner != nullptr && owner->isVisible() && owner != window) {
        TieTo(window, owner);
        if (!window->isVisible()) {
            // A window not sized yet takes the size its layout asks for when shown.
            if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
            // The place of the whole frame, title bar included. A window the
            // window manager has not framed yet gets the frame of its owner,
            // framed by the same window manager, and is moved by its own area,
            // which the frame then surrounds.
            const bool framed = !FrameMargins(window).isNull();
            const QMargins frame = FrameToExpect(window, owner);
            QRect place = CentredFrame(window, owner, frame);
            const QRect room = RoomOnScreen(owner);
            if (keptInSight != nullptr && keptInSight->isVisible()) {
                constexpr int kGap = 8;
                const QRect kept(keptInSight->mapToGlobal(QPoint()), keptInSight->size());
                if (place.intersects(kept)) {
                    place.moveTop(kept.bottom() + 1 + kGap);
                    if (room.isValid() && place.bottom() > room.bottom() && kept.top() - kGap - place.height() >= room.top())
                        place.moveBottom(kept.top() - 1 - kGap);
                }
            }
            place = KeptOnScreen(place, room);
            window->move(framed ? place.topLeft() : place.topLeft() + QPoint(frame.left(), frame.top()));
        }
    }
    window->show();
    window->raise();
}

void ShowToolOver(QWidget* window, QWidget* owner) {
    constexpr const char* kPlaced = "mvPlacedOverOwner";
    if (owner == nullptr || !owner->isVisible() || owner == window || window->property(kPlaced).toBool()) {
        if (owner != nullptr && owner != window) TieTo(window, owner);
        window->show();
        window->raise();
        return;
    }
    window->setProperty(kPlaced, true);
    ShowOver(window, owner);
}

void CentreOver(QWidget* window, const QWidget* owner) {
    if (owner == nullptr || owner == window) return;
    const QMargins frame = FrameToExpect(window, owner);
    const QRect place = KeptOnScreen(CentredFrame(window, owner, frame), RoomOnScreen(owner));
    window->setGeometry(QRect(place.topLeft() + QPoint(frame.left(), frame.top()), window->size()));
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
