#pragma once
// The map view's window onto the map: 18 columns by 17 rows of 24-pixel
// cells around the player, kept inside the map at its edges.

namespace mv {

inline constexpr int kCellPixels = 24;
inline constexpr int kTwipsPerCell = 360;
inline constexpr int kViewColumns = 18;
inline constexpr int kViewRows = 17;
inline constexpr int kViewPixelWidth = kViewColumns * kCellPixels;   // 432
inline constexpr int kViewPixelHeight = kViewRows * kCellPixels;     // 408

// The map cells a draw shows, both ends included, in map coordinates.
struct ViewWindow {
    int firstColumn = 0;
    int lastColumn = kViewColumns - 1;
    int firstRow = 0;
    int lastRow = kViewRows - 1;

    // Top-left pixel of map cell (x, y) in the view.
    int PixelX(int x) const { return (x - firstColumn) * kCellPixels; }
    int PixelY(int y) const { return (y - firstRow) * kCellPixels; }

    bool operator==(const ViewWindow&) const = default;
};

// The window for a player on cell (px, py) of a map whose last column and
// row are mapWidth and mapHeight. Away from the edges the player stands in
// view column 8 and view row 9; near an edge the window stops at it. On a
// map narrower or lower than the view the first column or row is 0 and the
// last one is the map's. While the player stands on the map's top row the
// window starts one row above the map, so the player's head is seen.
ViewWindow ViewWindowFor(int px, int py, int mapWidth, int mapHeight);

// The whole part of a number (rounded down), kept well inside the int range
// so that damaged data cannot overflow the pixel arithmetic; NaN gives 0.
int WholePart(double value);

// The cell of a sprite position in twips: the whole part of position / 360.
int CellOfTwips(double twips);

}  // namespace mv
