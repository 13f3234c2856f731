// Make Negative and Change A Color on a 1200 x 1200 picture (target: under
// 50 ms each), beside a plain copy of the same pixels as the floor.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstring>

#include "pixwright/change_color.h"
#include "pixwright/make_negative.h"

namespace {

constexpr int kSide = 1200;

QImage Speckled() {
    QImage picture(kSide, kSide, QImage::Format_RGB32);
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < kSide; ++x)
            row[x] = (x * 7 + y * 3) % 5 == 0 ? qRgb(0, 0, 0) : qRgb(x % 256, y % 256, 90);
    }
    return picture;
}

void BM_PlainCopy(benchmark::State& state) {
    const QImage picture = Speckled();
    QImage copy(kSide, kSide, QImage::Format_RGB32);
    for (auto _ : state) {
        std::memcpy(copy.bits(), picture.constBits(), picture.sizeInBytes());
        benchmark::DoNotOptimize(copy.bits());
    }
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

void BM_MakeNegative(benchmark::State& state) {
    const QImage picture = Speckled();
    for (auto _ : state) {
        auto result = mv::pixwright::MakeNegative(picture, static_cast<double>(state.range(0)));
        benchmark::DoNotOptimize(result.picture.constBits());
    }
}
BENCHMARK(BM_MakeNegative)->Arg(1)->Arg(3)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_ChangeColor(benchmark::State& state) {
    QImage picture = Speckled();
    picture.bits();  // detach once, outside the timing
    bool toWhite = true;
    for (auto _ : state) {
        // Turning black to white and back keeps every run's work the same.
        const QRgb from = toWhite ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        const QRgb to = toWhite ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        benchmark::DoNotOptimize(mv::pixwright::ChangeColor(picture, from, to));
        toWhite = !toWhite;
    }
}
BENCHMARK(BM_ChangeColor)->Unit(benchmark::kMillisecond);

}  // namespace
