/*
 * Handles the level editor's grid: sizes read from the level's values and kept within the editor
 * grid, clearing a level back to empty, and cell edits that record an undo entry first, so
 * UndoNewest can restore the passability and tile origin they replaced.
 */
#include "editor/map/editor_level.h"

#include <algorithm>
#include <cmath>

#include "formats/numbers.h"
#include "formats/separated_fields.h"

namespace mv {

namespace {

int WholeSize(const GameValue& v) {
    // A size that CellIndex rejects becomes -1 and a larger one becomes kEditorGridLast. Sizes act
    // as last indices: with -1, ClearLevel's inclusive loops visit no cell.
    return std::clamp(CellIndex(v.asNumber()).value_or(-1), -1, kEditorGridLast);
}

}  // namespace

int EditorLevel::width() const { return WholeSize(LevelWidth); }
int EditorLevel::height() const { return WholeSize(LevelHeight); }

// A new cell takes the tileset's first passability value, as text.
std::string EditorLevel::NewCellPassability() const { return std::to_string(TilesetPassability[0]); }

void EditorLevel::ClearLevel(int mode) {
    Undo.Clear();
    GroundPiles.clear();
    ScreenWarpTop.clear();
    ScreenWarpBottom.clear();
    ScreenWarpLeft.clear();
    ScreenWarpRight.clear();
    MapFilePath.clear();
    MapFileHeld.Release();
    LevelMusic.clear();
    LevelEnemies.clear();
    // Every cell a map's special tile can name, border cells included.
    static_assert(kFirstMessageCell <= kFirstWarpCell);
    // These asserts make sure the cleared rectangle starts at SpecialTile's lowest index.
    static_assert(decltype(SpecialTile)::kLow == kFirstMessageCell);
    SpecialTile.ClearRect(kFirstMessageCell, kFirstMessageCell, kEditorGridLast, kEditorGridLast);
    LevelEvents.clear();
    LevelNPCs.clear();
    LevelExtra = GameValue::Text("");
    // Only mode 1 refills cells 0..width by 0..height with the new tile and passability; other
    // modes keep the tiles and passability as they were.
    if (mode == 1) {
        const std::string pass = NewCellPassability();
        const int w = width();
        const int h = height();
        for (int y = 0; y <= h; ++y)
            for (int x = 0; x <= w; ++x) {
                LevelTiles.Set(x, y, kNewTileCell);
                Passability.Set(x, y, pass);
            }
    }
    HasEnterMessage = 0;
    LoadFailedLast = false;
    // Both start coordinates at -1 with StartSet false mean that no start position is chosen.
    StartX = -1;
    StartY = -1;
    StartSet = false;
}

void EditorLevel::TileOrigin(const std::string& tile, double& sx, double& sy) {
    // A tile text "3|7|..." gives an origin of 3 and 7.
    sx = NumberOf(PieceAt(tile, '|', 0));
    sy = NumberOf(PieceAt(tile, '|', 1));
}

bool EditorLevel::SetCell(int x, int y, const std::string& tile, const std::string& passability) {
    // A cell out of range changes nothing and records no undo entry.
    if (!Passability.InRange(x, y)) return false;
    // The entry is filled before anything is overwritten, so it holds the old passability and the
    // old tile's origin.
    UndoEntry entry{x, y, Passability.Get(x, y), 0, 0};
    TileOrigin(LevelTiles.Get(x, y), entry.sx, entry.sy);
    Undo.Record(std::move(entry));
    Passability.Set(x, y, passability);
    LevelTiles.Set(x, y, tile);
    return true;
}

std::optional<UndoEntry> EditorLevel::UndoNewest() {
    std::optional<UndoEntry> entry = Undo.TakeNewest();
    if (!entry) return std::nullopt;
    Passability.Set(entry->x, entry->y, entry->passability);
    // The tile is rebuilt from the saved origin, and the returned entry names the cell that
    // changed.
    LevelTiles.Set(entry->x, entry->y, entry->TileText());
    return entry;
}

}  // namespace mv
