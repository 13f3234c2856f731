#include "platform/system/scaled_start.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "platform/system/display_mode.h"

namespace mv::platform {
namespace {
char kDefaultName[] = "morvane";
}

int WindowScaleFactor(int availableWidth, int availableHeight) {
    return std::max(1, std::min(availableWidth / 800, availableHeight / 600));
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
            factor = WindowScaleFactor(available.width(), available.height());
            if (auto mode = PrimaryScreenMode()) SetStartingDisplayMode(*mode);
        }
    }
    if (factor > 1) qputenv("QT_SCALE_FACTOR", QByteArray::number(factor));
    return args;
}

}  // namespace mv::platform
