#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "pixwright/picture_operation.h"

namespace mv::pixwright {

// The answer to "Enter new order for sprites ..." read as row numbers: the
// non-empty entries between commas, each naming a row counted from 1 of a
// picture cut into as many rows as there are entries. An answer without
// entries, or with an entry that is not a whole number from 1 to the number
// of entries, is refused with `error` set.
std::vector<int> ParseSpriteOrder(std::string_view answer, std::string& error);

// Re-Arrange Sprites: row k of the result is row order[k] of the picture.
// The picture keeps its size.
OperationResult RearrangeSprites(const QImage& picture, const std::vector<int>& order,
                                 const RowTick& tick = {});

}  // namespace mv::pixwright
