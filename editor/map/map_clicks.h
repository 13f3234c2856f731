#pragma once
// What a press and a drag on the editor's map do: paint the brush, place a
// game tile, or complete the pick another tool waits for. The window shows
// the outcome (sounds, notices, frames); the level is changed here.
#include "editor/map/map_edit_state.h"

namespace mv {

// A map cell from a mouse position in twips relative to the view.
struct MapCellAt {
    int cx = 0;  // view column and row (may lie outside the view while dragging)
    int cy = 0;
    int tx = 0;  // the level's cell: scroll offsets added
    int ty = 0;
    bool insideView() const { return cx >= 0 && cx < kEditorViewColumns && cy >= 0 && cy < kEditorViewRows; }
};
MapCellAt MapCellFromTwips(int xTwips, int yTwips, int h0, int v0);

enum class MapClick {
    Nothing,               // the brush tile is there already, or the passability is unchanged
    TilePainted,           // a palette tile was painted (undo entry made)
    NoBrush,               // "You must first select a tile to place!"
    StartPlaced,
    WarpStarted,           // the warp frame opens for PendingWarpTile
    MessageStarted,        // the message frame opens for PendingMessageTile
    SpecialTileTaken,      // "You can only use one special tile per tile!"
    EventTilePicked,       // the event editor comes back with the tile
    NPCPlaced,             // the NPC page opens or shows the new location
    PilePlaced,            // the pile editor shows its new location
    ImagePicked,           // Insert "Image": nothing is placed
    PassabilityPainted,
};

// Only while no tool is open, or while a pick waits, does the map take clicks.
bool MapGateOpen(const MapEditState& state);

// The press: when the gate is open the button counts as held and the cell is
// handled as by a drag (the caller then calls DragOnMap). Otherwise the
// answer says whether the event editor hidden by "Look at Level" comes back.
bool PressMapGate(MapEditState& state);
bool TakeEventCreatorWaiting(MapEditState& state);

// The cell under a held button: the first case that applies of tile brush,
// start, warp, message, event tile, insert, manipulator. The caller has
// checked the gate, the held button and that the cell lies in the view. An
// outcome the window answers with a message box (NoBrush, SpecialTileTaken)
// ends the press: the box takes its release.
MapClick ClickMapCell(MapEditState& state, int tx, int ty);

}  // namespace mv
