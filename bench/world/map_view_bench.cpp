// One full draw of the map view (Main.UpdateLevel): 306 tiles, 20 NPCs, the
// player, night shading and a pile under the player, shown in one copy;
// beside it the plain copies of the same view-sized buffers, the floor any
// draw of this size stands on.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <QApplication>

#include "platform/graphics/bitmap_file.h"
#include "platform/graphics/picture.h"
#include "platform/system/clock.h"
#include "platform/system/program_folder.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/textures.h"

namespace {

namespace fs = std::filesystem;
using mv::platform::Rgb;

// The sheet has six 24-pixel columns. Odd columns are masks, black in the opaque band (x % 24 from
// 4 to 19) and white outside it. Even columns hold Rgb(red, y, x) in that band and black outside
// it. For example, x = 5 gives Rgb(red, y, 5), while x = 30 falls in mask column 1 and is black.
mv::platform::Picture Sheet(int red) {
    mv::platform::Picture sheet = mv::platform::NewPicture(144, 192);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 144; ++x) {
            const bool mask = (x / 24) % 2 == 1;
            const bool opaque = (x % 24) > 3 && (x % 24) < 20;
            mv::platform::SetPixel(sheet, x, y,
                                   mask ? (opaque ? Rgb(0, 0, 0) : Rgb(255, 255, 255))
                                        : (opaque ? Rgb(red, y, x) : Rgb(0, 0, 0)));
        }
    return sheet;
}

// Gives UpdateLevel a full scene: a scratch folder with the ground-items picture, a dark night map
// of 200 x 200 tiles, the player on cell 100, a pile under him, textures and 100 NPCs.
void SetUpGame() {
    const fs::path folder = fs::temp_directory_path() / "mv_bench_world_view";
    fs::remove_all(folder);
    fs::create_directories(folder / "images");
    mv::platform::SetProgramFolderForTests(folder);
    mv::platform::SaveBitmap(mv::platform::NewPicture(48, 24, Rgb(200, 180, 0)), folder / "images/grounditems.bmp");

    mv::GameState& g = mv::Game();
    g.Flags.GameRunning = true;
    g.Player.dayn = mv::GameValue::Truth(false);
    g.Level.MapNight = mv::GameValue::Number(1);
    // 199 is the last index of the 200 cells filled below.
    g.Level.MapWidth = mv::GameValue::Number(199);
    g.Level.MapHeight = mv::GameValue::Number(199);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            g.Level.MapTiles.Set(x, y, std::to_string(24 * (x % 50)) + "|" + std::to_string(24 * (y % 50)));
    // 100 * 360 goes with PlayerX and PlayerY of 100, as the NPC tick benchmark pairs them too.
    g.Player.SpriteLeft = g.Player.SpriteTop = 100 * 360;
    g.Player.PlayerX = g.Player.PlayerY = mv::GameValue::Number(100);
    g.Player.PlayerVisible = true;
    g.Player.AnimationOn = true;
    // The pile lies on the player's own cell, so the ground-items picture is part of the draw.
    g.Level.PileGrid.Set(100, 100, "\x83Potion\xD6" "3\xD6Heals\xA7" "2\x83Sword:Long Sword:5:100/x/y#87^1\xA7" "1");

    mv::Textures& t = mv::GameTextures();
    t.picTilesT = mv::platform::NewPicture(1200, 1200, Rgb(40, 90, 40));
    for (int k = 0; k < 12; ++k) {
        t.picdirorig[k] = mv::platform::NewPicture(24, 48, Rgb(200, 10, 10));
        t.picdirneg[k] = mv::platform::NewPicture(24, 48);
    }
    // Slot s gets a red of 60 + 40 s, which is 60, 100, 140 and 180.
    for (int slot = 0; slot < 4; ++slot) t.SetSlotPicture(slot, Sheet(60 + 40 * slot));
    // 20 NPCs in and around the window, and 80 more elsewhere on the map.
    for (int i = 0; i < 100; ++i) {
        // The first 20 NPCs stand in two rows of ten: x runs from 92 to 110 in steps of 2, and y
        // is 93 or 101. For example, i = 13 gives (98, 101). The rest keep y below 60, far from
        // the player's row.
        const int x = i < 20 ? 92 + (i % 10) * 2 : (i * 37) % 200;
        const int y = i < 20 ? 93 + (i / 10) * 8 : (i * 53) % 60;
        g.Level.MapNPCs += ";" + std::to_string(y) + ":" + std::to_string(x) + ":\\images\\npcs\\n.bmp:" +
                           std::to_string(i % 4) + ":" + std::to_string(i % 4) + ":1:1:Npc" + std::to_string(i) +
                           ":0:0:0:" + (i % 2 ? "1" : "0") + ":1";
    }
}

void BM_UpdateLevel(benchmark::State& state) {
    mv::Main& main = mv::Main::Get();
    // Two 433-wide halves, at x 0 and x 434. The left half holds the shade colour on every third
    // diagonal, and the right half holds the opposite mask. For example, (1, 2) has 3 % 3 == 0, so
    // it is shade on the left and black at x = 435.
    mv::platform::Picture night = mv::platform::NewPicture(867, 410);
    for (int y = 0; y < 410; ++y)
        for (int x = 0; x < 433; ++x) {
            const bool shade = (x + y) % 3 == 0;
            mv::platform::SetPixel(night, x, y, shade ? Rgb(8, 10, 36) : Rgb(0, 0, 0));
            mv::platform::SetPixel(night, 434 + x, y, shade ? Rgb(0, 0, 0) : Rgb(255, 255, 255));
        }
    main.nightoriginal = night;
    // This call runs outside the timed loop, so only repeated draws are measured.
    main.UpdateLevel(0, 0);
    for (auto _ : state) {
        main.UpdateLevel(0, 0);
        // Keeps the drawn buffer observable so the draw is not optimised away.
        benchmark::DoNotOptimize(main.totallevel.constBits());
    }
}
BENCHMARK(BM_UpdateLevel)->Unit(benchmark::kMicrosecond);

// The floor: one plain copy of a 432 x 408 buffer, six times (clear, tiles,
// the night's two passes, the sprites' few rows, the copy to the screen).
void BM_PlainViewCopies(benchmark::State& state) {
    // 432 x 408 pixels at 4 bytes each is 704,736 bytes.
    const std::size_t bytes = 432 * 408 * 4;
    std::vector<unsigned char> a(bytes, 1), b(bytes, 2);
    for (auto _ : state) {
        // Even i copies a into b and odd i copies b into a, so each pass reads the buffer just
        // written.
        for (int i = 0; i < 6; ++i) std::memcpy(i % 2 ? a.data() : b.data(), i % 2 ? b.data() : a.data(), bytes);
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_PlainViewCopies)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    mv::platform::UseVirtualClock();
    QApplication app(argc, argv);
    SetUpGame();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
