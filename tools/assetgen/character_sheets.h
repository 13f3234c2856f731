#pragma once
// Pictures in the character-sheet layout: 144 x 192, four direction rows of
// 48 pixels (down, up, left, right), three walk steps of a 24 x 48 frame each
// followed by its 24 x 48 mask.
#include <QImage>

#include "tools/assetgen/figure_layers.h"

namespace mv::assetgen {

inline constexpr int kSheetWidth = 144;
inline constexpr int kSheetHeight = 192;

// The sheet of one equipment layer.
QImage LayerSheet(const LayerPainter& layer);

// A whole figure, its layers stacked in the order the game composes the
// player: facing down or left the weapon lies under the body and the shield
// over everything; facing up or right the shield lies under the body and the
// weapon over it.
struct Figure {
    LayerPainter body, head, hands, feet, weapon, shield;
};
QImage FigureSheet(const Figure& figure);

}  // namespace mv::assetgen
