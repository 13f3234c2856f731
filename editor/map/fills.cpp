/*
 * Applies the brush to a rectangle of cells: the whole level 0..W, 0..H, or the view's 18 x 17
 * cells starting at (h0, v0). With a palette tile selected, each differing cell goes through
 * SetCell and so gets an undo entry. Otherwise the manipulator's number is written straight into
 * Passability with no undo entry.
 */
#include "editor/map/fills.h"

namespace mv {

FillResult FillCells(MapEditState& state, FillArea area, int h0, int v0) {
    EditorLevel& level = state.level;
    const BrushState& b = state.brush;
    // With neither a tile nor a manipulator chosen, the result is NoBrush with zero cells and the
    // level is left untouched.
    if (!b.TileSelected && !b.ManipulatorOn) return {};

    int x0 = 0, y0 = 0, x1 = level.width(), y1 = level.height();
    if (area == FillArea::Screen) {
        x0 = h0;
        y0 = v0;
        // For example, h0 = 5 covers columns 5..22.
        x1 = h0 + kEditorViewColumns - 1;
        y1 = v0 + kEditorViewRows - 1;
    }
    const std::string brushTile = b.BrushTile();
    const std::string manipulated = std::to_string(b.ManipulatorValue);
    FillResult result{b.TileSelected ? FillOutcome::Tiles : FillOutcome::Passability, 0};
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Cells outside the grid's stored range are skipped, and skipped cells are not
            // counted.
            if (!level.Passability.InRange(x, y)) continue;
            if (level.LevelTiles.Get(x, y) == brushTile) continue;
            if (b.TileSelected) {
                level.SetCell(x, y, brushTile, b.SelTilePassability);
            } else {
                level.Passability.Set(x, y, manipulated);
            }
            ++result.cellsChanged;
        }
    }
    if (result.cellsChanged > 0) state.LChanged = true;
    return result;
}

}  // namespace mv
