// The level editor on a map of 200 x 200 cells with 1,000 NPCs and 1,000,
// 10,000 or 40,000 events: one scroll step of the map view (markers and NPC
// pictures shown), 500 undos, and Load Map with the event editor's list
// open; beside the parse of the same map file and the plain copy of its
// bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <QCheckBox>
#include <QScrollBar>

#include "bench/state/large_map.h"
#include "editor/events/event_creator.h"
#include "editor/map/level_maker.h"
#include "formats/map_file.h"
#include "formats/record_line.h"
#include "formats/tileset_file.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/system/program_folder.h"
#include "platform/ui/scripted_dialogs.h"

namespace {

namespace fs = std::filesystem;
using mv::platform::Rgb;

constexpr int kSide = 200;
constexpr int kNpcs = 1000;

fs::path Folder() {
    static const fs::path folder = [] {
        const fs::path f = fs::temp_directory_path() / "mv_bench_level_view";
        fs::remove_all(f);
        for (const char* sub : {"maps", "tilesets", "images/npcs"}) fs::create_directories(f / sub);
        mv::platform::SetProgramFolderForTests(f);
        mv::WriteTilesetFile(f / "tilesets/default.mvt", mv::TilesetFile::Blank("default.bmp"));
        mv::platform::SaveBitmap(mv::platform::NewPicture(1200, 1200, Rgb(30, 90, 30)), f / "tilesets/default.bmp");
        mv::platform::Picture markers = mv::platform::NewPicture(48, 120, Rgb(0, 0, 0));
        for (int y = 0; y < 120; ++y)
            for (int x = 4; x < 20; ++x) mv::platform::SetPixel(markers, x, y, Rgb(200, y, 5));
        mv::platform::SaveBitmap(markers, f / "images/specialpics.bmp");
        for (int i = 0; i < 10; ++i)
            mv::platform::SaveBitmap(mv::platform::NewPicture(144, 192, Rgb(0, 0, 0)),
                                     f / ("images/npcs/npc" + std::to_string(i) + ".bmp"));
        return f;
    }();
    return folder;
}

// The map file of `events` events, each with a condition and four actions,
// on tiles spread over the whole map; written once per size.
fs::path MapWithEvents(int events) {
    const fs::path file = Folder() / "maps" / ("events" + std::to_string(events) + ".mvm");
    if (fs::exists(file)) return file;
    mv::MapFile map = mv::MapFile::NewLevel(kSide, kSide);
    for (int y = 0; y <= kSide; ++y)
        for (int x = 0; x <= kSide; ++x)
            map.tiles[map.cellIndex(x, y)] = std::to_string(24 * (x % 50)) + "|" + std::to_string(24 * (y % 50));
    map.start = "100|100";
    for (int i = 0; i < events; ++i) {
        map.events += "\xDC" "Event " + std::to_string(i) + "\xA3" + std::to_string((7 * i) % kSide) + ";" +
                      std::to_string((i / kSide) % kSide) +
                      "\xA3\xF4&Door:==:1\xA3*&Player Gold: += :10^1*Guard;Hello there, traveller! The road north "
                      "is closed.^2*Player;:Move Right:Move Down;200^5*Quest;Find the key;KeyFound^9";
    }
    for (int i = 0; i < kNpcs; ++i) map.npcs.push_back(mv::bench::LargeMapNpc(i, (3 * i) % kSide, i / 5));
    for (int i = 0; i < 50; ++i) map.piles.push_back(mv::bench::LargeMapPile(i));
    if (!mv::WriteMapFile(file, map)) std::abort();
    return file;
}

// The editor with the map of `events` events loaded and "Show NPCs" ticked.
struct EditorWithMap {
    mv::platform::ScriptedDialogs dialogs;
    std::unique_ptr<mv::LevelMaker> maker;
    fs::path file;
    explicit EditorWithMap(int events) : file(MapWithEvents(events)) {
        mv::platform::SetDialogs(&dialogs);
        maker = std::make_unique<mv::LevelMaker>();
        maker->EndProgram = [] {};
        maker->Form_Load();
        maker->chkShowGFX->setChecked(true);
        Load();
    }
    ~EditorWithMap() {
        delete mv::EventCreator::Existing();
        maker.reset();
        mv::platform::SetDialogs(nullptr);
    }
    void Load() {
        dialogs.AnswerOpen(file.string());
        maker->mnuMapLoad_Click();
    }
};

void BM_ScrollStep(benchmark::State& st) {
    EditorWithMap e(static_cast<int>(st.range(0)));
    QScrollBar* bar = e.maker->HScroll;
    if (bar->maximum() != kSide - mv::kEditorViewColumns) st.SkipWithError("the map did not load");
    int h = 0;
    for (auto _ : st) {
        h = h == bar->maximum() ? 0 : h + 1;
        bar->setValue(h);
    }
}
BENCHMARK(BM_ScrollStep)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);

void BM_500Undos(benchmark::State& st) {
    EditorWithMap e(static_cast<int>(st.range(0)));
    mv::EditorLevel& level = e.maker->state.level;
    for (auto _ : st) {
        st.PauseTiming();
        for (int i = 0; i < 500; ++i) level.SetCell(i % mv::kEditorViewColumns, i / 30, "48|0", "2");
        st.ResumeTiming();
        for (int i = 0; i < 500; ++i) e.maker->exeundo();
    }
    if (!level.Undo.empty()) st.SkipWithError("an undo was left");
}
BENCHMARK(BM_500Undos)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_LoadMapWithEventListOpen(benchmark::State& st) {
    const int events = static_cast<int>(st.range(0));
    EditorWithMap e(events);
    // The event editor was opened and closed: its list stays, to be refilled.
    mv::EventCreator& creator = mv::EventCreator::Get();
    creator.ShowEventList();
    creator.cmdclose_Click();
    for (auto _ : st) e.Load();
    if (creator.lsteventlist->count() != events) st.SkipWithError("not every event listed");
    st.SetBytesProcessed(static_cast<int64_t>(fs::file_size(e.file) * st.iterations()));
}
BENCHMARK(BM_LoadMapWithEventListOpen)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The same load with no event editor made.
void BM_LoadMap(benchmark::State& st) {
    EditorWithMap e(static_cast<int>(st.range(0)));
    for (auto _ : st) e.Load();
    st.SetBytesProcessed(static_cast<int64_t>(fs::file_size(e.file) * st.iterations()));
}
BENCHMARK(BM_LoadMap)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// What any load stands on: the same file's bytes parsed into a map.
void BM_ParseOfTheSameMapFile(benchmark::State& st) {
    const std::string bytes = *mv::ReadFileBytes(MapWithEvents(static_cast<int>(st.range(0))));
    for (auto _ : st) {
        std::optional<mv::MapFile> map = mv::ParseMapFile(bytes);
        benchmark::DoNotOptimize(map);
    }
    st.SetBytesProcessed(static_cast<int64_t>(bytes.size() * st.iterations()));
}
BENCHMARK(BM_ParseOfTheSameMapFile)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The floor: the same file's bytes copied once.
void BM_PlainCopyOfTheSameMapFile(benchmark::State& st) {
    const std::string bytes = *mv::ReadFileBytes(MapWithEvents(static_cast<int>(st.range(0))));
    for (auto _ : st) {
        std::string copy = bytes;
        benchmark::DoNotOptimize(copy.data());
    }
    st.SetBytesProcessed(static_cast<int64_t>(bytes.size() * st.iterations()));
}
BENCHMARK(BM_PlainCopyOfTheSameMapFile)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
