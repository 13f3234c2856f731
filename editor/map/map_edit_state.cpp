/*
 * Switches the map's brush between a palette tile, a game tile and a passability manipulator in
 * the shared MapEditState. Each chooser arms its own brush and clears the others. The pick flags
 * are dropped only by the palette and game-tile choosers.
 */
#include "editor/map/map_edit_state.h"

#include <algorithm>
#include <charconv>

namespace mv {

void MapEditState::ResetTools() {
    setting = false;
    brush.PlacingStart = brush.PlacingWarp = brush.PlacingMessage = false;
    brush.ManipulatorOn = false;
    brush.MarkedGameTile = 0;
    pick.InsertMode = false;
    pick.PickingEventTile = false;
}

void ChoosePaletteTile(MapEditState& state, int c, int r, int h2, int v2) {
    BrushState& b = state.brush;
    b.PlacingStart = b.PlacingWarp = b.PlacingMessage = false;
    state.pick.InsertMode = false;
    state.pick.PickingEventTile = false;
    b.ManipulatorOn = false;
    state.setting = false;
    b.MarkedGameTile = kNoGameTile;
    b.MarkedManipulator = kNoManipulator;
    b.TileSelected = true;
    // Offsets past the tileset are clamped to its last column or row, and the brush is kept as the
    // tile's pixel origin: column 3 gives SelTileX "72" with 24-pixel tiles.
    const int col = std::clamp(h2 + c, 0, kTilesetColumns - 1);
    const int row = std::clamp(v2 + r, 0, kTilesetRows - 1);
    b.SelTileX = std::to_string(kTilePixels * col);
    b.SelTileY = std::to_string(kTilePixels * row);
    // Called last because it reads SelTileX and SelTileY and does nothing until TileSelected is
    // set.
    RefreshBrushPassability(state);
}

namespace {

// The tileset column or row of a brush's pixel origin, kept on the tileset.
int TileOfPixels(const std::string& pixels, int count) {
    int value = 0;
    std::from_chars(pixels.data(), pixels.data() + pixels.size(), value);
    // Text that does not parse leaves value 0, so a broken origin falls back to tile 0 of its
    // axis.
    return std::clamp(value / kTilePixels, 0, count - 1);
}

}  // namespace

void RefreshBrushPassability(MapEditState& state) {
    BrushState& b = state.brush;
    if (!b.TileSelected) return;
    const int col = TileOfPixels(b.SelTileX, kTilesetColumns);
    const int row = TileOfPixels(b.SelTileY, kTilesetRows);
    // The tileset passability is stored row by row, kTilesetColumns entries per row.
    b.SelTilePassability = std::to_string(state.level.TilesetPassability[col + kTilesetColumns * row]);
}

void ChooseGameTile(MapEditState& state, int index) {
    BrushState& b = state.brush;
    b.ManipulatorOn = false;
    b.TileSelected = false;
    b.SelTileX.clear();
    b.SelTileY.clear();
    b.SelTilePassability.clear();
    b.PlacingStart = index == 0;
    b.PlacingWarp = index == 1;
    b.PlacingMessage = index == 2;
    // Read before the flags are cleared: only a cancelled pick closes the tool count, so an open
    // warp or message frame stays counted as open.
    const bool pickWasPending = state.pick.InsertMode || state.pick.PickingEventTile;
    state.pick.InsertMode = false;
    state.pick.PickingEventTile = false;
    if (pickWasPending) state.setting = false;
    b.MarkedGameTile = index;
    b.MarkedManipulator = kNoManipulator;
}

void ChooseManipulator(MapEditState& state, int index) {
    BrushState& b = state.brush;
    b.TileSelected = false;
    b.SelTileX.clear();
    b.SelTileY.clear();
    b.SelTilePassability.clear();
    b.PlacingStart = b.PlacingWarp = b.PlacingMessage = false;
    b.MarkedGameTile = kNoGameTile;
    b.MarkedManipulator = index;
    b.ManipulatorOn = true;
    b.ManipulatorValue = index == 0 ? 1 : 2;
}

}  // namespace mv
