/*
 * Composes the editor's map view from the level. Each cell gets its tileset block and then its
 * object markers; the NPC sprites and the default start follow, and last whatever lies beyond a
 * level smaller than the view is blacked out. NpcPictures caches the parsed NPC rows against the
 * text they came from and loads each sprite sheet once per path. RedrawMapViewCell repeats the
 * same steps for one cell, so it must keep the same order as ComposeMapView.
 */
#include "editor/map/map_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "formats/event_records.h"
#include "formats/level_objects.h"
#include "formats/numbers.h"
#include "formats/separated_fields.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/graphics/raster_ops.h"
#include "platform/system/stored_path.h"
#include "world/transparent_draw.h"

namespace mv {

namespace {

// An NPC sprite is two tiles high and drawn one tile up, so one standing in the row below the view
// reaches into the view's last row.
constexpr int kNpcRowsDrawn = kEditorViewRows + 1;  // the visible rows and the one below
constexpr int kSpriteHeight = 2 * kTilePixels;

bool Inside(int v, int low, int high) { return v >= low && v <= high; }

// True when the tile block at (sx, sy) lies wholly in the tileset picture.
bool BlockInside(const platform::Picture& tileset, int sx, int sy) {
    return sx >= 0 && sy >= 0 && sx <= tileset.width() - kTilePixels && sy <= tileset.height() - kTilePixels;
}

// Paints view cell (c, r) black.
void ClearCell(platform::Picture& view, int c, int r) {
    static const platform::Picture black = platform::NewPicture(kTilePixels, kTilePixels, platform::Rgb(0, 0, 0));
    platform::BitBlt(view, kTilePixels * c, kTilePixels * r, kTilePixels, kTilePixels, black, 0, 0);
}

}  // namespace

void DrawMarker(platform::Picture& view, const platform::Picture& markers, int wx, int wy, int kind, int h0, int v0) {
    // Each marker kind has its own 24-pixel row: kind 4 (start) reads its icon at (0, 96) and its
    // mask at (24, 96).
    const int row = kTilePixels * kind;
    DrawTransparent(view, kTilePixels * (wx - h0), kTilePixels * (wy - v0), kTilePixels, kTilePixels, markers, 0, row,
                    markers, kTilePixels, row);
}

void NpcPictures::Clear() {
    pictures_.clear();
    rows_.clear();
    cacheSource_.clear();
    built_ = false;
}

void NpcPictures::Rebuild(const std::string& levelNPCs) {
    rows_.clear();
    for (std::string_view record : SplitSkippingEmpty(levelNPCs, kNPCListSeparator)) {
        const std::vector<std::string_view> f = SplitAll(record, ':');
        if (f.size() < NPCRecord::kFieldCount) continue;  // a damaged record is left out
        // Field 5 holds the cell as x ";" y; field 1 is the sprite sheet path, field 6 its sprite
        // row and field 13 its column.
        const std::string_view where = f[5];
        Entry e;
        e.x = CellIndex(NumberOf(PieceAt(where, ';', 0))).value_or(kNoCell);
        e.y = CellIndex(NumberOf(PieceAt(where, ';', 1))).value_or(kNoCell);
        if (!Inside(e.y, 0, kEditorGridLast)) continue;
        e.picture = std::string(f[1]);
        e.spriteRow = CellIndex(NumberOf(f[6])).value_or(0);
        e.column = CellIndex(NumberOf(f[13])).value_or(0);
        rows_[e.y].push_back(std::move(e));
    }
    cacheSource_ = levelNPCs;
    built_ = true;
}

const platform::Picture* NpcPictures::PictureFor(const std::string& path, std::vector<std::string>& errors) {
    auto found = pictures_.find(path);
    if (found == pictures_.end()) {
        std::string error = "File not found";
        std::optional<platform::Picture> picture;
        // A path that does not resolve keeps the "File not found" text, while one that resolves
        // but fails to load gets the loader's error.
        if (const auto file = platform::ResolveStoredPath(path)) picture = platform::LoadBitmap(*file, &error);
        if (!picture) errors.push_back(error);
        // A failure is stored too, as a null picture, so its error is pushed once and later
        // lookups return null without trying again.
        found = pictures_.emplace(path, picture ? std::move(*picture) : platform::Picture()).first;
    }
    return found->second.isNull() ? nullptr : &found->second;
}

void NpcPictures::Draw(platform::Picture& view, const std::string& levelNPCs, int h0, int v0,
                       std::vector<std::string>& errors) {
    Draw(view, levelNPCs, {h0, v0, kEditorViewColumns, kNpcRowsDrawn}, h0, v0, errors);
}

void NpcPictures::Draw(platform::Picture& view, const std::string& levelNPCs, const CellRange& cells, int h0, int v0,
                       std::vector<std::string>& errors) {
    if (!built_ || levelNPCs != cacheSource_) Rebuild(levelNPCs);
    for (auto it = rows_.lower_bound(cells.y); it != rows_.end() && it->first < cells.y + cells.rows; ++it) {
        for (const Entry& e : it->second) {
            if (!Inside(e.x, cells.x, cells.x + cells.columns - 1)) continue;
            const platform::Picture* sheet = PictureFor(e.picture, errors);
            if (!sheet) continue;
            const int dx = kTilePixels * (e.x - h0);
            // The sprite is drawn one tile up so that its lower half covers the NPC's own cell.
            // Example: an NPC at (12, 6) with offsets (10, 5), column 2 and sprite row 1 draws at
            // (48, 0) from sheet origin (96, 48), with its mask 24 pixels to the right.
            const int dy = kTilePixels * (e.y - v0) - kTilePixels;
            const int sx = 2 * kTilePixels * e.column;
            const int sy = kSpriteHeight * e.spriteRow;
            DrawTransparent(view, dx, dy, kTilePixels, kSpriteHeight, *sheet, sx, sy, *sheet, sx + kTilePixels, sy);
        }
    }
}

namespace {

// The tile of cell (x, y) and the markers of its objects.
void DrawCellAndMarkers(platform::Picture& view, const EditorLevel& level, const MapViewSources& sources, int x, int y,
                        int h0, int v0) {
    if (sources.tileset) {
        const std::string& tile = level.LevelTiles.Get(x, y);
        // The tile text is x "|" y of the block's pixel origin in the tileset; a part that cannot
        // be read gives 0.
        const int sx = CellIndex(NumberOf(PieceAt(tile, '|', 0))).value_or(0);
        const int sy = CellIndex(NumberOf(PieceAt(tile, '|', 1))).value_or(0);
        // A block that reaches past the tileset picture blacks its cell first, so no pixels of an
        // earlier composition remain under it.
        if (!BlockInside(*sources.tileset, sx, sy)) ClearCell(view, x - h0, y - v0);
        platform::BitBlt(view, kTilePixels * (x - h0), kTilePixels * (y - v0), kTilePixels, kTilePixels,
                         *sources.tileset, sx, sy);
    }
    const platform::Picture* markers = sources.markers;
    if (!markers) return;
    const int special = level.SpecialTile.Get(x, y);
    // A message or warp cell shows only that marker; pile and event markers are drawn only on
    // other cells, and both may appear on one cell.
    if (special == kMessageTile) {
        DrawMarker(view, *markers, x, y, kMessageMarker, h0, v0);
    } else if (special == kWarpTile) {
        DrawMarker(view, *markers, x, y, kWarpMarker, h0, v0);
    } else {
        if (level.GroundPiles.Marks(x, y)) DrawMarker(view, *markers, x, y, kPileMarker, h0, v0);
        if (level.LevelEvents.Marks(x, y)) DrawMarker(view, *markers, x, y, kEventMarker, h0, v0);
    }
}

// The view's width and height in pixels that show cells of the level.
std::pair<int, int> ShownSize(const EditorLevel& level) {
    return {kTilePixels * std::min(level.width(), kEditorViewColumns),
            kTilePixels * std::min(level.height(), kEditorViewRows)};
}

}  // namespace

void ComposeMapView(platform::Picture& view, const EditorLevel& level, const MapViewSources& sources, int h0, int v0,
                    std::vector<std::string>& errors) {
    // The tiles cover the whole view: only a view without a tileset is
    // cleared as a whole, and a tile whose block reaches past the tileset
    // picture clears its own cell first.
    if (view.width() != kEditorViewWidth || view.height() != kEditorViewHeight)
        view = platform::NewPicture(kEditorViewWidth, kEditorViewHeight);
    else if (!sources.tileset)
        platform::Clear(view, platform::Rgb(0, 0, 0));

    for (int x = h0; x < h0 + kEditorViewColumns; ++x)
        for (int y = v0; y < v0 + kEditorViewRows; ++y) DrawCellAndMarkers(view, level, sources, x, y, h0, v0);
    if (sources.npcs) sources.npcs->Draw(view, level.LevelNPCs, h0, v0, errors);
    const platform::Picture* markers = sources.markers;
    // A -1 coordinate means no start is drawn; the start marker goes last so it lies over tiles,
    // markers and sprites.
    if (markers && level.StartX != -1 && level.StartY != -1 && Inside(level.StartX, h0, h0 + kEditorViewColumns - 1) &&
        Inside(level.StartY, v0, v0 + kEditorViewRows - 1))
        DrawMarker(view, *markers, level.StartX, level.StartY, kStartMarker, h0, v0);
    const auto [shownWidth, shownHeight] = ShownSize(level);
    if (shownWidth < kEditorViewWidth || shownHeight < kEditorViewHeight) {
        // The shown part is copied out, the view is blacked and the copy is put back, which leaves
        // black beyond the level's columns and rows; std::max keeps a size that would go below
        // zero at zero.
        const platform::Picture shown = view.copy(0, 0, std::max(shownWidth, 0), std::max(shownHeight, 0));
        platform::Clear(view, platform::Rgb(0, 0, 0));
        platform::BitBlt(view, 0, 0, shown.width(), shown.height(), shown, 0, 0);
    }
}

bool RedrawMapViewCell(platform::Picture& view, const EditorLevel& level, const MapViewSources& sources, int h0,
                       int v0, int x, int y, std::vector<std::string>& errors) {
    // The cell picture below wraps the view's own bytes at 4 per pixel, so only a 432 x 408 RGB32
    // view is drawn into.
    if (view.width() != kEditorViewWidth || view.height() != kEditorViewHeight ||
        view.format() != QImage::Format_RGB32)
        return false;
    const auto [shownWidth, shownHeight] = ShownSize(level);
    const int left = kTilePixels * (x - h0);
    const int top = kTilePixels * (y - v0);
    // Only a cell wholly inside the shown part is redrawn; a cell in the blacked-out area or
    // outside the view needs a whole composition.
    if (left < 0 || top < 0 || left + kTilePixels > shownWidth || top + kTilePixels > shownHeight) return false;

    // The cell's own pixels, as a picture of their own over the view's
    // memory: whatever is drawn there is cut to the cell, so the NPC
    // standing below, whose picture reaches up into it, is drawn again
    // on this cell only.
    platform::Picture cell(view.bits() + static_cast<qsizetype>(top) * view.bytesPerLine() + 4 * left, kTilePixels,
                           kTilePixels, view.bytesPerLine(), QImage::Format_RGB32);
    if (!sources.tileset) platform::Clear(cell, platform::Rgb(0, 0, 0));
    // Passing (x, y) as the scroll offsets puts the cell at (0, 0) of `cell`. The NPC call after
    // it uses the same origin, so an NPC of row y lands at dy -24 with its lower half on the cell,
    // and one of row y + 1 at dy 0 with its upper half on it.
    DrawCellAndMarkers(cell, level, sources, x, y, x, y);
    // The NPCs of this cell and of the cell below it, in the order the
    // whole view draws them.
    if (sources.npcs) sources.npcs->Draw(cell, level.LevelNPCs, {x, y, 1, 2}, x, y, errors);
    if (sources.markers && level.StartX == x && level.StartY == y)
        DrawMarker(cell, *sources.markers, x, y, kStartMarker, x, y);
    return true;
}

}  // namespace mv
