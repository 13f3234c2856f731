// The first entry of a fresh process onto a 200 x 200 map with 1,000 events,
// 100 NPCs and 50 piles: nothing cached, no grid touched before. Each
// iteration starts this program anew with --first-entry, which enters the
// map once and reports the time; beside it, the same child reading and
// parsing the map file alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QApplication>

#include "bench/state/large_map.h"
#include "formats/map_file.h"
#include "platform/system/clock.h"
#include "platform/system/program_folder.h"
#include "state/game_state.h"
#include "state/main_window.h"

namespace {

namespace fs = std::filesystem;

std::string gSelf;
fs::path gFolder;

// Runs this program anew in `mode` and returns the seconds it reports.
double ChildSeconds(const char* mode) {
    const std::string command = "\"" + gSelf + "\" " + mode + " \"" + gFolder.string() + "\"";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    double seconds = -1;
    if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = -1;
    pclose(pipe);
    return seconds;
}

void Measure(benchmark::State& state, const char* mode) {
    for (auto _ : state) {
        const double seconds = ChildSeconds(mode);
        if (seconds < 0) {
            state.SkipWithError("the child did not report");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_FirstEntryOfAFreshProcess(benchmark::State& state) { Measure(state, "--first-entry"); }
BENCHMARK(BM_FirstEntryOfAFreshProcess)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The floor: the same fresh process reading and parsing the map file alone.
void BM_FirstReadOfTheSameMapFile(benchmark::State& state) { Measure(state, "--first-read"); }
BENCHMARK(BM_FirstReadOfTheSameMapFile)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

int Child(const std::string& mode, const fs::path& folder) {
    mv::platform::SetProgramFolderForTests(folder);
    double seconds = -1;
    if (mode == "--first-read") {
        const auto start = std::chrono::steady_clock::now();
        const bool read = mv::ReadMapFile(folder / "maps/big.mvm").has_value();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!read) seconds = -1;
    } else {
        mv::Main window;
        // The window as a player meets it: its own start-up work (the
        // polish of every control) is done before a map is entered.
        QCoreApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        window.Changemap(mv::GameValue::Text(mv::bench::kLargeMapPath), mv::GameValue::Truth(false), mv::GameValue());
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (mv::Game().Level.CurrentMapPath != mv::bench::kLargeMapPath) seconds = -1;
    }
    std::printf("%.9f\n", seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QApplication app(argc, argv);
    mv::platform::UseVirtualClock();
    if (argc == 3 && std::string(argv[1]).rfind("--first-", 0) == 0) return Child(argv[1], argv[2]);

    gSelf = fs::absolute(argv[0]).string();
    gFolder = mv::bench::MakeLargeMapFolder("mv_bench_state_cold");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(gFolder);
    return 0;
}
