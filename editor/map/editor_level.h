#pragma once
// The level being edited in the level editor, with the rules that change it
// as a whole: the reset, the size and the cell fills of a size change, undo.
// Grids are indexed (x, y), x the column, y the row; the level's cells are
// columns 0..W and rows 0..H (the last column and row are stored, not shown).
#include <array>
#include <optional>
#include <string>

#include "editor/map/marked_list.h"
#include "editor/map/undo_list.h"
#include "formats/game_value.h"
#include "formats/tileset_file.h"
#include "state/grid.h"
#include "state/held_file.h"

namespace mv {

inline constexpr int kEditorViewColumns = 18;
inline constexpr int kEditorViewRows = 17;
inline constexpr int kMinLevelWidth = 18;
inline constexpr int kMinLevelHeight = 17;
inline constexpr int kMaxLevelSize = 200;
inline constexpr int kEditorGridLast = 500;
// The first column and row a map's message and warp records may name: a
// message also lies on the border row and column -1 (the Player Enters Level
// message at -1;-1, or one at -1;5 as a file may hold it), a warp on the
// level's own cells. The reader takes records in these ranges, the grids hold
// them and a reset clears them.
inline constexpr int kFirstMessageCell = -1;
inline constexpr int kFirstWarpCell = 0;
inline constexpr const char* kNewLevelPath = "\\maps\\newlevel.mvm";
inline constexpr const char* kNewTileCell = "0|0";

// What SpecialTile holds for a cell.
enum SpecialTileKind : int { kNoSpecialTile = 0, kMessageTile = 1, kWarpTile = 2 };

struct MessageTile {
    std::string coords;      // x ";" y, "-1;-1" for the enter message
    std::string text;
    std::string activation;  // "1" touch, "2" player enters level
    std::string source;
};

struct WarpTile {
    std::string coords;     // x ";" y
    std::string targetMap;  // "\maps\x.mvm"
    std::string targetPos;  // tx ";" ty, either may be "SL"
};

struct EditorLevel {
    // Held as typed (text) or as read (number); every use takes the value.
    GameValue LevelWidth = GameValue::Number(kMinLevelWidth);
    GameValue LevelHeight = GameValue::Number(kMinLevelHeight);
    // The size before the last "Update Settings" (empty counts as 0).
    GameValue PrevLevelWidth;
    GameValue PrevLevelHeight;

    Grid<std::string, -1, kEditorGridLast> LevelTiles;  // TileCell text per cell
    Grid<std::string, 0, kEditorGridLast> Passability;  // "1", "2" or empty
    Grid<int, kFirstMessageCell, kEditorGridLast> SpecialTile;  // SpecialTileKind
    // Records are kept where they were made; only SpecialTile says whether
    // a cell has one.
    Grid<MessageTile, kFirstMessageCell, kEditorGridLast> Messages;
    Grid<WarpTile, kFirstWarpCell, kEditorGridLast> Warps;
    int HasEnterMessage = 0;

    int StartX = -1;
    int StartY = -1;
    bool StartSet = false;

    std::string LevelMusic;
    std::string ScreenWarpTop, ScreenWarpBottom, ScreenWarpLeft, ScreenWarpRight;
    std::string LevelEnemies;  // LevelEnemyList text, without "^" and the rate
    MarkedList LevelEvents{kEventMarks};  // EventList text
    MarkedList GroundPiles{kPileMarks};   // PileRecord list text
    std::string LevelNPCs;     // NPCRecord list text
    GameValue LevelExtra = GameValue::Text("");
    // The window's rate box and "Affected by Night" box, kept with the level
    // so a load can build a whole new level; a reset leaves both alone.
    std::string EncounterRate = "0";
    int NightFlag = 0;

    // Default passability of each tileset tile (x + 50 y).
    std::array<int, kTilesetTileCount> TilesetPassability{};

    UndoList Undo;

    std::string MapFilePath;  // full path of the file last saved or loaded; empty for a new level
    HeldFile MapFileHeld;     // that file as the last load read it or the last save wrote it
    std::string MapRelPath = kNewLevelPath;
    std::string LastMapPath, LastMapTitle;
    // The last load failed on the file LastMapPath names (the level itself
    // was kept): the next map dialog starts in that file's folder.
    bool LoadFailedLast = false;
    bool SaveFailed = false;

    int width() const;
    int height() const;

    // The passability a new or cleared cell gets: tileset tile 0's default.
    std::string NewCellPassability() const;

    // Resets the level for a new map (mode 1: every cell 0..W, 0..H becomes
    // "0|0" with tile 0's default, after the caller loaded "default.mvt"
    // into TilesetPassability) or before a map load (mode 2: tiles and
    // passabilities stay). The size, the rate and night flag and the file
    // names other than MapFilePath stay. No cell is a message or warp tile
    // any more, on the border cells as on the level's own: nothing a map
    // file gave the level before is carried into the next one.
    void ClearLevel(int mode);

    // Gives cell (x, y) a new tile and passability, recording its old state
    // for undo first. False when the cell is outside the grids.
    bool SetCell(int x, int y, const std::string& tile, const std::string& passability);
    // Restores the newest undo entry; its cell, or nothing when none is held.
    std::optional<UndoEntry> UndoNewest();

    // A cell's tile origin as numbers; text that is not a number gives 0.
    static void TileOrigin(const std::string& tile, double& sx, double& sy);
};

}  // namespace mv
