// The first entry of a fresh process onto a 200 x 200 map with 1,000 events,
// 100 NPCs and 50 piles: nothing cached, no grid touched before. Each
// iteration starts this program anew with --first-entry, which enters the
// map once and reports the time; beside it, the same child reading and
// parsing the map file alone.
//
// With sound on the real output path (SDL's "disk" driver, which goes
// through the mixer and the synthesizer as a sound card does), started as the
// program starts (the game window's load plays the intro tune): the first
// entry onto a small 20 x 15 map with a tune of its own, beside the same entry
// onto the map without one; and the start-up itself, with sound and silent.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>

#include "bench/state/large_map.h"
#include "formats/map_file.h"
#include "tools/assetgen/tunes.h"
#include "platform/media/sequencer_device.h"
#include "platform/system/clock.h"
#include "platform/system/program_folder.h"
#include "state/game_state.h"
#include "state/main_window.h"

namespace {

namespace fs = std::filesystem;

std::string gSelf;
fs::path gFolder;
std::chrono::steady_clock::time_point gStarted;  // when main began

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

const std::string kSmallMapPath = "\\maps\\small.mvm";
const std::string kSmallTuneMapPath = "\\maps\\smalltune.mvm";

void BM_FirstEntryWithATuneOnSound(benchmark::State& state) { Measure(state, "--first-sound-tune"); }
BENCHMARK(BM_FirstEntryWithATuneOnSound)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_FirstEntryWithoutATuneOnSound(benchmark::State& state) { Measure(state, "--first-sound-entry"); }
BENCHMARK(BM_FirstEntryWithoutATuneOnSound)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// From the start of main to the game window loaded (its intro tune
// started), as the program's main does it.
void BM_StartUpOnSound(benchmark::State& state) { Measure(state, "--first-sound-start-up"); }
BENCHMARK(BM_StartUpOnSound)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_StartUpSilent(benchmark::State& state) { Measure(state, "--first-start-up"); }
BENCHMARK(BM_StartUpSilent)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int Child(const std::string& mode, const fs::path& folder) {
    mv::platform::SetProgramFolderForTests(folder);
    double seconds = -1;
    if (mode == "--first-read") {
        const auto start = std::chrono::steady_clock::now();
        const bool read = mv::ReadMapFile(folder / "maps/big.mvm").has_value();
        seconds = SecondsSince(start);
        if (!read) seconds = -1;
    } else if (mode.ends_with("start-up")) {
        mv::Main window;
        window.Form_Load();
        seconds = SecondsSince(gStarted);
    } else {
        const bool onSound = mode.starts_with("--first-sound");
        const std::string& map = mode == "--first-sound-tune"    ? kSmallTuneMapPath
                                 : mode == "--first-sound-entry" ? kSmallMapPath
                                                                 : mv::bench::kLargeMapPath;
        mv::Main window;
        // On sound, the window's load starts the intro tune as the program's does.
        if (onSound) window.Form_Load();
        // The window as a player meets it: its own start-up work (the
        // polish of every control) is done before a map is entered.
        QCoreApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        window.Changemap(mv::GameValue::Text(map), mv::GameValue::Truth(false), mv::GameValue());
        seconds = SecondsSince(start);
        if (mv::Game().Level.CurrentMapPath != map) seconds = -1;
        if (onSound && mv::platform::AudioIsSilent()) seconds = -1;
    }
    std::printf("%.9f\n", seconds);
    return 0;
}

// The tunes of the program folder, and a small map with and without one.
void AddTunes(const fs::path& folder) {
    fs::create_directories(folder / "sfx");
    for (const auto& tune : mv::assetgen::Tunes()) {
        const std::string name = std::string(tune.path).substr(5);  // after "\sfx\"
        std::ofstream(folder / "sfx" / name, std::ios::binary) << mv::assetgen::TuneBytes(tune).value_or("");
    }
    mv::MapFile map = mv::MapFile::NewLevel(20, 15);
    map.start = "10|7";
    map.tune = "";
    mv::WriteMapFile(folder / "maps/small.mvm", map);
    map.tune = "\\sfx\\field.mid";
    mv::WriteMapFile(folder / "maps/smalltune.mvm", map);
}

}  // namespace

int main(int argc, char** argv) {
    gStarted = std::chrono::steady_clock::now();
    const bool child = argc == 3 && std::string(argv[1]).starts_with("--first-");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (child && std::string(argv[1]).starts_with("--first-sound")) {
        // The real output path, on the real clock (the virtual one is silent).
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    } else {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        mv::platform::UseVirtualClock();
    }
    // As the program's main: the sound font loads beside the start-up.
    if (child) mv::platform::StartAudio();
    QApplication app(argc, argv);
    if (child) return Child(argv[1], argv[2]);

    gSelf = fs::absolute(argv[0]).string();
    gFolder = mv::bench::MakeLargeMapFolder("mv_bench_state_cold");
    AddTunes(gFolder);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(gFolder);
    return 0;
}
