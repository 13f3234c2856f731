#include "tests/desktop/x_desktop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <xcb/xcb.h>

#include "platform/system/window_manager_frame.h"

namespace mv::test {

namespace {

// Every activation of a window of the program, in order.
std::vector<const QObject*> g_activations;

class ActivationFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            g_activations.push_back(watched);
        return false;
    }
};

ActivationFilter* g_filter = nullptr;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(name), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return atom;
}

// Asks the window manager, on the program's own connection to the X server,
// for the frame extents of a window of ours that it does not manage, and
// sees its answer: the extents set on that window. The window manager takes
// its requests in the order they come, so by its answer it has carried out
// every activation the program asked for before, and the focus changes those
// made reach the program ahead of the answer.
class WindowManagerProbe : public QAbstractNativeEventFilter {
public:
    WindowManagerProbe() {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        c_ = x11->connection();
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        window_ = xcb_generate_id(c_);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, root_, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        extents_ = Atom(c_, "_NET_FRAME_EXTENTS");
        qApp->installNativeEventFilter(this);
    }

    bool RoundTrip() {
        answered_ = false;
        platform::RequestFrameExtents(c_, root_, window_);
        if (!WaitFor([this] { return answered_; }, 10000)) return false;
        // The window events that came ahead of the answer are handed out now.
        QCoreApplication::processEvents();
        return true;
    }

protected:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (change->window == window_ && change->atom == extents_) answered_ = true;
        }
        return false;
    }

private:
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t window_ = 0;
    xcb_atom_t extents_ = XCB_ATOM_NONE;
    bool answered_ = false;
};

}  // namespace

bool WindowManagerRoundTrip() {
    static WindowManagerProbe probe;
    return probe.RoundTrip();
}

bool WaitFor(const std::function<bool()>& state, int timeoutMs) {
    // A heartbeat wakes the event loop, so each round looks at the state
    // again even when no window event comes.
    QTimer heartbeat;
    heartbeat.start(20);
    QDeadlineTimer deadline(timeoutMs);
    while (!state()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// The window's place in the window manager's stacking order, bottom first;
// -1 when the window manager does not list it.
int StackIndex(const QWidget* window) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    if (!xprop.waitForFinished(10000)) return -1;
    const QString text = QString::fromLatin1(xprop.readAllStandardOutput());
    const QStringList ids = text.mid(text.indexOf('#') + 1).split(',', Qt::SkipEmptyParts);
    for (int i = 0; i < ids.size(); ++i)
        if (ids[i].trimmed().toULongLong(nullptr, 16) == window->winId()) return i;
    return -1;
}

unsigned long TransientForOnDesktop(const QWidget* window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c,
        xcb_get_property(c, 0, static_cast<xcb_window_t>(window->winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                         XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    unsigned long owner = 0;
    if (reply != nullptr && xcb_get_property_value_length(reply) == 4)
        owner = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
    free(reply);
    return owner;
}

QPoint PlaceOnDesktop(const QWidget* window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, static_cast<xcb_window_t>(window->winId()), root, 0, 0), nullptr);
    if (reply == nullptr) return {-100000, -100000};
    const QPoint place(reply->dst_x, reply->dst_y);
    free(reply);
    return place;
}

FrameExtents ExtentsOf(const QWidget* window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
    FrameExtents found;
    if (extents == XCB_ATOM_NONE) return found;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, static_cast<xcb_window_t>(window->winId()), extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    if (reply != nullptr && xcb_get_property_value_length(reply) == 16) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        found = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
    }
    free(reply);
    return found;
}

QRect WholeWindowOnDesktop(const QWidget* window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Up from the window to the ancestor that is a child of the root.
    xcb_window_t top = static_cast<xcb_window_t>(window->winId());
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr);
        if (tree == nullptr) return {};
        const xcb_window_t parent = tree->parent;
        free(tree);
        if (parent == root) break;
        if (parent == XCB_WINDOW_NONE) return {};
        top = parent;
    }
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr);
    if (geometry == nullptr) return {};
    // The X window's border lies outside its geometry.
    const int border = geometry->border_width;
    const QRect whole(geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
    free(geometry);
    return whole;
}

bool SettledOnDesktop(const QWidget* window) {
    return WaitFor([window] { return StackIndex(window) >= 0; }) && WindowManagerRoundTrip() &&
           WindowManagerRoundTrip();
}

bool Xdo(const std::string& args) {
    QProcess xdo;
    xdo.start(QStringLiteral("xdotool"), QProcess::splitCommand(QString::fromStdString(args)));
    if (!xdo.waitForFinished(10000)) {
        xdo.kill();
        xdo.waitForFinished();
        return false;
    }
    return xdo.exitStatus() == QProcess::NormalExit && xdo.exitCode() == 0;
}

bool Activate(QWidget* window) {
    // The window manager activates only the windows it already manages.
    if (!WaitFor([window] { return StackIndex(window) >= 0; })) return false;
    if (!Xdo("windowactivate " + std::to_string(window->winId()))) return false;
    return SettlesActive(window);
}

bool PressKeys(const std::string& keys) { return Xdo("key --delay 20 " + keys); }

bool PressClose() { return PressKeys("alt+F4"); }

namespace {

// Counts the close requests that reach a window of the program.
class CloseCounter : public QObject {
public:
    CloseCounter() { qApp->installEventFilter(this); }
    ~CloseCounter() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            ++count;
        return false;
    }
};

}  // namespace

bool CloseByWindowManager(QWidget* window) {
    CloseCounter closes;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!Activate(window) || !PressClose()) return false;
        if (WaitFor([&] { return closes.count > 0; }, 10000)) return true;
    }
    return false;
}

bool IsActiveOnDesktop(const QWidget* window) {
    QProcess xdo;
    xdo.start(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
    if (!xdo.waitForFinished(10000)) return false;
    return xdo.readAllStandardOutput().trimmed().toULongLong() == window->winId();
}

namespace {

bool ActiveForBoth(const QWidget* window) { return window->isActiveWindow() && IsActiveOnDesktop(window); }

// The first round trip lets the window manager carry out what the program
// has asked of it so far, the second what the program asked in answer to the
// focus changes of the first.
bool WindowManagerCaughtUp() { return WindowManagerRoundTrip() && WindowManagerRoundTrip(); }

}  // namespace

bool SettlesActive(QWidget* window) {
    if (!WaitFor([window] { return ActiveForBoth(window); })) return false;
    ActivationCounter activations;
    return WindowManagerCaughtUp() && activations.count() == 0 && ActiveForBoth(window);
}

bool HandsFocusOn(QWidget* activated, QWidget* keeper) {
    // What the program asked for before is done with first.
    if (!WindowManagerCaughtUp()) return false;
    ActivationCounter activations;
    if (!Xdo("windowactivate --sync " + std::to_string(activated->winId()))) return false;
    if (!WaitFor([keeper] { return ActiveForBoth(keeper); }) || !WindowManagerCaughtUp()) return false;
    // A window that is active already is not activated again.
    const bool straight =
        activations.count() == 0 ? keeper == activated : activations.PassedStraightTo(keeper);
    if (straight && ActiveForBoth(keeper)) return true;
    // What the focus went through, for the failure's report.
    std::string passed;
    for (auto w = g_activations.end() - activations.count(); w != g_activations.end(); ++w)
        passed += " \"" + static_cast<const QWidget*>(*w)->windowTitle().toStdString() + "\"";
    fprintf(stderr, "The focus passed through%s\n", passed.c_str());
    return false;
}

ActivationCounter::ActivationCounter() : start_(g_activations.size()) {
    if (g_filter == nullptr) {
        g_filter = new ActivationFilter;
        qApp->installEventFilter(g_filter);
    }
}

ActivationCounter::~ActivationCounter() = default;

int ActivationCounter::count() const { return static_cast<int>(g_activations.size() - start_); }

bool ActivationCounter::PassedStraightTo(const QWidget* window) const {
    const auto since = g_activations.begin() + static_cast<std::ptrdiff_t>(start_);
    const auto first = std::find(since, g_activations.end(), window);
    return first != g_activations.end() &&
           std::all_of(first, g_activations.end(), [window](const QObject* w) { return w == window; });
}

}  // namespace mv::test
