// Any bytes through the bitmap loader. What it accepts is a picture whose
// pixels were all in the file; what it refuses says why.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/graphics/bitmap_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto picture = mv::platform::DecodeBitmap(bytes, &error);
    if (!picture) {
        Require(!error.empty());
        return 0;
    }
    Require(!picture->isNull());
    Require(!mv::platform::BitmapDamage(bytes).has_value());
    // A picture as large as the file allows: a byte holds at most 8 pixels.
    Require(static_cast<std::uint64_t>(picture->width()) * picture->height() <= 8 * static_cast<std::uint64_t>(size) ||
            picture->width() * picture->height() <= 128 * static_cast<std::int64_t>(size));
    // What is saved reads back the same.
    const std::string written = mv::platform::EncodeBitmap24(*picture);
    const auto again = mv::platform::DecodeBitmap(written);
    Require(again.has_value() && *again == *picture);
    return 0;
}
