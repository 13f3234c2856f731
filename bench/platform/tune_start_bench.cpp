// Starting a tune on the real output path: SDL's "disk" audio driver, which
// goes through the mixer and the synthesizer as a sound card does (the
// "dummy" driver makes the program silent). A restart round of the same tune
// and a change to another, as the game window sends them, beside reading the
// tune file alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <QCoreApplication>

#include "platform/media/sequencer_device.h"
#include "platform/system/program_folder.h"
#include "platform/system/stored_path.h"
#include "tools/assetgen/tunes.h"

namespace {

namespace fs = std::filesystem;

const char* const kTunes[] = {"\\sfx\\field.mid", "\\sfx\\village.mid"};

fs::path gFolder;

// A device set up as the game window's, with its first tune open and playing
// (the sound font is loaded by then).
struct PlayingDevice {
    mv::platform::SequencerDevice device;
    int aborted = 0;

    explicit PlayingDevice(benchmark::State& state) {
        device.SetNotify(true);
        device.SetWait(true);
        device.SetShareable(false);
        device.SetDeviceType("Sequencer");
        device.SetDoneHandler([this](int code) { aborted += code == mv::platform::SequencerDevice::kNotifyAborted; });
        device.SetFileName(mv::platform::ProgramFolderText() + kTunes[0]);
        if (mv::platform::AudioIsSilent()) state.SkipWithError("the audio device is silent");
        if (!device.Command("Open").ok || !device.Command("Play").ok) state.SkipWithError("the tune did not start");
    }

    // One round: "Close", "Open", "Play", and the notifications handled.
    bool Round() {
        const bool ok = device.Command("Close").ok && device.Command("Open").ok && device.Command("Play").ok;
        QCoreApplication::processEvents();
        return ok;
    }
};

// The game's music loop: a tune that ended is started again.
void BM_RestartTheSameTune(benchmark::State& state) {
    PlayingDevice player(state);
    for (auto _ : state) {
        if (!player.Round()) state.SkipWithError("a command failed");
    }
}
BENCHMARK(BM_RestartTheSameTune)->Unit(benchmark::kMillisecond);

// A map change to a map with another tune.
void BM_ChangeToAnotherTune(benchmark::State& state) {
    PlayingDevice player(state);
    int next = 1;
    for (auto _ : state) {
        player.device.SetFileName(mv::platform::ProgramFolderText() + kTunes[next]);
        next = 1 - next;
        if (!player.Round()) state.SkipWithError("a command failed");
    }
}
BENCHMARK(BM_ChangeToAnotherTune)->Unit(benchmark::kMillisecond);

// The floor: reading the tune file alone.
void BM_ReadTheTuneFile(benchmark::State& state) {
    const fs::path file = gFolder / "sfx" / "field.mid";
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadTheTuneFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "disk", 0);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
    QCoreApplication app(argc, argv);

    gFolder = fs::temp_directory_path() / "mv_bench_tunes";
    fs::remove_all(gFolder);
    fs::create_directories(gFolder / "sfx");
    mv::platform::SetProgramFolderForTests(gFolder);
    for (const auto& tune : mv::assetgen::Tunes()) {
        for (const char* wanted : kTunes) {
            if (std::string(tune.path) != wanted) continue;
            const auto bytes = mv::assetgen::TuneBytes(tune);
            std::string name = std::string(tune.path).substr(5);  // after "\sfx\"
            std::ofstream(gFolder / "sfx" / name, std::ios::binary) << bytes.value_or("");
        }
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(gFolder);
    return 0;
}
