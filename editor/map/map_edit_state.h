#pragma once
// What the level editor's map, palette and tools share: the level being
// edited, the brush, the picks other tools wait on, and the two public
// flags `setting` (a tool is open) and `LChanged` (unsaved changes).
#include <string>

#include "editor/map/editor_level.h"

namespace mv {

inline constexpr int kInsertImage = 1;
inline constexpr int kInsertNPC = 2;
inline constexpr int kInsertPile = 3;

// The hand-over state with which other tools wait for a click on the map.
struct MapPickState {
    bool InsertMode = false;  // the next click places an object of InsertKind
    int InsertKind = 0;       // 1 image, 2 NPC, 3 ground-item pile; 0 none
    std::string NPCLocation;  // x ";" y of the NPC being edited
    bool PickingEventTile = false;     // the event editor waits for its trigger tile
    bool EventCreatorWaiting = false;  // the event editor is hidden by "Look at Level"
    std::string PickedEventTile;       // x ", " y of the tile handed to the event editor
    std::string PileLocation;          // x ";" y of the pile being edited

    // The next click gives a pile its cell (Choose Location, or the Insert
    // menu's "Ground Item").
    bool PilePickPending() const { return InsertMode && InsertKind == kInsertPile; }
};

inline constexpr int kNoGameTile = 3;     // MarkedGameTile when none is marked
inline constexpr int kNoManipulator = 2;  // MarkedManipulator when none is marked

struct BrushState {
    bool TileSelected = false;   // a palette tile is the brush
    std::string SelTileX;        // its pixel origin; empty when none
    std::string SelTileY;
    std::string SelTilePassability;
    bool ManipulatorOn = false;  // a passability manipulator is the brush
    int ManipulatorValue = 0;    // 1 passable, 2 impassable
    bool PlacingStart = false;   // game tiles: ctile(0), (1), (2)
    bool PlacingWarp = false;
    bool PlacingMessage = false;
    int MarkedGameTile = kNoGameTile;
    int MarkedManipulator = kNoManipulator;
    bool MouseDownOnMap = false;
    std::string PendingWarpTile;     // x ";" y of a warp being made
    std::string PendingMessageTile;  // x ";" y of a message being made

    // The brush tile as a tile cell text.
    std::string BrushTile() const { return SelTileX + "|" + SelTileY; }
    bool GameTileArmed() const { return PlacingStart || PlacingWarp || PlacingMessage; }
};

struct MapEditState {
    EditorLevel level;
    MapPickState pick;
    BrushState brush;
    bool setting = false;   // a tool page or frame of the editor is open
    bool LChanged = false;  // the level changed since it was last saved or loaded

    // The level reset's part for the tools: no game tile, manipulator or
    // pick armed, no tool open; a chosen palette tile stays the brush.
    void ResetTools();
};

// A palette click on tile (c, r) of the palette view scrolled to (h2, v2):
// the tile becomes the brush; every other brush and pick is dropped and the
// map takes paint again.
void ChoosePaletteTile(MapEditState& state, int c, int r, int h2, int v2);
// A palette tile brush takes its tile's passability from the tileset the
// level holds now: a tileset read again paints with its own values.
void RefreshBrushPassability(MapEditState& state);
// A click on game tile `index` (0 start, 1 warp, 2 message). A pick that was
// pending is cancelled; the tool that waited for it is hidden, so no tool is
// counted as open any more.
void ChooseGameTile(MapEditState& state, int index);
// A click on passability manipulator `index` (0 passable, 1 impassable). A
// pending pick stays pending.
void ChooseManipulator(MapEditState& state, int index);

}  // namespace mv
