// The two hot paths of drawing the map view: a masked sprite draw, and the
// frame copy, measured beside a plain memcpy of the same bytes.
#include <cstring>

#include <benchmark/benchmark.h>

#include "platform/graphics/raster_ops.h"

namespace {

using mv::platform::BitBlt;
using mv::platform::NewPicture;
using mv::platform::Picture;
using mv::platform::RasterOp;
using mv::platform::Rgb;

// The map view: 18 x 17 tiles of 24 pixels.
constexpr int kFrameW = 432, kFrameH = 408;
constexpr int kSpriteW = 24, kSpriteH = 48;

void BM_MaskedSpriteDraw(benchmark::State& state) {
    Picture frame = NewPicture(kFrameW, kFrameH, Rgb(30, 90, 30));
    // A sheet row: frame at x 0, its mask at x 24.
    Picture sheet = NewPicture(2 * kSpriteW, kSpriteH, Rgb(0, 0, 0));
    for (int y = 8; y < 40; ++y)
        for (int x = 4; x < 20; ++x) {
            mv::platform::SetPixel(sheet, x, y, Rgb(200, 150, 100));
            mv::platform::SetPixel(sheet, kSpriteW + x, y, Rgb(255, 255, 255));
        }
    int step = 0;
    for (auto _ : state) {
        const int x = 24 * (step % 17), y = 24 * (step % 15);
        BitBlt(frame, x, y, kSpriteW, kSpriteH, sheet, kSpriteW, 0, RasterOp::SrcAnd);
        BitBlt(frame, x, y, kSpriteW, kSpriteH, sheet, 0, 0, RasterOp::SrcInvert);
        benchmark::ClobberMemory();
        ++step;
    }
}
BENCHMARK(BM_MaskedSpriteDraw);

void BM_FrameCopy(benchmark::State& state) {
    const Picture from = NewPicture(kFrameW, kFrameH, Rgb(1, 2, 3));
    Picture to = NewPicture(kFrameW, kFrameH, Rgb(0, 0, 0));
    for (auto _ : state) {
        BitBlt(to, 0, 0, kFrameW, kFrameH, from, 0, 0, RasterOp::SrcCopy);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * from.sizeInBytes());
}
BENCHMARK(BM_FrameCopy);

// The physical limit for the frame copy: the same bytes through memcpy.
void BM_FrameMemcpy(benchmark::State& state) {
    const Picture from = NewPicture(kFrameW, kFrameH, Rgb(1, 2, 3));
    Picture to = NewPicture(kFrameW, kFrameH, Rgb(0, 0, 0));
    const auto bytes = static_cast<std::size_t>(from.sizeInBytes());
    for (auto _ : state) {
        std::memcpy(to.bits(), from.constBits(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * from.sizeInBytes());
}
BENCHMARK(BM_FrameMemcpy);

}  // namespace
