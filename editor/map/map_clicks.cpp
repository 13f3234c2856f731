/*
 * Turns a mouse position in twips into a view cell and a level cell, decides whether the map takes
 * a press at all, and applies a click to one cell of the shared MapEditState. A press first passes
 * PressMapGate, which marks the button as held. Each cell under the held button then goes through
 * ClickMapCell, which hands it to TakeMapCell and ends the press on outcomes the window answers
 * with a message box.
 */
#include "editor/map/map_clicks.h"

#include <cmath>

#include "formats/numbers.h"

namespace mv {

namespace {

constexpr int kTwipsPerTile = 360;

// Rounds toward minus infinity, not toward zero, so a drag left of or above the view gives a
// negative column: FloorDiv(-1, 360) is -1, while -1 / 360 would be 0 and look like column 0.
int FloorDiv(int value, int by) { return static_cast<int>(std::floor(static_cast<double>(value) / by)); }

std::string CellText(int x, int y) { return std::to_string(x) + ";" + std::to_string(y); }

// The outcomes the window answers with a message box.
bool ShowsNotice(MapClick click) { return click == MapClick::NoBrush || click == MapClick::SpecialTileTaken; }

MapClick TakeMapCell(MapEditState& state, int tx, int ty);

}  // namespace

// Example: x 800 and y 400 twips with offsets (10, 5) give view cell (2, 1) and level cell (12,
// 6).
MapCellAt MapCellFromTwips(int xTwips, int yTwips, int h0, int v0) {
    MapCellAt at;
    at.cx = FloorDiv(xTwips, kTwipsPerTile);
    at.cy = FloorDiv(yTwips, kTwipsPerTile);
    at.tx = at.cx + h0;
    at.ty = at.cy + v0;
    return at;
}

bool MapGateOpen(const MapEditState& state) {
    // A pick (event tile or insert) opens the gate even though its tool counts as open, since that
    // tool waits for exactly this click.
    return !state.setting || state.pick.PickingEventTile || state.pick.InsertMode;
}

bool PressMapGate(MapEditState& state) {
    if (!MapGateOpen(state)) return false;
    state.brush.MouseDownOnMap = true;
    return true;
}

bool TakeEventCreatorWaiting(MapEditState& state) {
    // Only a press refused by the gate can bring the hidden event editor back, and clearing the
    // flag makes one press do it once.
    if (MapGateOpen(state) || !state.pick.EventCreatorWaiting) return false;
    state.pick.EventCreatorWaiting = false;
    return true;
}

MapClick ClickMapCell(MapEditState& state, int tx, int ty) {
    const MapClick click = TakeMapCell(state, tx, ty);
    // The box takes the release, so the press ends here: a move over the map
    // once the box is gone places and paints nothing, and shows no box again.
    if (ShowsNotice(click)) state.brush.MouseDownOnMap = false;
    return click;
}

namespace {

MapClick TakeMapCell(MapEditState& state, int tx, int ty) {
    EditorLevel& level = state.level;
    BrushState& b = state.brush;
    MapPickState& pick = state.pick;

    // The plain palette brush: this branch is taken whenever nothing else is armed, even with no
    // tile selected, which is why NoBrush is reported from here.
    if (!b.GameTileArmed() && !pick.PickingEventTile && !pick.InsertMode && !b.ManipulatorOn) {
        const std::string* tile = level.LevelTiles.Cell(tx, ty);
        if (!tile || !level.Passability.InRange(tx, ty)) return MapClick::Nothing;
        // A cell that already holds the brush tile is left untouched and not marked unsaved, so
        // dragging back over painted cells changes nothing.
        if (*tile == b.BrushTile()) return MapClick::Nothing;
        if (!b.TileSelected) return MapClick::NoBrush;
        state.LChanged = true;
        level.SetCell(tx, ty, b.BrushTile(), b.SelTilePassability);
        return MapClick::TilePainted;
    }
    if (b.PlacingStart) {
        state.LChanged = true;
        level.StartX = tx;
        level.StartY = ty;
        b.PlacingStart = false;
        level.StartSet = true;
        return MapClick::StartPlaced;
    }
    if (b.PlacingWarp || b.PlacingMessage) {
        if (level.SpecialTile.Get(tx, ty) != kNoSpecialTile) return MapClick::SpecialTileTaken;
        state.LChanged = true;
        state.setting = true;
        if (b.PlacingWarp) {
            WarpTile warp = level.Warps.Get(tx, ty);
            warp.coords = CellText(tx, ty);
            level.Warps.Set(tx, ty, warp);
            b.PendingWarpTile = CellText(tx, ty);
            b.PlacingWarp = false;
            return MapClick::WarpStarted;
        }
        b.PendingMessageTile = CellText(tx, ty);
        b.PlacingMessage = false;
        return MapClick::MessageStarted;
    }
    if (pick.PickingEventTile) {
        state.LChanged = true;
        pick.PickingEventTile = false;
        pick.PickedEventTile = std::to_string(tx) + ", " + std::to_string(ty);
        return MapClick::EventTilePicked;
    }
    if (pick.InsertMode) {
        state.LChanged = true;
        const int kind = pick.InsertKind;
        pick.InsertMode = false;
        pick.InsertKind = 0;
        switch (kind) {
            case kInsertNPC:
                state.setting = true;
                pick.NPCLocation = CellText(tx, ty);
                return MapClick::NPCPlaced;
            case kInsertPile:
                state.setting = true;
                pick.PileLocation = CellText(tx, ty);
                return MapClick::PilePlaced;
            default:
                // An image places nothing and opens no tool: the map takes
                // paint again after this click.
                state.setting = false;
                return MapClick::ImagePicked;
        }
    }
    // The manipulator brush.
    if (!level.Passability.InRange(tx, ty)) return MapClick::Nothing;
    // Passability is compared as a number and written as the manipulator's value in text, so a
    // cell already at that value is not marked unsaved.
    if (NumberOf(level.Passability.Get(tx, ty)) == b.ManipulatorValue) return MapClick::Nothing;
    state.LChanged = true;
    level.Passability.Set(tx, ty, std::to_string(b.ManipulatorValue));
    return MapClick::PassabilityPainted;
}

}  // namespace

}  // namespace mv
