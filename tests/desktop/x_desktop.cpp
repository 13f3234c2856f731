#include "tests/desktop/x_desktop.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QProcess>
#include <QTimer>
#include <QWidget>

namespace mv::test {

namespace {

int g_activations = 0;

class ActivationFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            ++g_activations;
        return false;
    }
};

ActivationFilter* g_filter = nullptr;

}  // namespace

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
    return WaitFor([window] { return window->isActiveWindow(); });
}

bool PressKeys(const std::string& keys) { return Xdo("key --delay 20 " + keys); }

bool PressClose() { return PressKeys("alt+F4"); }

bool IsActiveOnDesktop(const QWidget* window) {
    QProcess xdo;
    xdo.start(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
    if (!xdo.waitForFinished(10000)) return false;
    return xdo.readAllStandardOutput().trimmed().toULongLong() == window->winId();
}

bool SettlesActive(QWidget* window) {
    if (!WaitFor([window] { return window->isActiveWindow() && IsActiveOnDesktop(window); })) return false;
    ActivationCounter activations;
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::processEvents();
        if (!IsActiveOnDesktop(window)) return false;
    }
    QCoreApplication::processEvents();
    return activations.count() == 0 && window->isActiveWindow();
}

ActivationCounter::ActivationCounter() {
    if (g_filter == nullptr) {
        g_filter = new ActivationFilter;
        qApp->installEventFilter(g_filter);
    }
    g_activations = 0;
}

ActivationCounter::~ActivationCounter() = default;

int ActivationCounter::count() const { return g_activations; }

}  // namespace mv::test
