#include "pixwright/picture_operation.h"

#include "platform/graphics/picture.h"

namespace mv::pixwright {
namespace {
// Far above any sprite picture; keeps a mistyped count from asking for
// gigabytes.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;
constexpr int kMaxSide = 32767;
}  // namespace

OperationResult Failed(std::string error) { return OperationResult{QImage(), std::move(error)}; }

QImage AsRgb32(const QImage& picture) {
    if (picture.format() == QImage::Format_RGB32) return picture;
    return picture.convertToFormat(QImage::Format_RGB32);
}

QImage BlackPicture(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<long long>(width) * height > kMaxPixels) {
        return QImage();
    }
    return platform::NewPicture(width, height, platform::Rgb(0, 0, 0));
}

std::string TooLargeError(int width, int height) {
    return "A picture of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels cannot be made.";
}

}  // namespace mv::pixwright
