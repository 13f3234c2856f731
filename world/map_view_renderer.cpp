#include "world/map_view_renderer.h"

#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "formats/character_sheet.h"
#include "formats/numbers.h"
#include "platform/graphics/raster_ops.h"
#include "world/map_image_pictures.h"
#include "world/npc_records.h"

namespace mv {

namespace {

using platform::Picture;
using platform::RasterOp;

// The fields of a ":"-separated record, without copying; missing fields are
// empty.
template <std::size_t N>
std::array<std::string_view, N> FieldViews(std::string_view record) {
    std::array<std::string_view, N> fields{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < N && start <= record.size(); ++i) {
        const std::size_t end = record.find(':', start);
        fields[i] = record.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return fields;
}

// Calls visit(piece) for every non-empty piece of a list split at `separator`.
template <class Visit>
void ForEachPiece(std::string_view list, char separator, Visit visit) {
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(separator, start);
        if (end == std::string_view::npos) end = list.size();
        if (end > start) visit(list.substr(start, end - start));
        start = end + 1;
    }
}

int WholeOf(std::string_view text) { return WholePart(NumberOf(text)); }

// One figure to draw: a 24 x 48 sprite standing on (column, row).
struct Figure {
    int column = 0;
    int row = 0;
    const Picture* sprite = nullptr;
    const Picture* mask = nullptr;
    int spriteX = 0, spriteY = 0;
    int maskX = 0, maskY = 0;
};

// A figure drawn from a character sheet: the sprite of animation column c
// in sprite row r, its negative right beside it.
bool SheetFigure(Figure& f, const Picture& sheet, int spriteRow, int animColumn) {
    if (spriteRow < 0 || animColumn < 0) return false;
    f.sprite = f.mask = &sheet;
    f.spriteX = 2 * kSheetFrameWidth * animColumn;
    f.maskX = f.spriteX + kSheetFrameWidth;
    f.spriteY = f.maskY = kSheetFrameHeight * spriteRow;
    return true;
}

bool InFigureRows(const ViewWindow& w, int row) { return row >= w.firstRow && row <= w.lastRow + 1; }
bool InColumns(const ViewWindow& w, int column) { return column >= w.firstColumn && column <= w.lastColumn; }

// Draws the figures row by row from the window's first row to one row
// below its last, each row's figures in the order they were listed. A
// counting pass orders them by row; nothing is sorted.
void DrawInRowOrder(Picture& view, const ViewWindow& w, const std::vector<Figure>& figures, const PixelRect* clip) {
    if (figures.empty()) return;
    const int rows = w.lastRow + 2 - w.firstRow;
    std::vector<int> start(static_cast<std::size_t>(rows) + 1, 0);
    for (const Figure& f : figures) ++start[static_cast<std::size_t>(f.row - w.firstRow) + 1];
    for (int r = 0; r < rows; ++r) start[r + 1] += start[r];
    std::vector<const Figure*> ordered(figures.size());
    for (const Figure& f : figures) ordered[static_cast<std::size_t>(start[f.row - w.firstRow]++)] = &f;
    for (const Figure* f : ordered)
        DrawTransparent(view, w.PixelX(f->column), w.PixelY(f->row) - kCellPixels, kSheetFrameWidth,
                        kSheetFrameHeight, *f->sprite, f->spriteX, f->spriteY, *f->mask, f->maskX, f->maskY, clip);
}

// The map's still images: MapImageRecord y : x : picture : sprite row :
// animation column; the n-th record's picture is picImages(n), from 1.
std::vector<Figure> ImageFigures(const ViewWindow& w, const GameState& game, const Textures& textures) {
    std::vector<Figure> figures;
    std::size_t index = 0;
    ForEachPiece(game.Level.MapImages, ';', [&](std::string_view record) {
        ++index;
        if (index >= textures.picImages.size()) return;
        using namespace map_image;
        const auto f = FieldViews<kFieldCount>(record);
        Figure figure;
        figure.row = WholeOf(f[kRow]);
        figure.column = WholeOf(f[kColumn]);
        if (!InFigureRows(w, figure.row) || !InColumns(w, figure.column)) return;
        if (SheetFigure(figure, textures.picImages[index], WholeOf(f[kSpriteRow]), WholeOf(f[kAnimationColumn])))
            figures.push_back(figure);
    });
    return figures;
}

// The visible NPCs in and just below the window, in MapNPCs order, and the
// player last.
std::vector<Figure> MovingFigures(const ViewWindow& w, const GameState& game, const Textures& textures) {
    std::vector<Figure> figures;
    const int animColumn = game.Clock.AnimColumn;
    ForEachPiece(game.Level.MapNPCs, ';', [&](std::string_view record) {
        using namespace map_npc;
        const auto f = FieldViews<kFieldCount>(record);
        if (f[kVisible] != "1") return;
        Figure figure;
        figure.row = WholeOf(f[kRow]);
        figure.column = WholeOf(f[kColumn]);
        if (!InFigureRows(w, figure.row) || !InColumns(w, figure.column)) return;
        const int slot = WholeOf(f[kSlot]);
        if (slot < 0 || static_cast<std::size_t>(slot) >= textures.picNPCs.size()) return;
        const int column = f[kAnimated] == "1" ? animColumn : WholeOf(f[kAnimationColumn]);
        if (SheetFigure(figure, textures.picNPCs[static_cast<std::size_t>(slot)], WholeOf(f[kSpriteRow]), column))
            figures.push_back(figure);
    });

    const PlayerState& p = game.Player;
    if (!p.PlayerVisible) return figures;
    Figure player;
    player.column = CellOfTwips(p.SpriteLeft);
    player.row = CellOfTwips(p.SpriteTop);
    if (!InFigureRows(w, player.row)) return figures;
    if (p.PlayerUsesImage) {
        const int column = p.AnimationOn ? animColumn : p.PlayerAnimColumn;
        if (SheetFigure(player, textures.picPNPC, WholePart(p.PlayerSprite.asNumber()), column))
            figures.push_back(player);
        return figures;
    }
    // The composed frames: the facing's first step unless the animation is on.
    const auto k = SheetFrameIndex(p.PlayerFacing, p.AnimationOn ? animColumn : 0);
    if (!k) return figures;
    player.sprite = &textures.picdirorig[static_cast<std::size_t>(*k)];
    player.mask = &textures.picdirneg[static_cast<std::size_t>(*k)];
    figures.push_back(player);
    return figures;
}

}  // namespace

namespace {

// The tile origin a tile cell "sx|sy" names.
std::optional<std::pair<int, int>> TileOrigin(std::string_view tileCell) {
    const std::size_t bar = tileCell.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    return std::pair{WholeOf(tileCell.substr(0, bar)), WholeOf(tileCell.substr(bar + 1))};
}

bool WholeTileInside(const Picture& tileset, int sx, int sy) {
    return sx >= 0 && sy >= 0 && sx + kCellPixels <= tileset.width() && sy + kCellPixels <= tileset.height();
}

const Picture& BlackCell() {
    static const Picture cell = platform::NewPicture(kCellPixels, kCellPixels);
    return cell;
}

}  // namespace

bool DrawTileCell(Picture& view, int x, int y, std::string_view tileCell, const Picture& tileset) {
    const auto origin = TileOrigin(tileCell);
    if (!origin) return false;
    platform::BitBlt(view, x, y, kCellPixels, kCellPixels, tileset, origin->first, origin->second, RasterOp::SrcCopy);
    return true;
}

void DrawMapTiles(Picture& view, const ViewWindow& w, const TileGrid& tiles, const Picture& tileset) {
    // The view starts black. When the window's cells cover the whole view,
    // only the cells that no whole tile covers need clearing; the rest is
    // overwritten anyway, and clearing all of it would double the work.
    const bool cellsCoverView = (w.lastColumn - w.firstColumn + 1) * kCellPixels >= view.width() &&
                                (w.lastRow - w.firstRow + 1) * kCellPixels >= view.height();
    if (!cellsCoverView) platform::Clear(view, platform::Rgb(0, 0, 0));
    for (int i = w.firstColumn; i <= w.lastColumn; ++i)
        for (int j = w.firstRow; j <= w.lastRow; ++j) {
            const int x = w.PixelX(i);
            const int y = w.PixelY(j);
            const auto origin = TileOrigin(tiles.Get(i, j));
            if (cellsCoverView && !(origin && WholeTileInside(tileset, origin->first, origin->second)))
                platform::BitBlt(view, x, y, kCellPixels, kCellPixels, BlackCell(), 0, 0, RasterOp::SrcCopy);
            if (origin)
                platform::BitBlt(view, x, y, kCellPixels, kCellPixels, tileset, origin->first, origin->second,
                                 RasterOp::SrcCopy);
        }
}

void DrawMapFigures(Picture& view, const ViewWindow& w, const GameState& game, const Textures& textures,
                    const PixelRect* clip) {
    // Still images lie under everything that moves.
    DrawInRowOrder(view, w, ImageFigures(w, game, textures), clip);
    DrawInRowOrder(view, w, MovingFigures(w, game, textures), clip);
}

bool NightShadesMap(const GameState& game) {
    return !game.Player.dayn.asTruth() && game.Level.MapNight.asNumber() == 1;
}

void DrawNight(Picture& view, const Picture& night) {
    DrawTransparent(view, 0, 0, kNightWidth, kNightHeight, night, 0, 0, night, kNightNegativeX, 0);
}

void ComposeMapView(Picture& view, const ViewWindow& window, const GameState& game, const Textures& textures,
                    const Picture& night) {
    DrawMapTiles(view, window, game.Level.MapTiles, textures.picTilesT);
    DrawMapFigures(view, window, game, textures);
    if (NightShadesMap(game)) DrawNight(view, night);
}

}  // namespace mv
