#pragma once
#include "pixwright/picture_operation.h"

namespace mv::pixwright {

// Make Negative: cuts the picture into `columns` animation columns of
// W / columns pixels and puts after each column its mask (white where the
// column is pure black, black elsewhere), so the picture doubles in width.
// `columns` is a count as CountFromAnswer gives it (at least 1).
OperationResult MakeNegative(const QImage& picture, double columns, const RowTick& tick = {});

}  // namespace mv::pixwright
