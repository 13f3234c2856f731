#include "world/view_window.h"

#include <algorithm>
#include <cmath>

#include "formats/numbers.h"

namespace mv {

ViewWindow ViewWindowFor(int px, int py, int mapWidth, int mapHeight) {
    ViewWindow w;
    w.firstColumn = px - 8;
    w.lastColumn = w.firstColumn + kViewColumns - 1;
    w.firstRow = py - 9;
    w.lastRow = w.firstRow + kViewRows - 1;
    // The four clamps in this order: a map smaller than the view ends with
    // the right (bottom) clamp, and then only the first column (row) is
    // brought back to 0.
    if (px - 8 < 0) {
        w.firstColumn = 0;
        w.lastColumn = kViewColumns - 1;
    }
    if (px + 8 >= mapWidth) {
        w.lastColumn = mapWidth;
        w.firstColumn = mapWidth - (kViewColumns - 1);
    }
    if (py - 9 < 0) {
        w.firstRow = 0;
        w.lastRow = kViewRows - 1;
    }
    if (py + 7 >= mapHeight) {
        w.lastRow = mapHeight;
        w.firstRow = mapHeight - (kViewRows - 1);
    }
    if (w.firstColumn < 0) w.firstColumn = 0;
    if (w.firstRow < 0) w.firstRow = 0;
    // A figure stands 48 pixels tall on its cell, its head in the cell
    // above: on the map's top row that cell lies above the view, so the
    // window takes in the empty row above the map while the player stands there.
    if (py == 0 && w.firstRow == 0) {
        w.firstRow = -1;
        w.lastRow = std::min(w.lastRow, w.firstRow + kViewRows - 1);
    }
    return w;
}

int WholePart(double value) {
    if (const auto cell = CellIndex(value)) return *cell;
    if (std::isnan(value)) return 0;
    return value > 0 ? kFarthestCell + 1 : -kFarthestCell - 1;  // beyond any cell, far from overflow
}

int CellOfTwips(double twips) { return WholePart(twips / kTwipsPerCell); }

}  // namespace mv
