// Reading and writing the largest map the editor makes: 200 x 200 tiles with
// 1,000 events, 100 NPCs and 50 piles (about a megabyte of text), beside a
// plain copy of the same bytes, the physical limit of any reader.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "formats/map_file.h"

namespace {

// Builds the map text used by every benchmark below. Tile i takes the cell (i % 50 × 24, i / 50 %
// 50 × 24), so tile 51 gets (24, 24) and tile 2,500 gets (0, 0) again; the pattern repeats 16
// times over the 40,000 tiles.
std::string LargeMapBytes() {
    mv::MapFile map = mv::MapFile::NewLevel(200, 200);
    for (std::size_t i = 0; i < map.tiles.size(); ++i) {
        map.tiles[i] = mv::TileCell{static_cast<int>(i % 50) * 24, static_cast<int>(i / 50 % 50) * 24}.Build();
        // Marks tiles 0, 7, 14 and so on up to 39,998 with "2", 5,715 in all; this is the value
        // the cell-laying benchmark counts.
        if (i % 7 == 0) map.passability[i] = "2";
    }
    map.setStart({100, 100});
    map.specialTiles.push_back(mv::SpecialTileRecord::EnterMessage("Welcome to the capital.", "Herald"));
    // Adds 80 special tiles on top of the enter message: a message at row 3 and a warp at 199 for
    // each k.
    for (int k = 0; k < 40; ++k) {
        map.specialTiles.push_back(mv::SpecialTileRecord::Message({k, 3}, "A sign that says something", "1", ""));
        map.specialTiles.push_back(mv::SpecialTileRecord::Warp({k, 199}, "\\maps\\south.mvm", "SL;SL"));
    }
    map.enemies = {{"Goblin-Warrior", "1", "5"}, {"Orc-Mage", "3", "All"}};
    map.encounterRate = "10";
    // Events in the event language's shape: "Ü" name "£" trigger "£" ...;
    // the map file carries them as one text.
    for (int k = 0; k < 1000; ++k) {
        // Spreads the events over cells "k % 200;k / 5", so event 437 sits on "37;87". The second
        // number stays between 0 and 199.
        map.events += "\xDC" "Event " + std::to_string(k) + "\xA3" + std::to_string(k % 200) + ";" +
                      std::to_string(k / 5) +
                      "\xA3" "Step On\xA3&Player Level>=1\xA3" "\xD7" "1\xA5&Player Gold\xA5+\xA5" "10"
                      "\xD7" "2\xA5Hello there, traveller. The road north is closed.\xA5Guard\xA5" "0";
    }
    // NPC k stands at (k * 2 % 200, k / 2 + 10), so NPC 99 stands at (198, 59).
    for (int k = 0; k < 100; ++k) {
        mv::NPCRecord npc{"Villager " + std::to_string(k), "\\images\\npcs\\villager.bmp", "\\events\\talk.mve",
                          "False", "True", "", "0", "1", "1", "0", "0", "0", "1", "0"};
        npc.setCell({k * 2 % 200, k / 2 + 10});
        map.npcs.push_back(npc);
    }
    // Pile k lies at "k * 3;k + 50", so pile 49 lies at "147;99". Each pile holds one sword and
    // two potions.
    for (int k = 0; k < 50; ++k) {
        map.piles.push_back(mv::PileRecord{
            "&pile" + std::to_string(k),
            {{"Sword:Short Sword:5:20/|Keen:0:2/\\images\\weapons\\short.bmp#20^1", "1"},
             {"Potion\xD6" "3\xD6\xD6\\events\\heal.mve\xD6" "1\xD6" "1", "2"}},
            std::to_string(k * 3) + ";" + std::to_string(k + 50)});
    }
    return mv::FormatMapFile(map);
}

// The static is built on the first call only, so every benchmark shares one text and none of them
// times its construction.
const std::string& Bytes() {
    static const std::string bytes = LargeMapBytes();
    return bytes;
}

void BM_PlainCopy(benchmark::State& state) {
    const std::string& bytes = Bytes();
    // The target is allocated before the loop, so only the memcpy is timed. ClobberMemory keeps
    // the copy from being dropped.
    std::string copy(bytes.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    // Throughput in bytes per second makes this copy the floor that the parse and write figures
    // are compared against.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

void BM_MapFileReadAndParse(benchmark::State& state) {
    const std::string& bytes = Bytes();
    for (auto _ : state) {
        auto map = mv::ParseMapFile(bytes);
        benchmark::DoNotOptimize(map);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MapFileReadAndParse)->Unit(benchmark::kMillisecond);

// The same from a file on disk (the system's file cache makes this the cost
// of the read call, not of the disk).
void BM_MapFileReadFromDisk(benchmark::State& state) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "mv_bench_large_map.mvm";
    // On a failed write the benchmark skips and returns before its loop.
    if (!mv::WriteFileBytes(path, Bytes())) {
        state.SkipWithError("cannot write the map file");
        return;
    }
    for (auto _ : state) {
        auto map = mv::ReadMapFile(path);
        benchmark::DoNotOptimize(map);
    }
    // The file is removed after the loop, not per run, so every run reads the same cached file.
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes().size()));
}
BENCHMARK(BM_MapFileReadFromDisk)->Unit(benchmark::kMillisecond);

void BM_MapFileLayCells(benchmark::State& state) {
    // Parses once outside the loop and dereferences the result without checking it; only the walk
    // over the cells is timed.
    const mv::MapFile map = *mv::ParseMapFile(Bytes());
    for (auto _ : state) {
        std::size_t blocked = 0;
        // Adding the comparison counts each cell whose passability is "2" as 1.
        mv::ForEachMapCell(map, [&](int, int, const std::string&, const std::string& pass) { blocked += pass == "2"; });
        benchmark::DoNotOptimize(blocked);
    }
}
BENCHMARK(BM_MapFileLayCells)->Unit(benchmark::kMillisecond);

void BM_MapFileWrite(benchmark::State& state) {
    const mv::MapFile map = *mv::ParseMapFile(Bytes());
    for (auto _ : state) {
        std::string written = mv::FormatMapFile(map);
        benchmark::DoNotOptimize(written);
    }
    // Bytes are counted against the size of the parsed text, not the size of each written string.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes().size()));
}
BENCHMARK(BM_MapFileWrite)->Unit(benchmark::kMillisecond);

}  // namespace
