#pragma once
// Composes a walking figure from the six equipment character sheets into
// twelve ready frames (index direction + 4 x step, 24 x 48 pixels each) and
// their negatives, so that the map view draws a figure with two block copies.
// The game's player and the NPC picture creator's preview share this code;
// each passes its own sheets, paths and frames.
#include <array>
#include <string_view>

#include "formats/character_sheet.h"
#include "platform/graphics/picture.h"

namespace mv {

using FigureFrames = std::array<platform::Picture, kSheetFrameCount>;

// One equipment layer: the loaded sheet and the path it was loaded from. An
// empty path means the layer is not worn; the sheet is then not read.
struct FigureLayer {
    const platform::Picture* sheet = nullptr;
    std::string_view path;
};

// The six layers, indexed by SheetLayer.
using FigureLayers = std::array<FigureLayer, kSheetLayerCount>;

// Lays the layer's three steps of `direction` over the frames direction,
// direction + 4 and direction + 8: for each step its negative with SRCAND,
// then its sprite with SRCINVERT, so that the layer's opaque pixels replace
// what the frame held and its transparent (black) pixels leave it. Does
// nothing when the path is empty or the direction is not 0 to 3; a frame
// that holds no picture yet starts as a cleared (black) one. Touches no
// negative.
void DrawFigureLayer(FigureFrames& frames, const FigureLayer& layer, int direction);

// Clears every frame and then every negative to black, 24 x 48 each.
void ClearFigureFrames(FigureFrames& frames, FigureFrames& negatives);

// The negative of every frame: white where the frame is exactly black
// (RGB 0, 0, 0), black everywhere else.
void MakeFigureNegatives(const FigureFrames& frames, FigureFrames& negatives);

// The whole composition: clear, lay the layers of each direction in their
// order (LayerOrderFor), then the negatives.
void ComposeFigure(const FigureLayers& layers, FigureFrames& frames, FigureFrames& negatives);

}  // namespace mv
