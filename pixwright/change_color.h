#pragma once
#include "pixwright/picture_operation.h"

namespace mv::pixwright {

// Change A Color: every pixel of `from` becomes `to`. Returns how many
// pixels changed.
long long ChangeColor(QImage& picture, QRgb from, QRgb to, const RowTick& tick = {});

}  // namespace mv::pixwright
