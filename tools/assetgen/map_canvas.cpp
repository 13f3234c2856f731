/*
 * Keeps three per-cell arrays in row-major order: tiles, optional passability overrides and
 * terrain marks. Set, Rect, SetPassability and Mark silently drop cells off the map. Autotile
 * overwrites the tile of every marked cell, so anything drawn on marked cells must come after it.
 * ToMapFile then reads tiles and overrides into a map file.
 */
#include "tools/assetgen/map_canvas.h"

#include <algorithm>

namespace mv::assetgen {

// The product width * height is formed as an int before the cast. Overrides start empty and
// terrain marks start at -1, meaning unmarked.
MapCanvas::MapCanvas(int width, int height, TileSpot fill)
    : w_(width), h_(height), tiles_(static_cast<size_t>(width * height), fill),
      passOverride_(tiles_.size()), terrain_(tiles_.size(), -1) {}

// A read outside the map gives a default-constructed TileSpot instead of failing.
TileSpot MapCanvas::At(int x, int y) const { return Inside(x, y) ? tiles_[Index(x, y)] : TileSpot{}; }

void MapCanvas::Set(int x, int y, TileSpot tile) {
    if (Inside(x, y)) tiles_[Index(x, y)] = tile;
}

void MapCanvas::Rect(int x, int y, int w, int h, TileSpot tile) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Set(i, j, tile);
}

void MapCanvas::SetPassability(int x, int y, int value) {
    if (Inside(x, y)) passOverride_[Index(x, y)] = value;
}

void MapCanvas::Mark(int terrainRow, int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (Inside(i, j)) terrain_[Index(i, j)] = terrainRow;
}

bool MapCanvas::Marked(int x, int y) const { return Inside(x, y) && terrain_[Index(x, y)] >= 0; }

// A neighbour counts as different only if it is inside the map and carries another terrain row.
// Sides beat inner corners: a cell with different cells to the north and west becomes NW. The
// diagonals are checked only when no side differs. Plain centre cells where (x*7 + y*13) % 11 ==
// 0, such as (0,0) or (11,0), get Centre2.
void MapCanvas::Autotile() {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            int row = terrain_[Index(x, y)];
            if (row < 0) continue;
            auto other = [&](int i, int j) { return Inside(i, j) && terrain_[Index(i, j)] != row; };
            bool n = other(x, y - 1), s = other(x, y + 1), w = other(x - 1, y), e = other(x + 1, y);
            Edge edge = Edge::Centre;
            if (n && w) edge = Edge::NW;
            else if (n && e) edge = Edge::NE;
            else if (s && w) edge = Edge::SW;
            else if (s && e) edge = Edge::SE;
            else if (n) edge = Edge::N;
            else if (s) edge = Edge::S;
            else if (w) edge = Edge::W;
            else if (e) edge = Edge::E;
            else if (other(x - 1, y - 1)) edge = Edge::InNW;
            else if (other(x + 1, y - 1)) edge = Edge::InNE;
            else if (other(x - 1, y + 1)) edge = Edge::InSW;
            else if (other(x + 1, y + 1)) edge = Edge::InSE;
            else if ((x * 7 + y * 13) % 11 == 0) edge = Edge::Centre2;  // a little variety
            Set(x, y, tiles::Terrain(row, edge));
        }
}

// The loops run to w_ and h_ inclusive, writing one extra column and row. Clamping makes them copy
// the last real ones: at width 40, x = 40 reads column 39. Passability comes from the override if
// one is set, otherwise from DefaultPassability, and is stored as text.
MapFile MapCanvas::ToMapFile() const {
    MapFile map = MapFile::NewLevel(w_, h_);
    for (int y = 0; y <= h_; ++y)
        for (int x = 0; x <= w_; ++x) {
            int sx = std::min(x, w_ - 1), sy = std::min(y, h_ - 1);
            TileSpot t = tiles_[Index(sx, sy)];
            const auto& over = passOverride_[Index(sx, sy)];
            size_t i = map.cellIndex(x, y);
            map.tiles[i] = t.Cell();
            map.passability[i] = std::to_string(over ? *over : DefaultPassability(t));
        }
    return map;
}

}  // namespace mv::assetgen
