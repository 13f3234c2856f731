/*
 * Drawing primitives for exact-pixel sprites: colour arithmetic clamped to 0..255, hash-based
 * noise that makes every picture repeatable, and Cell, a clipped and optionally mirrored window
 * onto a shared QImage through which drawing goes. Pure black marks transparency, so Shade steers
 * clear of it and the mask writer turns it into white.
 */
#include "tools/assetgen/pixel_art.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace mv::assetgen {

QRgb Colour(int r, int g, int b) {
    return qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

QRgb Shade(QRgb c, int delta) {
    QRgb s = Colour(qRed(c) + delta, qGreen(c) + delta, qBlue(c) + delta);
    // Shading can clamp a dark colour to pure black, which would read as transparent; it is nudged
    // to (1, 1, 1) instead.
    return IsTransparent(s) ? Colour(1, 1, 1) : s;
}

QRgb Mix(QRgb a, QRgb b, int percent) {
    // Integer blend: a red of 0 mixed with 200 at 25 percent gives 0 + 200 * 25 / 100 = 50.
    auto m = [percent](int x, int y) { return x + (y - x) * percent / 100; };
    return Colour(m(qRed(a), qRed(b)), m(qGreen(a), qGreen(b)), m(qBlue(a), qBlue(b)));
}

// Only the colour bytes count; the alpha byte is ignored.
bool IsTransparent(QRgb c) { return (c & 0x00FFFFFFu) == 0; }

uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

int Noise(int x, int y, int seed, int range) {
    if (range <= 0) return 0;
    return static_cast<int>(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), static_cast<uint32_t>(seed)) %
                            static_cast<uint32_t>(range));
}

QImage NewPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kTransparent);
    return image;
}

Cell::Cell(QImage& image, int x, int y, int width, int height, bool mirrored)
    : image_(&image), ox_(x), oy_(y), w_(width), h_(height), mirrored_(mirrored) {}

QRgb Cell::Get(int x, int y) const {
    if (!Inside(x, y)) return kTransparent;
    // Px flips x for a mirrored cell: in a cell 16 wide at ox 32, x 0 maps to image column 47.
    return image_->pixel(Px(x), oy_ + y);
}

void Cell::Set(int x, int y, QRgb c) {
    if (Inside(x, y)) image_->setPixel(Px(x), oy_ + y, c);
}

void Cell::Fill(QRgb c) { Rect(0, 0, w_, h_, c); }

void Cell::Rect(int x, int y, int w, int h, QRgb c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Set(i, j, c);
}

void Cell::Ellipse(int cx, int cy, int rx, int ry, QRgb c) {
    if (rx <= 0 || ry <= 0) return;
    for (int j = -ry; j <= ry; ++j)
        for (int i = -rx; i <= rx; ++i)
            // Integer test of (i/rx)^2 + (j/ry)^2 <= 1, a little generous so
            // small ellipses are not diamonds.
            if (i * i * ry * ry + j * j * rx * rx <= rx * rx * ry * ry + (rx * ry))
                Set(cx + i, cy + j, c);
}

// Bresenham's line; both end points are drawn.
void Cell::Line(int x0, int y0, int x1, int y1, QRgb c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void Cell::Grain(int x, int y, int w, int h, QRgb base, int amplitude, int seed) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Set(i, j, Shade(base, Noise(ox_ + i, oy_ + j, seed, 2 * amplitude + 1) - amplitude));
}

void Cell::Outline(QRgb c) {
    // Edge pixels are collected before any is painted, so the outline stays one pixel thick
    // instead of spreading outward.
    std::vector<std::pair<int, int>> edge;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (!IsTransparent(Get(x, y))) continue;
            auto drawn = [&](int i, int j) { return Inside(i, j) && !IsTransparent(Get(i, j)); };
            if (drawn(x - 1, y) || drawn(x + 1, y) || drawn(x, y - 1) || drawn(x, y + 1)) edge.emplace_back(x, y);
        }
    for (auto [x, y] : edge) Set(x, y, c);
}

void Cell::Overlay(const Cell& top) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            QRgb c = top.Get(x, y);
            if (!IsTransparent(c)) Set(x, y, c);
        }
}

void WriteMask(const QImage& image, int frameX, int frameY, int maskX, int maskY, int w, int h, QImage& out) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool clear = IsTransparent(image.pixel(frameX + x, frameY + y));
            out.setPixel(maskX + x, maskY + y, clear ? 0xFFFFFFFFu : kTransparent);
        }
}

}  // namespace mv::assetgen
