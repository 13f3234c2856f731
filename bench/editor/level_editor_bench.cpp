// The level editor's hot paths, each beside the plain copy of the same bytes
// in the same run: the save of a 200 x 200 level with 1,000 events, a Level
// Fill of its 40,401 cells with their undo entries, and one full redraw of
// the map view with markers and 20 NPC pictures.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/map/fills.h"
#include "editor/map/level_map_file.h"
#include "editor/map/map_view.h"
#include "formats/event_records.h"
#include "formats/level_objects.h"
#include "formats/record_line.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/system/program_folder.h"

namespace {

namespace fs = std::filesystem;
using mv::platform::Rgb;

// A function-local static built by a lambda, so the folder is wiped, its maps and images/npcs
// subfolders made and the program folder pointed at it once per run; later calls only return the
// same path, so files written by one benchmark stay for the next.
fs::path Folder() {
    static const fs::path folder = [] {
        const fs::path f = fs::temp_directory_path() / "mv_bench_editor";
        fs::remove_all(f);
        fs::create_directories(f / "maps");
        fs::create_directories(f / "images/npcs");
        mv::platform::SetProgramFolderForTests(f);
        return f;
    }();
    return folder;
}

// Width and height 200 give cells 0..200 on each axis, 201 x 201 = 40,401 cells. Tile texts repeat
// every 50 cells in steps of 24, so x = 49 gives "1176". Each call builds a fresh state.
mv::MapEditState BigLevel() {
    mv::MapEditState s;
    s.level.TilesetPassability.fill(1);
    s.level.LevelWidth = mv::GameValue::Number(200);
    s.level.LevelHeight = mv::GameValue::Number(200);
    s.level.ClearLevel(1);
    for (int y = 0; y <= 200; ++y)
        for (int x = 0; x <= 200; ++x)
            s.level.LevelTiles.Set(x, y, std::to_string(24 * (x % 50)) + "|" + std::to_string(24 * (y % 50)));
    mv::EventList events;
    // Event i sits on tile (i % 200, i / 5): i = 999 gives (199, 199), so the 1,000 events spread
    // down the whole map.
    for (int i = 0; i < 1000; ++i) {
        mv::EventRecord e;
        e.name = "Event" + std::to_string(i);
        e.trigger = mv::EventTrigger::Tile(i % 200, i / 5);
        e.actions = "1:&Gold:+:10*2:Hello there traveller";
        events.events.push_back(e);
    }
    s.level.LevelEvents = events.Build();
    s.level.StartX = 1;
    s.level.StartY = 1;
    s.level.StartSet = true;
    return s;
}

void BM_SaveLevel200x200With1000Events(benchmark::State& st) {
    const fs::path file = Folder() / "maps/big.mvm";
    mv::MapEditState s = BigLevel();
    // Holds the size of the last pass's text; the level never changes between passes, so every
    // pass writes the same count.
    std::size_t bytes = 0;
    for (auto _ : st) {
        // Building, formatting and writing are all inside the timed loop, unlike the safe-write
        // floor below, which formats once.
        const std::string text = mv::FormatMapFile(mv::BuildLevelMap(s.level, "default.mvt"));
        bytes = text.size();
        if (!mv::WriteFileBytes(file, text)) st.SkipWithError("write failed");
    }
    st.SetBytesProcessed(static_cast<int64_t>(bytes * st.iterations()));
}
BENCHMARK(BM_SaveLevel200x200With1000Events)->Unit(benchmark::kMillisecond);

// The same bytes written by the same safe writer (temporary file, flush to
// disk, rename): the floor any save of this file stands on.
void BM_SafeWriteOfTheSameBytes(benchmark::State& st) {
    mv::MapEditState s = BigLevel();
    // Formatted once, outside the loop, so only WriteFileBytes is timed; the gap to the save above
    // is the cost of building and formatting.
    const std::string text = mv::FormatMapFile(mv::BuildLevelMap(s.level, "default.mvt"));
    const fs::path file = Folder() / "maps/plain.mvm";
    for (auto _ : st)
        if (!mv::WriteFileBytes(file, text)) st.SkipWithError("write failed");
    st.SetBytesProcessed(static_cast<int64_t>(text.size() * st.iterations()));
}
BENCHMARK(BM_SafeWriteOfTheSameBytes)->Unit(benchmark::kMillisecond);

// The same bytes copied in memory.
void BM_PlainCopyOfTheSavedBytes(benchmark::State& st) {
    mv::MapEditState s = BigLevel();
    const std::string text = mv::FormatMapFile(mv::BuildLevelMap(s.level, "default.mvt"));
    // Allocated before the loop so each pass times the memcpy alone, with no allocation.
    std::string copy(text.size(), '\0');
    for (auto _ : st) {
        std::memcpy(copy.data(), text.data(), text.size());
        benchmark::DoNotOptimize(copy.data());
    }
    st.SetBytesProcessed(static_cast<int64_t>(text.size() * st.iterations()));
}
BENCHMARK(BM_PlainCopyOfTheSavedBytes)->Unit(benchmark::kMillisecond);

void BM_LevelFillWithUndo(benchmark::State& st) {
    mv::MapEditState s = BigLevel();
    s.brush.TileSelected = true;
    s.brush.SelTilePassability = "2";
    // Every cell first holds a tile neither brush lays.
    s.brush.SelTileX = "0";
    s.brush.SelTileY = "1176";
    // Untimed first fill: every cell gets "0|1176" and passability "2", a tile neither timed brush
    // lays, so the first timed pass changes all cells.
    mv::FillCells(s, mv::FillArea::Level, 0, 0);
    bool flip = false;
    for (auto _ : st) {
        // Alternate two tiles so that every cell changes in every pass.
        s.brush.SelTileX = flip ? "24" : "48";
        s.brush.SelTileY = "0";
        flip = !flip;
        const mv::FillResult r = mv::FillCells(s, mv::FillArea::Level, 0, 0);
        // 201 * 201 = 40,401; a fill that skipped unchanged cells or missed a row or column would
        // report fewer and skip the run.
        if (r.cellsChanged != 201 * 201) st.SkipWithError("not every cell changed");
    }
    st.counters["cells"] = 201 * 201;
}
BENCHMARK(BM_LevelFillWithUndo)->Unit(benchmark::kMillisecond);

// The tile and passability texts of the 40,401 cells copied as plain bytes.
void BM_PlainCopyOfTheFilledCells(benchmark::State& st) {
    // sizeof counts the terminator: 5 bytes for "48|0" plus 2 for "2", 7 per cell, 282,807 bytes
    // in all.
    const std::size_t bytes = 201 * 201 * (sizeof("48|0") + sizeof("2"));
    std::vector<char> from(bytes, 'x'), to(bytes);
    for (auto _ : st) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_PlainCopyOfTheFilledCells)->Unit(benchmark::kMillisecond);

mv::platform::Picture Sheet() {
    // Six columns of 24 x 24 cells, eight rows. Odd columns are black inside and white outside the
    // opaque band; even columns are coloured inside and black outside. The band is x % 24 from 4
    // to 19, 16 pixels. Example: x = 30 is in column 1 with x % 24 = 6, so it is black.
    mv::platform::Picture sheet = mv::platform::NewPicture(144, 192);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 144; ++x) {
            const bool mask = (x / 24) % 2 == 1;
            const bool opaque = (x % 24) > 3 && (x % 24) < 20;
            mv::platform::SetPixel(sheet, x, y, mask ? (opaque ? Rgb(0, 0, 0) : Rgb(255, 255, 255))
                                                     : (opaque ? Rgb(200, y, x) : Rgb(0, 0, 0)));
        }
    return sheet;
}

void BM_RedrawMapViewWithMarkersAnd20Npcs(benchmark::State& st) {
    Folder();
    mv::platform::SaveBitmap(Sheet(), Folder() / "images/npcs/guard.bmp");
    mv::MapEditState s = BigLevel();
    mv::EditorLevel& level = s.level;
    std::vector<mv::NPCRecord> npcs;
    for (int i = 0; i < 20; ++i) {
        mv::NPCRecord n;
        n.name = "npc" + std::to_string(i);
        n.image = "\\images\\npcs\\guard.bmp";
        // Locations keep every NPC in columns 0..17 and rows 1..16, near the 0, 0 origin the
        // redraw below starts from.
        n.location = std::to_string(i % 18) + ";" + std::to_string(1 + i % 16);
        n.spriteRow = "0";
        n.animationColumn = std::to_string(i % 3);
        n.directPaste = n.manipPaste = n.visible = n.wanders = n.followsPlayer = n.warpFollow = "0";
        n.evadesPlayer = n.animated = "0";
        npcs.push_back(n);
    }
    level.LevelNPCs = mv::BuildNPCList(npcs);
    // Cells 0..9 of row 0 alternate: even columns get the message marker, odd ones the warp
    // marker.
    for (int i = 0; i < 10; ++i) level.SpecialTile.Set(i, 0, i % 2 ? mv::kWarpTile : mv::kMessageTile);
    std::vector<mv::PileRecord> piles(30);
    // Thirty piles on columns i % 18 and rows i % 17, the same corner as the NPCs.
    for (int i = 0; i < 30; ++i) piles[i].location = std::to_string(i % 18) + ";" + std::to_string(i % 17);
    level.GroundPiles = mv::BuildPileList(piles);
    const mv::platform::Picture tileset = mv::platform::NewPicture(1200, 1200, Rgb(30, 90, 30));
    const mv::platform::Picture markers = mv::platform::NewPicture(48, 120, Rgb(255, 255, 255));
    mv::NpcPictures pictures;
    mv::platform::Picture view;
    std::vector<std::string> errors;
    for (auto _ : st) {
        // view and errors are reused across passes; errors keeps growing if a pass reports one.
        mv::ComposeMapView(view, level, {&tileset, &markers, &pictures}, 0, 0, errors);
        benchmark::DoNotOptimize(view.bits());
    }
    // Only the first error collected over all passes is shown.
    if (!errors.empty()) st.SkipWithError(errors.front().c_str());
}
BENCHMARK(BM_RedrawMapViewWithMarkersAnd20Npcs)->Unit(benchmark::kMicrosecond);

// The view's bytes copied once, as the final copy to the screen does.
void BM_PlainCopyOfTheViewBytes(benchmark::State& st) {
    // Four bytes per pixel over the whole editor view.
    const std::size_t bytes = mv::kEditorViewWidth * mv::kEditorViewHeight * 4;
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : st) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_PlainCopyOfTheViewBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main, which runs each benchmark registered in this file.
BENCHMARK_MAIN();
