#pragma once
#include <cstdint>

namespace mv::platform {

// A colour as the game stores and compares it: 0x00BBGGRR, red in the low
// byte. Colours picked in the colour dialog and written to data files keep
// this shape.
using Color = std::uint32_t;

// What GetPixel answers for a point outside the picture.
inline constexpr Color kInvalidColor = 0xFFFFFFFFu;

constexpr Color Rgb(int r, int g, int b) {
    return static_cast<Color>(r & 0xFF) | (static_cast<Color>(g & 0xFF) << 8) |
           (static_cast<Color>(b & 0xFF) << 16);
}

constexpr int RedOf(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

// Pictures hold pixels as 0xFFRRGGBB (Qt's RGB32); these convert both ways.
constexpr std::uint32_t ToPixel(Color c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr Color FromPixel(std::uint32_t p) {
    return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

}  // namespace mv::platform
