// Opening the New Game frame beside a gigabyte file in "\vantors" (an
// archive saved there; here a sparse file, which costs no disk), beside
// listing the one vantor alone. The target: the frame opens within 0.5 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <QListWidget>

#include "formats/single_item_file.h"
#include "platform/system/clock.h"
#include "platform/system/program_folder.h"
#include "state/game_state.h"
#include "state/main_window.h"

namespace {

namespace fs = std::filesystem;

const std::string kVantor =
    "Isle\x83The tale\x83:\\config\\e.mvc:\\config\\i.mvc:\\config\\s.mvc:\\config\\n.mvc:\\maps\\start.mvm\x83"
    ":Elf\x83" "0\x83" "10\x83:5:5:20:10:1:3:3\xA3:1:1:1:1:1:1:1\x83" "2\x83" "1\x83Rowan";

fs::path MakeFolder(bool withGigabyte) {
    const fs::path folder = fs::temp_directory_path() / (withGigabyte ? "mv_bench_new_game_big" : "mv_bench_new_game");
    fs::remove_all(folder);
    fs::create_directories(folder / "vantors");
    std::ofstream(folder / "vantors" / "isle.mvv", std::ios::binary) << mv::FormatSingleItemFile(kVantor);
    if (withGigabyte) {
        // A vantor record at its head, as an archive could begin with one.
        std::ofstream(folder / "vantors" / "archive.zip", std::ios::binary) << mv::FormatSingleItemFile(kVantor);
        fs::resize_file(folder / "vantors" / "archive.zip", std::uintmax_t{1} << 30);
    }
    mv::platform::SetProgramFolderForTests(folder);
    return folder;
}

void OpenAndCancel(benchmark::State& state, bool withGigabyte) {
    const fs::path folder = MakeFolder(withGigabyte);
    mv::platform::UseVirtualClock();
    mv::ResetGame();
    {
        mv::Main window;
        for (auto _ : state) {
            window.mnuMainNew_Click();
            if (window.lstVantors->count() != 1) state.SkipWithError("the New Game list is not the one vantor");
            window.lblNG_Click(1);
        }
    }
    fs::remove_all(folder);
}

void BM_NewGameBesideAGigabyteFile(benchmark::State& state) { OpenAndCancel(state, true); }
BENCHMARK(BM_NewGameBesideAGigabyteFile)->Unit(benchmark::kMillisecond);

// The floor: the same frame with the vantor alone in the folder.
void BM_NewGameWithTheVantorAlone(benchmark::State& state) { OpenAndCancel(state, false); }
BENCHMARK(BM_NewGameWithTheVantorAlone)->Unit(benchmark::kMillisecond);

}  // namespace
