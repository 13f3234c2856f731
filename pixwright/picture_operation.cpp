#include "pixwright/picture_operation.h"

#include <cstdio>

#include "platform/graphics/picture.h"
#include "formats/free_memory.h"

namespace mv::pixwright {

OperationResult Failed(std::string error) { return OperationResult{QImage(), std::move(error)}; }

QImage AsRgb32(const QImage& picture) {
    if (picture.format() == QImage::Format_RGB32) return picture;
    return picture.convertToFormat(QImage::Format_RGB32);
}

QImage BlackPicture(int width, int height, const QImage& held) {
    if (width <= 0 || height <= 0 || width > platform::kWidestPicture) return QImage();
    const long long pixels = static_cast<long long>(width) * height;
    const long long heldPixels = static_cast<long long>(held.width()) * held.height();
    // A mistyped count asks for more than the machine has: QImage would
    // promise it, and filling it would run the system out of memory.
    if (pixels > heldPixels && static_cast<unsigned long long>(pixels) * 4 > AvailableMemoryBytes())
        return QImage();
    return platform::NewPicture(width, height, platform::Rgb(0, 0, 0));
}

std::string TooLargeError(double width, double height) {
    char text[128];
    std::snprintf(text, sizeof text, "A picture of %.0f x %.0f pixels cannot be made.", width, height);
    return text;
}

}  // namespace mv::pixwright
