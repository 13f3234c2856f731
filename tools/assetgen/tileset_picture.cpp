/*
 * Paints the default tileset picture from code, one 24 x 24 tile at a time. Each painter draws
 * into a Cell; the base textures (grass, path, water, sand, dungeon floor, wood floor) are painted
 * first by many later tiles, which then draw over them. Painters that need a parameter (petal
 * colour, roof colour and part, swatch index, sack ground) return std::function closures, and the
 * rest are plain functions. DefaultTilesetPicture makes the 1200 x 1200 picture, places each
 * painter at its TileSpot from tileset_layout.h, builds the three terrain rows one Edge at a time
 * and fills the swatch rows.
 */
#include "tools/assetgen/tileset_picture.h"

#include <cmath>
#include <functional>

#include "tools/assetgen/pixel_art.h"
#include "tools/assetgen/tileset_layout.h"

namespace mv::assetgen {

namespace {

using Painter = std::function<void(Cell&)>;

// ---- base textures -------------------------------------------------------

void Grass(Cell& c) {
    // Grass is the first layer of every tree, rock, fence, flower and outdoor thing tile, so a
    // change here changes all of them.
    c.Grain(0, 0, 24, 24, Colour(84, 150, 62), 8, 11);
    // Each blade is two pixels: a dark one with a slightly lighter one just below it.
    for (int i = 0; i < 14; ++i) {  // blades
        int x = Noise(i, 1, 12, 24), y = Noise(i, 2, 12, 23);
        c.Set(x, y, Colour(60, 118, 44));
        c.Set(x, y + 1, Colour(70, 132, 50));
    }
    // Six single light pixels as highlights, drawn last so they sit on top of the blades.
    for (int i = 0; i < 6; ++i) c.Set(Noise(i, 3, 13, 24), Noise(i, 4, 13, 24), Colour(128, 186, 90));
}

// Dirt grain with seven small stones, each a two-pixel dark streak with one light pixel just above
// it.
void Path(Cell& c) {
    c.Grain(0, 0, 24, 24, Colour(182, 146, 96), 7, 21);
    for (int i = 0; i < 7; ++i) {
        int x = Noise(i, 1, 22, 23), y = Noise(i, 2, 22, 23);
        c.Rect(x, y, 2, 1, Colour(150, 118, 80));
        c.Set(x, y - 1, Colour(204, 172, 124));
    }
}

// Five ripples stacked five rows apart from row 2; each is a four-pixel light streak with a
// two-pixel dark one below it, shifted one pixel right.
void Water(Cell& c) {
    c.Grain(0, 0, 24, 24, Colour(52, 104, 196), 5, 31);
    for (int i = 0; i < 5; ++i) {
        int x = Noise(i, 1, 32, 20), y = 2 + 5 * i + Noise(i, 2, 32, 2);
        c.Rect(x, y, 4, 1, Colour(120, 170, 240));
        c.Rect(x + 1, y + 1, 2, 1, Colour(40, 84, 170));
    }
}

void Sand(Cell& c) {
    c.Grain(0, 0, 24, 24, Colour(222, 202, 144), 7, 41);
    for (int i = 0; i < 8; ++i) c.Set(Noise(i, 1, 42, 24), Noise(i, 2, 42, 24), Colour(190, 168, 110));
}

// Flagstones in two courses: mortar rows at 11 and 23, the upper course split at column 11 and the
// lower at 4 and 18, so the joints stagger.
void DungeonFloor(Cell& c) {
    c.Grain(0, 0, 24, 24, Colour(92, 88, 84), 6, 51);
    QRgb joint = Colour(62, 58, 56);
    c.Rect(0, 11, 24, 1, joint);
    c.Rect(0, 23, 24, 1, joint);
    c.Rect(11, 0, 1, 11, joint);
    c.Rect(4, 12, 1, 11, joint);
    c.Rect(18, 12, 1, 11, joint);
}

// ---- terrains over grass -----------------------------------------------

// How far the grass reaches into the tile from one side at position t along
// that side: about five pixels, with a slight wobble.
int Reach(int t, int seed) { return 4 + Noise(t / 3, seed, 61, 3); }

// Decides, pixel by pixel, whether grass shows on a terrain tile of the given Edge. Each side has
// its own reach, with its own seed, so the four borders wobble independently. Outer corners (NW
// and the others) take the union of two sides, so grass covers both. Inner corners take the
// intersection, so grass fills only the corner square. Reach changes every three pixels along a
// side: x = 0, 1 and 2 share t / 3 = 0. The neighbour checks in TerrainTile pass -1 and 24, where
// the same formulas still apply.
bool GrassAt(Edge e, int x, int y) {
    bool n = y < Reach(x, 1), s = 23 - y < Reach(x, 2), w = x < Reach(y, 3), east = 23 - x < Reach(y, 4);
    switch (e) {
    case Edge::Centre:
    case Edge::Centre2: return false;
    case Edge::N: return n;
    case Edge::S: return s;
    case Edge::W: return w;
    case Edge::E: return east;
    case Edge::NW: return n || w;
    case Edge::NE: return n || east;
    case Edge::SW: return s || w;
    case Edge::SE: return s || east;
    case Edge::InNW: return n && w;
    case Edge::InNE: return n && east;
    case Edge::InSW: return s && w;
    case Edge::InSE: return s && east;
    }
    return false;
}

// The Centre2 tile gets no grass at all, only the alternate centre. Every other Edge paints the
// terrain centre, then paints a whole grass tile into a scratch picture. It copies the grass
// pixels wherever GrassAt says so, and draws the rim on terrain pixels that touch grass.
Painter TerrainTile(Painter centre, Edge edge, QRgb rim, Painter centre2) {
    return [=](Cell& c) {
        if (edge == Edge::Centre2) {
            centre2(c);
            return;
        }
        centre(c);
        QImage grass = NewPicture(24, 24);
        Cell g(grass, 0, 0, 24, 24);
        Grass(g);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                if (GrassAt(edge, x, y)) {
                    c.Set(x, y, g.Get(x, y));
                } else if (GrassAt(edge, x - 1, y) || GrassAt(edge, x + 1, y) || GrassAt(edge, x, y - 1) ||
                           GrassAt(edge, x, y + 1)) {
                    // A terrain pixel is rimmed when any of its four direct neighbours is grass,
                    // so the rim is a one-pixel line just inside the terrain. For an N tile whose
                    // reach is 5 at some x, rows 0 to 4 are grass and row 5 gets the rim colour.
                    c.Set(x, y, rim);  // the line where the two meet
                }
            }
    };
}

// ---- row 0: grass ----------------------------------------------------------

Painter Flowers(QRgb petal) {
    // Six 2 x 2 flowers over grass: three pixels in the petal colour and a yellow bottom-right
    // centre. The 2 added to each position keeps them clear of the top and left edges.
    return [petal](Cell& c) {
        Grass(c);
        for (int i = 0; i < 6; ++i) {
            int x = 2 + Noise(i, 1, 71, 20), y = 2 + Noise(i, 2, 71, 20);
            c.Set(x, y, petal);
            c.Set(x + 1, y, petal);
            c.Set(x, y + 1, petal);
            c.Set(x + 1, y + 1, Colour(250, 240, 120));
        }
    };
}

// Each tuft is three strokes fanning out from one base: leaning left, straight up one pixel to the
// right, and leaning right.
void GrassTufts(Cell& c) {
    Grass(c);
    for (int i = 0; i < 4; ++i) {
        int x = 3 + Noise(i, 1, 81, 17), y = 5 + Noise(i, 2, 81, 15);
        c.Line(x, y, x - 1, y - 3, Colour(50, 110, 40));
        c.Line(x + 1, y, x + 1, y - 4, Colour(60, 124, 46));
        c.Line(x + 2, y, x + 3, y - 3, Colour(50, 110, 40));
    }
}

void GrassDark(Cell& c) { c.Grain(0, 0, 24, 24, Colour(58, 116, 48), 7, 91); }

// On dark grass, every third column from 1 carries three stalks, based at rows 7, 15 and 23. Each
// rises h / 2 pixels, and the middle one leans one pixel right (row % 2). The height h is drawn
// per column from Noise.
void TallGrass(Cell& c) {
    GrassDark(c);
    for (int x = 1; x < 24; x += 3) {
        int h = 6 + Noise(x, 0, 92, 6);
        for (int row = 0; row < 3; ++row) c.Line(x, 8 * row + 7, x + (row % 2), 8 * row + 7 - h / 2, Colour(96, 164, 70));
    }
}

void Clover(Cell& c) {
    Grass(c);
    for (int i = 0; i < 5; ++i) {
        int x = 2 + Noise(i, 1, 93, 19), y = 2 + Noise(i, 2, 93, 19);
        c.Rect(x, y, 3, 3, Colour(52, 134, 60));
        c.Set(x + 1, y + 1, Colour(200, 230, 200));
    }
}

// ---- row 4: walls ----------------------------------------------------------

void Blocks(Cell& c, QRgb stone, QRgb joint, int blockW, int blockH, int seed) {
    // Masonry in courses blockH rows tall. Each course has a mortar row at its bottom, vertical
    // joints every blockW, and a top row lightened by Shade. Odd courses are shifted half a block.
    // For StoneWall (12 x 8), the courses start at y = 0, 8 and 16. Joints fall at x = 0 and 12 on
    // even courses and at 6 and 18 on the odd one.
    c.Grain(0, 0, 24, 24, stone, 9, seed);
    for (int y = 0; y < 24; y += blockH) {
        c.Rect(0, y + blockH - 1, 24, 1, joint);
        int offset = (y / blockH) % 2 ? blockW / 2 : 0;
        for (int x = offset; x < 24; x += blockW) c.Rect(x, y, 1, blockH - 1, joint);
        c.Rect(0, y, 24, 1, Shade(stone, 22));
    }
}

// The three masonry walls differ only in colours, block size and grain seed; StoneFloor below
// reuses Blocks with 12 x 12 slabs.
void StoneWall(Cell& c) { Blocks(c, Colour(150, 150, 156), Colour(90, 90, 96), 12, 8, 101); }
void BrickWall(Cell& c) { Blocks(c, Colour(168, 74, 56), Colour(200, 190, 170), 8, 6, 102); }
void DungeonWall(Cell& c) { Blocks(c, Colour(86, 80, 98), Colour(44, 40, 52), 12, 8, 103); }

// Upright planks with a dark seam every six pixels and a two-row dark band at the top; WoodDoor
// and OpenDoor draw their frames from row 3 so this band stays visible above them.
void WoodWall(Cell& c) {
    c.Grain(0, 0, 24, 24, Colour(164, 118, 70), 6, 104);
    for (int x = 5; x < 24; x += 6) c.Rect(x, 0, 1, 24, Colour(112, 78, 44));
    c.Rect(0, 0, 24, 2, Colour(100, 70, 40));
}

// Paints only the frame, panes and sill, with no background, so it is always drawn over a wall
// painter (see kWoodWindow and kStoneWindow).
void Window(Cell& c) {
    c.Rect(6, 5, 12, 12, Colour(90, 60, 36));
    c.Rect(7, 6, 10, 10, Colour(150, 200, 240));
    c.Rect(7, 6, 4, 4, Colour(220, 240, 255));
    c.Rect(11, 6, 2, 10, Colour(90, 60, 36));
    c.Rect(7, 10, 10, 1, Colour(90, 60, 36));
    c.Rect(5, 17, 14, 2, Colour(120, 84, 50));
}

// A dungeon wall with a wooden bracket, an orange flame above it and a bright core in the flame.
void DungeonTorch(Cell& c) {
    DungeonWall(c);
    c.Rect(11, 11, 2, 8, Colour(110, 70, 36));
    c.Ellipse(11, 8, 2, 3, Colour(250, 150, 30));
    c.Rect(11, 7, 1, 3, Colour(255, 240, 140));
}

void WallTop(Cell& c) {
    c.Grain(0, 0, 24, 24, Colour(58, 52, 66), 4, 105);
    c.Rect(0, 22, 24, 2, Colour(100, 94, 110));
}

// The top six rows become a grass-green band with two lighter merlons at columns 2 to 9 and 14 to
// 21, leaving green gaps between and beside them; the stone wall shows below row 6.
void Battlement(Cell& c) {
    StoneWall(c);
    c.Rect(0, 0, 24, 6, kTransparent);
    c.Rect(0, 0, 24, 6, Colour(84, 150, 62));
    c.Rect(2, 0, 8, 6, Colour(170, 170, 176));
    c.Rect(14, 0, 8, 6, Colour(170, 170, 176));
}

// ---- row 5: floors ---------------------------------------------------------

void WoodFloor(Cell& c) {
    // Boards six rows tall with seams at rows 5, 11, 17 and 23. Each board gets one butt joint at
    // x = (y * 7) % 24: x = 0, 18, 12 and 6 for the boards starting at rows 0, 6, 12 and 18.
    c.Grain(0, 0, 24, 24, Colour(176, 126, 76), 6, 111);
    for (int y = 5; y < 24; y += 6) c.Rect(0, y, 24, 1, Colour(120, 84, 50));
    for (int y = 0; y < 24; y += 6) c.Rect((y * 7) % 24, y, 1, 5, Colour(130, 92, 56));
}

void StoneFloor(Cell& c) { Blocks(c, Colour(176, 172, 160), Colour(130, 126, 116), 12, 12, 112); }

// Four 12 x 12 squares; (x / 12 + y / 12) is odd, and so dark, in the top-right and bottom-left
// squares.
void CheckerFloor(Cell& c) {
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            c.Set(x, y, ((x / 12) + (y / 12)) % 2 ? Colour(60, 60, 70) : Colour(226, 222, 210));
}

void Carpet(Cell& c) {
    c.Grain(0, 0, 24, 24, Colour(160, 36, 44), 5, 113);
    c.Rect(0, 2, 24, 1, Colour(230, 190, 70));
    c.Rect(0, 21, 24, 1, Colour(230, 190, 70));
}

// A blue-gold-blue bordered rug on wood floor, inset two pixels so the boards show around it.
void Rug(Cell& c) {
    WoodFloor(c);
    c.Rect(2, 2, 20, 20, Colour(40, 80, 150));
    c.Rect(4, 4, 16, 16, Colour(200, 160, 60));
    c.Rect(6, 6, 12, 12, Colour(40, 80, 150));
}

// Three dark crack lines drawn on top of the flagstones, all meeting at (9, 9).
void CrackedFloor(Cell& c) {
    DungeonFloor(c);
    c.Line(3, 2, 9, 9, Colour(40, 36, 34));
    c.Line(9, 9, 7, 16, Colour(40, 36, 34));
    c.Line(9, 9, 17, 12, Colour(40, 36, 34));
}

// Six steps, each four rows tall with a lighter one-row nosing and 2-pixel rails at both sides.
// Going down, the shades are 150, 130, ..., 50, darkening toward the bottom; going up they run 50
// to 150. The darkest channel value, 50 - 12 = 38, stays in range.
void Stairs(Cell& c, bool down) {
    for (int i = 0; i < 6; ++i) {
        int shade = down ? 150 - 20 * i : 50 + 20 * i;
        c.Rect(0, 4 * i, 24, 4, Colour(shade, shade - 6, shade - 12));
        c.Rect(0, 4 * i, 24, 1, Colour(shade + 30, shade + 24, shade + 18));
    }
    c.Rect(0, 0, 2, 24, Colour(70, 66, 64));
    c.Rect(22, 0, 2, 24, Colour(70, 66, 64));
}

// ---- row 6: doors ----------------------------------------------------------

void WoodDoor(Cell& c) {
    WoodWall(c);
    c.Rect(5, 3, 14, 21, Colour(110, 66, 32));
    c.Rect(6, 4, 12, 20, Colour(140, 88, 44));
    for (int x = 9; x < 18; x += 4) c.Rect(x, 4, 1, 20, Colour(110, 66, 32));
    c.Rect(15, 14, 2, 2, Colour(230, 200, 80));
}

void OpenDoor(Cell& c) {
    WoodWall(c);
    c.Rect(5, 3, 14, 21, Colour(110, 66, 32));
    c.Rect(6, 4, 12, 20, Colour(26, 20, 18));
}

// The ellipse makes the rounded top and the rectangle runs from row 10 to the bottom, so the dark
// opening is closed above and open below.
void StoneArch(Cell& c) {
    StoneWall(c);
    c.Ellipse(12, 10, 7, 7, Colour(30, 26, 24));
    c.Rect(5, 10, 15, 14, Colour(30, 26, 24));
}

void IronGate(Cell& c) {
    DungeonFloor(c);
    for (int x = 2; x < 24; x += 4) c.Rect(x, 0, 2, 24, Colour(70, 72, 80));
    c.Rect(0, 4, 24, 2, Colour(90, 92, 100));
    c.Rect(0, 18, 24, 2, Colour(90, 92, 100));
}

void DungeonDoor(Cell& c) {
    DungeonWall(c);
    c.Rect(5, 4, 14, 20, Colour(70, 44, 24));
    c.Rect(5, 8, 14, 2, Colour(60, 60, 66));
    c.Rect(5, 18, 14, 2, Colour(60, 60, 66));
}

// Grey rock grain with a dark opening: an ellipse top and a rectangle that reaches the bottom
// edge.
void CaveMouth(Cell& c) {
    c.Grain(0, 0, 24, 24, Colour(120, 110, 100), 10, 121);
    c.Ellipse(12, 16, 9, 10, Colour(20, 16, 14));
    c.Rect(3, 16, 19, 8, Colour(20, 16, 14));
}

// ---- row 7: trees ----------------------------------------------------------

void Trunk(Cell& c) {
    c.Rect(10, 15, 4, 8, Colour(110, 72, 40));
    c.Rect(10, 15, 1, 8, Colour(140, 96, 56));
}

// A darker outline ellipse one row lower, the leaf ellipse over it and ten highlight pixels; the
// seed picks where the highlights fall.
void Crown(Cell& c, QRgb leaf, int seed) {
    c.Ellipse(12, 9, 10, 8, Shade(leaf, -40));
    c.Ellipse(12, 8, 9, 7, leaf);
    for (int i = 0; i < 10; ++i) c.Set(4 + Noise(i, 1, seed, 16), 2 + Noise(i, 2, seed, 12), Shade(leaf, 35));
}

void Oak(Cell& c) {
    Grass(c);
    Trunk(c);
    Crown(c, Colour(50, 120, 44), 131);
}

// An oak with six 2 x 2 red apples scattered over the crown.
void AppleTree(Cell& c) {
    Oak(c);
    for (int i = 0; i < 6; ++i) c.Rect(5 + Noise(i, 1, 132, 14), 3 + Noise(i, 2, 132, 10), 2, 2, Colour(210, 40, 40));
}

// Rows 1 to 19 of foliage, each 2 * half wide with half = 1 + y % 7 + y / 4. Width grows through
// each seven-row tier and drops at the next, giving three stacked tiers that widen downward. Each
// tier's last row (y % 7 == 6) is darker. For example, y = 6 gives half 8 (16 wide) and y = 7
// gives half 2 (4 wide).
void Pine(Cell& c) {
    Grass(c);
    c.Rect(11, 19, 3, 4, Colour(110, 72, 40));
    for (int y = 1; y < 20; ++y) {
        int half = 1 + (y % 7) + y / 4;
        c.Rect(12 - half, y, 2 * half, 1, y % 7 == 6 ? Colour(24, 80, 40) : Colour(34, 104, 52));
    }
}

// A bare trunk from row 6 down with two branches off it and a twig off the right branch.
void DeadTree(Cell& c) {
    Grass(c);
    QRgb bark = Colour(100, 84, 70);
    c.Rect(11, 6, 3, 17, bark);
    c.Line(12, 10, 5, 3, bark);
    c.Line(12, 12, 19, 5, bark);
    c.Line(16, 8, 18, 2, bark);
}

void Bush(Cell& c) {
    Grass(c);
    c.Ellipse(12, 14, 9, 7, Colour(40, 100, 40));
    c.Ellipse(11, 13, 7, 5, Colour(60, 132, 52));
    c.Set(9, 11, Colour(110, 180, 90));
}

void Stump(Cell& c) {
    Grass(c);
    c.Ellipse(12, 16, 6, 4, Colour(110, 72, 40));
    c.Ellipse(12, 13, 6, 3, Colour(200, 160, 110));
    c.Ellipse(12, 13, 3, 1, Colour(160, 120, 80));
}

// ---- row 8: rocks ----------------------------------------------------------

void Rock(Cell& c, int cx, int cy, int rx, int ry, QRgb stone) {
    // A shadow ellipse, the stone one pixel up-left and one smaller, and a highlight in the
    // upper-left third. Boulder, Pebbles, DungeonRock and Rubble all use this.
    c.Ellipse(cx, cy, rx, ry, Shade(stone, -40));
    c.Ellipse(cx - 1, cy - 1, rx - 1, ry - 1, stone);
    c.Ellipse(cx - rx / 3, cy - ry / 3, rx / 3, ry / 3, Shade(stone, 35));
}

void Boulder(Cell& c) {
    Grass(c);
    Rock(c, 12, 13, 9, 8, Colour(140, 136, 130));
}

void Pebbles(Cell& c) {
    Grass(c);
    for (int i = 0; i < 5; ++i) Rock(c, 4 + Noise(i, 1, 141, 16), 4 + Noise(i, 2, 141, 16), 2, 2, Colour(160, 156, 150));
}

void DungeonRock(Cell& c) {
    DungeonFloor(c);
    Rock(c, 12, 13, 9, 8, Colour(110, 104, 120));
}

// Earth-coloured rock with slanted cracks every five columns and a three-row grass-green lip along
// the top.
void Cliff(Cell& c) {
    c.Grain(0, 0, 24, 24, Colour(132, 112, 90), 10, 142);
    for (int x = 2; x < 24; x += 5) c.Line(x, 0, x + 2, 23, Colour(100, 82, 64));
    c.Rect(0, 0, 24, 3, Colour(84, 150, 62));
}

// A triangle over rows 2 to 22 with half = (y - 2) / 2 + 1. The left half is light and the right
// half dark, so the peak looks lit from the left; at y = 22, half = 11 and the base spans columns
// 1 to 22. A white cap covers the top.
void Mountain(Cell& c) {
    Grass(c);
    for (int y = 2; y < 23; ++y) {
        int half = (y - 2) / 2 + 1;
        c.Rect(12 - half, y, half, 1, Colour(150, 140, 130));
        c.Rect(12, y, half, 1, Colour(110, 100, 94));
    }
    c.Rect(10, 3, 4, 3, Colour(240, 240, 250));
}

void Rubble(Cell& c) {
    DungeonFloor(c);
    for (int i = 0; i < 6; ++i) Rock(c, 4 + Noise(i, 1, 143, 16), 4 + Noise(i, 2, 143, 16), 2, 2, Colour(120, 116, 110));
}

// ---- row 9: things ---------------------------------------------------------

void FenceH(Cell& c) {
    // Two horizontal rails with two darker posts, over grass.
    Grass(c);
    QRgb wood = Colour(170, 126, 74);
    c.Rect(0, 9, 24, 2, wood);
    c.Rect(0, 15, 24, 2, wood);
    c.Rect(3, 6, 3, 14, Shade(wood, -20));
    c.Rect(17, 6, 3, 14, Shade(wood, -20));
}

void FenceV(Cell& c) {
    Grass(c);
    QRgb wood = Colour(170, 126, 74);
    c.Rect(10, 0, 3, 24, wood);
    c.Rect(9, 3, 5, 3, Shade(wood, -20));
    c.Rect(9, 15, 5, 3, Shade(wood, -20));
}

// A stone ring around blue water, with two posts and a red crossbar above it.
void Well(Cell& c) {
    Grass(c);
    c.Ellipse(12, 14, 9, 8, Colour(150, 150, 156));
    c.Ellipse(12, 14, 6, 5, Colour(40, 70, 140));
    c.Rect(3, 2, 2, 12, Colour(110, 72, 40));
    c.Rect(19, 2, 2, 12, Colour(110, 72, 40));
    c.Rect(3, 2, 18, 2, Colour(140, 60, 40));
}

void Signpost(Cell& c) {
    Grass(c);
    c.Rect(11, 10, 3, 13, Colour(110, 72, 40));
    c.Rect(3, 3, 18, 9, Colour(170, 126, 74));
    c.Rect(5, 6, 14, 1, Colour(90, 60, 36));
    c.Rect(5, 8, 10, 1, Colour(90, 60, 36));
}

void Barrel(Cell& c) {
    WoodFloor(c);
    c.Ellipse(12, 12, 8, 10, Colour(130, 86, 44));
    c.Rect(4, 6, 17, 2, Colour(90, 90, 96));
    c.Rect(4, 16, 17, 2, Colour(90, 90, 96));
    c.Ellipse(12, 4, 6, 2, Colour(160, 110, 60));
}

void Crate(Cell& c) {
    WoodFloor(c);
    c.Rect(3, 3, 18, 18, Colour(180, 136, 80));
    c.Rect(3, 3, 18, 2, Colour(130, 92, 50));
    c.Rect(3, 19, 18, 2, Colour(130, 92, 50));
    c.Line(4, 5, 19, 18, Colour(130, 92, 50));
}

// A chest on dungeon floor: a body, a lighter lid band, a gold seam and a lock plate.
void Chest(Cell& c) {
    DungeonFloor(c);
    c.Rect(3, 7, 18, 13, Colour(140, 84, 36));
    c.Rect(3, 7, 18, 4, Colour(170, 104, 46));
    c.Rect(3, 11, 18, 1, Colour(220, 180, 60));
    c.Rect(11, 10, 3, 4, Colour(240, 210, 80));
}

void Table(Cell& c) {
    WoodFloor(c);
    c.Rect(2, 5, 20, 12, Colour(140, 92, 50));
    c.Rect(2, 5, 20, 2, Colour(170, 118, 66));
    c.Rect(3, 17, 2, 5, Colour(110, 70, 36));
    c.Rect(19, 17, 2, 5, Colour(110, 70, 36));
    c.Ellipse(8, 9, 2, 1, Colour(230, 230, 230));
}

void Bed(Cell& c) {
    WoodFloor(c);
    c.Rect(3, 1, 18, 22, Colour(120, 80, 44));
    c.Rect(4, 2, 16, 5, Colour(240, 240, 235));
    c.Rect(4, 8, 16, 14, Colour(60, 100, 170));
    c.Rect(4, 8, 16, 1, Colour(220, 220, 220));
}

// Three shelves of ten spines, each two pixels wide. Each spine's red, green and blue come from
// Noise keyed on its column and shelf, with a separate seed per channel (151, 152, 153), so
// neighbouring books differ in colour.
void Bookshelf(Cell& c) {
    c.Rect(0, 0, 24, 24, Colour(110, 70, 36));
    for (int shelf = 0; shelf < 3; ++shelf)
        for (int x = 2; x < 22; x += 2)
            c.Rect(x, 2 + 7 * shelf, 2, 5, Colour(80 + Noise(x, shelf, 151, 150), 40 + Noise(x, shelf, 152, 80),
                                                  40 + Noise(x, shelf, 153, 120)));
}

void Counter(Cell& c) {
    WoodFloor(c);
    c.Rect(0, 6, 24, 14, Colour(130, 84, 44));
    c.Rect(0, 6, 24, 3, Colour(186, 140, 86));
}

void Pot(Cell& c) {
    WoodFloor(c);
    c.Ellipse(12, 14, 7, 7, Colour(170, 90, 50));
    c.Rect(9, 4, 7, 4, Colour(150, 76, 40));
    c.Ellipse(10, 12, 2, 2, Colour(210, 140, 90));
}

void Haystack(Cell& c) {
    Grass(c);
    c.Ellipse(12, 13, 10, 9, Colour(200, 170, 70));
    for (int i = 0; i < 10; ++i) {
        int x = 4 + Noise(i, 1, 154, 16), y = 6 + Noise(i, 2, 154, 12);
        c.Line(x, y, x + 2, y - 1, Colour(240, 210, 110));
    }
}

// Tilled soil with rows of plants every six rows and every four columns; each plant is a green 2 x
// 3 block with a yellow tip one pixel above it.
void Crops(Cell& c) {
    c.Grain(0, 0, 24, 24, Colour(120, 84, 50), 6, 155);
    for (int y = 2; y < 24; y += 6)
        for (int x = 2; x < 24; x += 4) {
            c.Rect(x, y, 2, 3, Colour(80, 160, 50));
            c.Set(x, y - 1, Colour(220, 200, 80));
        }
}

// A tied sack of goods, drawn over the given ground.
Painter Sack(Painter ground) {
    // The ground is painted first, so the same sack drawing serves kSack on grass and kSackOnFloor
    // on dungeon floor.
    return [ground](Cell& c) {
        ground(c);
        const QRgb cloth = Colour(196, 170, 120), shadow = Colour(150, 124, 82);
        c.Ellipse(12, 21, 9, 2, Shade(shadow, -50));  // its shadow on the ground
        c.Ellipse(12, 15, 8, 7, cloth);
        c.Ellipse(14, 17, 5, 4, shadow);
        c.Ellipse(11, 14, 5, 4, cloth);
        c.Rect(10, 5, 5, 4, cloth);                 // the neck
        c.Rect(9, 8, 7, 1, Colour(120, 60, 40));    // the cord
        c.Rect(11, 10, 3, 1, Colour(230, 210, 160));  // a highlight
    };
}

void Gravestone(Cell& c) {
    Grass(c);
    c.Ellipse(12, 8, 6, 5, Colour(160, 160, 166));
    c.Rect(6, 8, 13, 12, Colour(160, 160, 166));
    c.Rect(11, 6, 2, 9, Colour(110, 110, 116));
    c.Rect(8, 9, 8, 2, Colour(110, 110, 116));
}

// ---- row 10: bridges ---------------------------------------------------------

void Bridge(Cell& c, bool horizontal) {
    // Water is painted first so it shows between the planks. Planks are three pixels wide at
    // four-pixel steps across the crossing direction. Then two rails run along the long edges:
    // rows 2 to 3 and 20 to 21 for a horizontal bridge, columns 2 to 3 and 20 to 21 for a vertical
    // one.
    Water(c);
    QRgb plank = Colour(170, 124, 72);
    for (int i = 0; i < 24; i += 4) {
        if (horizontal) {
            c.Rect(i, 3, 3, 18, plank);
        } else {
            c.Rect(3, i, 18, 3, plank);
        }
    }
    if (horizontal) {
        c.Rect(0, 2, 24, 2, Colour(120, 80, 44));
        c.Rect(0, 20, 24, 2, Colour(120, 80, 44));
    } else {
        c.Rect(2, 0, 2, 24, Colour(120, 80, 44));
        c.Rect(20, 0, 2, 24, Colour(120, 80, 44));
    }
}

// ---- row 11: roofs -----------------------------------------------------------

Painter Roof(QRgb tile, int part) {  // part 0 ridge, 1 slope, 2 eave
    // Shingle courses six rows tall, each with a dark bottom line and vertical joints every six
    // pixels, staggered by three on alternate courses. Part 0 adds a dark ridge band over rows 0
    // to 3 with a lighter line at row 1. Part 2 darkens rows 20 to 23 as the eave. Each part gets
    // its own grain seed, 161 + part.
    return [tile, part](Cell& c) {
        c.Grain(0, 0, 24, 24, tile, 6, 161 + part);
        for (int y = 5; y < 24; y += 6) {
            c.Rect(0, y, 24, 1, Shade(tile, -45));
            for (int x = (y / 6) % 2 ? 3 : 0; x < 24; x += 6) c.Rect(x, y - 5, 1, 5, Shade(tile, -30));
        }
        if (part == 0) {
            c.Rect(0, 0, 24, 4, Shade(tile, -60));
            c.Rect(0, 1, 24, 1, Shade(tile, -20));
        }
        if (part == 2) c.Rect(0, 20, 24, 4, Shade(tile, -70));
    };
}

// A red roof slope with a grey chimney stack and a light cap at its top.
void Chimney(Cell& c) {
    Roof(Colour(180, 60, 50), 1)(c);
    c.Rect(7, 2, 10, 16, Colour(150, 150, 156));
    c.Rect(7, 2, 10, 3, Colour(110, 110, 116));
    c.Rect(9, 0, 6, 2, Colour(200, 200, 210));
}

Painter Swatch(int index) {
    // A spread of hues in rows of lightness, with a faint grain so the tiles
    // still read as surfaces.
    return [index](Cell& c) {
        // Index 0 to 399. The column (index % 50) sets hue in 7.2-degree steps, truncated by the
        // integer maths. The row sets value as 60 + 25 * row, up to 235 for row 7, so std::min
        // never clamps here. Saturation alternates: 220 on even rows, 140 on odd ones. For
        // example, index 57 gives hue 7 * 360 / 50 = 50, row 1, value 85 and saturation 140.
        int hue = (index % 50) * 360 / 50;
        int row = index / 50;
        int value = 60 + row * 25;
        QColor col = QColor::fromHsv(hue, row % 2 ? 140 : 220, std::min(value, 255));
        c.Grain(0, 0, 24, 24, col.rgb(), 3, 170 + index);
    };
}

}  // namespace

// 1200 pixels is 50 tiles of 24. The at helper paints each tile at pixel origin (24 * col, 24 *
// row), the same origin TileSpot::Cell writes into map files. Spots no painter is placed at are
// left as NewPicture made them.
QImage DefaultTilesetPicture() {
    QImage set = NewPicture(1200, 1200);
    auto at = [&set](TileSpot spot, const Painter& paint) {
        Cell c(set, 24 * spot.col, 24 * spot.row, 24, 24);
        paint(c);
    };
    using namespace tiles;
    at(kGrass, Grass);
    at(kGrassTufts, GrassTufts);
    at(kGrassDark, GrassDark);
    at(kFlowersRed, Flowers(Colour(220, 50, 60)));
    at(kFlowersYellow, Flowers(Colour(250, 220, 60)));
    at(kFlowersBlue, Flowers(Colour(90, 120, 240)));
    at(kTallGrass, TallGrass);
    at(kClover, Clover);

    // Builds the second centre of each terrain row: the centre texture with four 2 x 2 stones in
    // that row's stone colour.
    auto pebbled = [](Painter base, QRgb stone) {
        return Painter([base, stone](Cell& c) {
            base(c);
            for (int i = 0; i < 4; ++i) c.Rect(3 + Noise(i, 1, 181, 17), 3 + Noise(i, 2, 181, 17), 2, 2, stone);
        });
    };
    struct TerrainRow {
        int row;
        Painter centre;
        QRgb rim;
        QRgb stone;
    };
    // For each terrain row, every Edge from 0 to kEdgeCount - 1 is painted in enum order, so the
    // column equals the Edge value, as tiles::Terrain expects. kEdgeCount must match the 14 Edge
    // values, or columns go unpainted.
    for (const TerrainRow& t : {TerrainRow{kPathRow, Path, Colour(140, 110, 70), Colour(130, 126, 120)},
                                TerrainRow{kWaterRow, Water, Colour(200, 220, 240), Colour(30, 80, 160)},
                                TerrainRow{kSandRow, Sand, Colour(190, 170, 110), Colour(240, 240, 230)}})
        for (int e = 0; e < kEdgeCount; ++e)
            at(Terrain(t.row, static_cast<Edge>(e)),
               TerrainTile(t.centre, static_cast<Edge>(e), t.rim, pebbled(t.centre, t.stone)));

    at(kStoneWall, StoneWall);
    at(kBrickWall, BrickWall);
    at(kWoodWall, WoodWall);
    at(kWoodWindow, [](Cell& c) { WoodWall(c); Window(c); });
    at(kStoneWindow, [](Cell& c) { StoneWall(c); Window(c); });
    at(kDungeonWall, DungeonWall);
    at(kDungeonTorch, DungeonTorch);
    at(kWallTop, WallTop);
    at(kBattlement, Battlement);

    at(kWoodFloor, WoodFloor);
    at(kStoneFloor, StoneFloor);
    at(kCheckerFloor, CheckerFloor);
    at(kCarpet, Carpet);
    at(kDungeonFloor, DungeonFloor);
    at(kCrackedFloor, CrackedFloor);
    at(kStairsDown, [](Cell& c) { Stairs(c, true); });
    at(kStairsUp, [](Cell& c) { Stairs(c, false); });
    at(kRug, Rug);

    at(kWoodDoor, WoodDoor);
    at(kOpenDoor, OpenDoor);
    at(kStoneArch, StoneArch);
    at(kIronGate, IronGate);
    at(kDungeonDoor, DungeonDoor);
    at(kCaveMouth, CaveMouth);

    at(kOak, Oak);
    at(kPine, Pine);
    at(kDeadTree, DeadTree);
    at(kBush, Bush);
    at(kStump, Stump);
    at(kAppleTree, AppleTree);

    at(kBoulder, Boulder);
    at(kPebbles, Pebbles);
    at(kDungeonRock, DungeonRock);
    at(kCliff, Cliff);
    at(kMountain, Mountain);
    at(kRubble, Rubble);

    at(kFenceH, FenceH);
    at(kFenceV, FenceV);
    at(kWell, Well);
    at(kSignpost, Signpost);
    at(kBarrel, Barrel);
    at(kCrate, Crate);
    at(kChest, Chest);
    at(kTable, Table);
    at(kBed, Bed);
    at(kBookshelf, Bookshelf);
    at(kCounter, Counter);
    at(kPot, Pot);
    at(kHaystack, Haystack);
    at(kCrops, Crops);
    at(kGravestone, Gravestone);
    at(kSack, Sack(Grass));
    at(kSackOnFloor, Sack(DungeonFloor));

    at(kBridgeH, [](Cell& c) { Bridge(c, true); });
    at(kBridgeV, [](Cell& c) { Bridge(c, false); });

    const QRgb red = Colour(180, 60, 50), blue = Colour(60, 90, 160), thatch = Colour(196, 164, 90);
    at(kRedRidge, Roof(red, 0));
    at(kRedRoof, Roof(red, 1));
    at(kRedEave, Roof(red, 2));
    at(kBlueRidge, Roof(blue, 0));
    at(kBlueRoof, Roof(blue, 1));
    at(kBlueEave, Roof(blue, 2));
    at(kThatchRidge, Roof(thatch, 0));
    at(kThatchRoof, Roof(thatch, 1));
    at(kThatchEave, Roof(thatch, 2));
    at(kChimney, Chimney);

    // 50 * kSwatchRows = 400 swatches: column i % 50 and row kSwatchFirstRow + i / 50, which fills
    // rows 20 to 27.
    for (int i = 0; i < 50 * kSwatchRows; ++i) at({i % 50, kSwatchFirstRow + i / 50}, Swatch(i));
    return set;
}

}  // namespace mv::assetgen
