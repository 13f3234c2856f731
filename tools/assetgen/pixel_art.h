#pragma once
// Small drawing helpers for the generated pictures: exact pixels, no
// smoothing, so colours stay exact (pure black means transparent in every
// sprite) and the same code always gives the same bytes.
#include <QImage>
#include <cstdint>

namespace mv::assetgen {

// The transparent colour of every sprite, and the near-black that outlines use
// instead, so that outlines stay visible.
inline constexpr QRgb kTransparent = 0xFF000000u;
inline constexpr QRgb kOutline = 0xFF1C1418u;

QRgb Colour(int r, int g, int b);
// Lighter (delta > 0) or darker; never turns into pure black.
QRgb Shade(QRgb c, int delta);
// percent of b mixed into a.
QRgb Mix(QRgb a, QRgb b, int percent);
bool IsTransparent(QRgb c);

// A deterministic hash of three numbers: the only source of "randomness".
uint32_t Hash(uint32_t a, uint32_t b, uint32_t c);
// A number in 0 .. range-1 for the point (x, y) under a seed.
int Noise(int x, int y, int seed, int range);

// A 24-bit picture of the given size, all pure black.
QImage NewPicture(int width, int height);

// A rectangle of an image drawn in its own coordinates. Everything is clipped
// to the rectangle, so a tile or a frame never spills into its neighbour.
// A mirrored cell flips x, which turns a left-facing drawing into a
// right-facing one.
class Cell {
public:
    Cell(QImage& image, int x, int y, int width, int height, bool mirrored = false);

    int width() const { return w_; }
    int height() const { return h_; }

    QRgb Get(int x, int y) const;
    void Set(int x, int y, QRgb c);
    void Fill(QRgb c);
    void Rect(int x, int y, int w, int h, QRgb c);
    void Ellipse(int cx, int cy, int rx, int ry, QRgb c);
    void Line(int x0, int y0, int x1, int y1, QRgb c);
    // Every pixel of the rectangle gets base shaded by up to +-amplitude.
    void Grain(int x, int y, int w, int h, QRgb base, int amplitude, int seed);
    // Transparent pixels beside (4-neighbourhood) a drawn pixel get c.
    void Outline(QRgb c = kOutline);
    // Copies the drawn pixels of another cell of the same size over this one.
    void Overlay(const Cell& top);

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    int Px(int x) const { return mirrored_ ? ox_ + w_ - 1 - x : ox_ + x; }

    QImage* image_;
    int ox_, oy_, w_, h_;
    bool mirrored_;
};

// The mask rule of every sprite: white where the frame is pure black, black
// everywhere else.
void WriteMask(const QImage& image, int frameX, int frameY, int maskX, int maskY, int w, int h, QImage& out);

}  // namespace mv::assetgen
