#pragma once
#include <QImage>
#include <functional>
#include <string>

namespace mv::pixwright {

// Called once per processed row (or cell) so the window can handle its
// pending events while a long operation runs.
using RowTick = std::function<void()>;

// What an operation made of the working picture. On failure `error` holds the
// text shown to the user and `picture` is null: the caller keeps its picture.
struct OperationResult {
    QImage picture;
    std::string error;
    bool ok() const { return error.empty(); }
};

OperationResult Failed(std::string error);

// Pictures are worked on as 32-bit RGB, whatever depth they were loaded at.
QImage AsRgb32(const QImage& picture);

// A new picture of the given size filled with black, or a null picture when
// it cannot be made. A result no larger than `held` (the picture the
// operation works on, which the tool already holds) is only asked of QImage;
// a larger one must also leave a row QImage can count
// (platform::kWidestPicture) and fit the memory the program may still take.
QImage BlackPicture(int width, int height, const QImage& held);

// The refusal text for a result size that cannot be made; the sizes are
// given as worked out, before they are made whole pixels.
std::string TooLargeError(double width, double height);

// Colours compare exactly on their red, green and blue.
inline bool SameColor(QRgb a, QRgb b) { return ((a ^ b) & 0x00FFFFFFu) == 0; }
inline bool IsPureBlack(QRgb pixel) { return (pixel & 0x00FFFFFFu) == 0; }

}  // namespace mv::pixwright
