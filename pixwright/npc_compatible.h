#pragma once
#include "pixwright/picture_operation.h"

namespace mv::pixwright {

// How Make NPC-Compatible cuts and scales: the picture as loaded is a grid
// of `sprites` rows and `columns` animation columns; each cell is scaled to
// spriteWidth x spriteHeight.
struct NpcGrid {
    double sprites = 1;
    double columns = 1;
    int loadedWidth = 0;   // the size recorded at the last load: the cells are
    int loadedHeight = 0;  // cut from it, not from the picture's present size
    double spriteWidth = 24;
    int spriteHeight = 48;
};

// The colour that pure black becomes, so that nothing of the result counts
// as transparent.
inline constexpr QRgb kNpcOutline = 0xFF141414u;  // RGB(20, 20, 20)

// Make NPC-Compatible: the sprites x columns cells, each scaled with the
// platform's stretching copy, side by side in their order; then every pure
// black pixel (including any part no cell covers) becomes RGB(20, 20, 20).
OperationResult MakeNpcCompatible(const QImage& picture, const NpcGrid& grid,
                                  const RowTick& tick = {});

}  // namespace mv::pixwright
