/*
 * Keeps the display mode as process state instead of switching the screen. The first read falls
 * back to the primary screen's device-pixel size and depth, then to 1024 x 768 x 32, unless a mode
 * was stored earlier. Any later change or starting mode simply replaces the stored value.
 */
#include "platform/system/display_mode.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <optional>

namespace mv::platform {
namespace {

std::optional<DisplayMode>& Current() {
    static std::optional<DisplayMode> mode;
    return mode;
}

}  // namespace

std::optional<DisplayMode> PrimaryScreenMode() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return std::nullopt;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    const double ratio = screen->devicePixelRatio();
    return DisplayMode{static_cast<int>(std::lround(screen->size().width() * ratio)),
                       static_cast<int>(std::lround(screen->size().height() * ratio)), screen->depth()};
}

DisplayMode CurrentDisplayMode() {
    // Filled once and lazily, so a mode set before this first call wins over the real screen.
    if (!Current()) Current() = PrimaryScreenMode().value_or(DisplayMode{1024, 768, 32});
    return *Current();
}

bool ChangeDisplayMode(int width, int height, int bitsPerPixel, bool /*updateRegistry*/) {
    Current() = DisplayMode{width, height, bitsPerPixel};
    return true;
}

void SetStartingDisplayMode(const DisplayMode& mode) { Current() = mode; }

}  // namespace mv::platform
