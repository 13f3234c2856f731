// Entering a 200 x 200 map with 1,000 events, 100 NPCs and 50 piles, its
// pictures already cached, beside reading and parsing the same map file alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <QApplication>

#include "bench/state/large_map.h"
#include "formats/map_file.h"
#include "formats/tileset_file.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/graphics/picture.h"
#include "platform/system/clock.h"
#include "platform/system/program_folder.h"
#include "state/game_state.h"
#include "state/main_window.h"

namespace {

namespace fs = std::filesystem;

const std::string& kMapPath = mv::bench::kLargeMapPath;

void BM_ChangemapOntoALargeMap(benchmark::State& state) {
    mv::Main window;
    window.Changemap(mv::GameValue::Text(kMapPath), mv::GameValue::Truth(false), mv::GameValue());  // warms the cache
    if (mv::Game().Level.CurrentMapPath != kMapPath || mv::Game().Level.NextPictureSlot != 100 ||
        mv::Game().Level.PileGrid.Get(49, 98).empty() || mv::Game().Level.CellEvents.Get(199, 199).empty())
        state.SkipWithError("the map did not load whole");
    for (auto _ : state) {
        mv::Game().Level.CurrentMapPath.clear();  // a full entry every time
        window.Changemap(mv::GameValue::Text(kMapPath), mv::GameValue::Truth(false), mv::GameValue());
    }
}
BENCHMARK(BM_ChangemapOntoALargeMap)->Unit(benchmark::kMillisecond);

// The floor: reading the same file and taking its 17 items apart.
void BM_ReadAndParseTheSameMapFile(benchmark::State& state) {
    const fs::path file = mv::platform::ProgramFolder() / "maps/big.mvm";
    for (auto _ : state) benchmark::DoNotOptimize(mv::ReadMapFile(file));
}
BENCHMARK(BM_ReadAndParseTheSameMapFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QApplication app(argc, argv);
    mv::platform::UseVirtualClock();
    const fs::path folder = mv::bench::MakeLargeMapFolder("mv_bench_state");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(folder);
    return 0;
}
