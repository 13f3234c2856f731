#pragma once
// A map drawn tile by tile before it becomes a map file: terrains over grass
// are marked first and then given their edge tiles, and every cell's
// passability follows its tile unless the map says otherwise.
#include <optional>
#include <vector>

#include "formats/map_file.h"
#include "tools/assetgen/tileset_layout.h"

namespace mv::assetgen {

class MapCanvas {
public:
    MapCanvas(int width, int height, TileSpot fill);

    int width() const { return w_; }
    int height() const { return h_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    TileSpot At(int x, int y) const;
    void Set(int x, int y, TileSpot tile);
    void Rect(int x, int y, int w, int h, TileSpot tile);
    // Cells outside the map are ignored.
    void SetPassability(int x, int y, int value);

    // Marks cells as a terrain of the tileset (its row); Autotile turns the
    // marks into centre, side and corner tiles. Cells outside the map count as
    // the same terrain, so a terrain running off the edge shows no border.
    void Mark(int terrainRow, int x, int y, int w, int h);
    bool Marked(int x, int y) const;
    void Autotile();

    // The map file's tiles and passability; every other item stays as made by
    // MapFile::NewLevel (the caller fills them). The stored last column and
    // row repeat their neighbours.
    MapFile ToMapFile() const;

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x); }

    int w_, h_;
    std::vector<TileSpot> tiles_;
    std::vector<std::optional<int>> passOverride_;
    std::vector<int> terrain_;  // the terrain row, or -1
};

}  // namespace mv::assetgen
