#pragma once
#include <climits>

#include <QImage>

#include "platform/graphics/color.h"

namespace mv::platform {

// The drawing surface of a picture box: 32 bits a pixel, QImage::Format_RGB32.
// Every function here accepts a picture of another format and works on it as
// RGB32 (converting the destination in place).
using Picture = QImage;

// The widest picture QImage can make at 32 bits a pixel: it counts the bits
// of a row in an int (width x 32 + 31 must fit), whatever memory there is.
// The height is an int and the bytes of the whole picture are counted in 64
// bits. QImage puts no limit of its own on the memory a picture it makes
// takes (the allocation limit of QImageReader bounds only pictures read
// through a reader), and the memory of a new picture is only promised until
// it is written: see formats/free_memory.h.
inline constexpr int kWidestPicture = (INT_MAX - 31) / 32;

// A w x h picture filled with `fill`; a size below 1 gives a null picture.
Picture NewPicture(int w, int h, Color fill = Rgb(0, 0, 0));

// Fills the whole picture with one colour.
void Clear(Picture& picture, Color fill);

// Gives the picture a new size, keeping its content at the top left; the
// uncovered part is filled with `fill` (as a picture box's back colour does).
void ResizePicture(Picture& picture, int w, int h, Color fill = Rgb(0, 0, 0));

// The colour at (x, y), or kInvalidColor outside the picture.
Color GetPixel(const Picture& picture, int x, int y);

// Writes one pixel; outside the picture nothing changes and the answer is false.
bool SetPixel(Picture& picture, int x, int y, Color color);

// Makes sure the picture is RGB32 (a no-op for pictures made here).
void EnsureRgb32(Picture& picture);

}  // namespace mv::platform
