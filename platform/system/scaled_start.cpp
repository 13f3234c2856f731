#include "platform/system/scaled_start.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "platform/system/display_mode.h"

namespace mv::platform {
namespace {
char kDefaultName[] = "morvane";
}  // namespace

int WindowScaleFactor(int availableWidth, int availableHeight, const WindowFrame& frame) {
    const int width = availableWidth - frame.left - frame.right;
    const int height = availableHeight - frame.top - frame.bottom;
    return std::max(1, std::min(width / 800, height / 600));
}

int ScaleFactorUnderWindowManager(int availableWidth, int availableHeight, double ratio, const FrameQuestion& ask) {
    const WindowFrame allowance = InQtUnits(kFrameAllowance, ratio);
    const int withAllowance = WindowScaleFactor(availableWidth, availableHeight, allowance);
    if (WindowScaleFactor(availableWidth, availableHeight, WindowFrame{}) == withAllowance) return withAllowance;
    const std::optional<WindowFrame> said = ask ? ask(kFrameAnswerBound) : std::nullopt;
    return said ? WindowScaleFactor(availableWidth, availableHeight, InQtUnits(*said, ratio)) : withAllowance;
}

ApplicationArgs PrepareScaledStart(int argc, char** argv) {
    ApplicationArgs args;
    args.argv[0] = argc > 0 && argv && argv[0] ? argv[0] : kDefaultName;

    // The factor is ours alone: a value left in the environment would both
    // skew the measurement and override the result.
    qunsetenv("QT_SCALE_FACTOR");
    if (QCoreApplication::instance()) return args;  // too late to scale

    int factor = 1;
    {
        // Qt fixes its scale factor when the application starts, so the
        // screen is measured by an application made only for that.
        int probeArgc = 1;
        char* probeArgv[] = {args.argv[0], nullptr};
        QGuiApplication probe(probeArgc, probeArgv);
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect available = screen->availableGeometry();
            const QString platform = QGuiApplication::platformName();
            if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
                // No window manager: the windows have no frame.
                factor = WindowScaleFactor(available.width(), available.height(), WindowFrame{});
            } else {
                const FrameQuestion ask =
                    platform == QLatin1String("xcb") ? FrameQuestion(AskWindowManagerForFrame) : FrameQuestion();
                factor = ScaleFactorUnderWindowManager(available.width(), available.height(),
                                                       screen->devicePixelRatio(), ask);
            }
            if (auto mode = PrimaryScreenMode()) SetStartingDisplayMode(*mode);
        }
    }
    if (factor > 1) qputenv("QT_SCALE_FACTOR", QByteArray::number(factor));
    return args;
}

}  // namespace mv::platform
