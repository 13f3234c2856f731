// One NPC tick with 100 NPCs (wanderers, followers and evaders) on a
// 200 x 200 map: the moves alone, the whole tick of the game window with its
// redraw, and beside them the floor, splitting the same NPC list into fields.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <QApplication>

#include "formats/separated_fields.h"
#include "platform/graphics/picture.h"
#include "platform/system/clock.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/textures.h"
#include "world/npc_movement.h"

namespace {

constexpr int kSize = 200;

// A 200 x 200 level, every cell walkable, 100 NPCs spread over it; the
// player in the middle.
void MakeLevel(mv::GameState& g) {
    mv::LevelState& l = g.Level;
    l.MapWidth = mv::GameValue::Number(kSize - 1);
    l.MapHeight = mv::GameValue::Number(kSize - 1);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            l.MapPassability.Set(x, y, "1");
            l.MapTiles.Set(x, y, "0|0");
        }
    l.MapNPCs.clear();
    for (int i = 0; i < 100; ++i) {
        const int x = (i * 37) % kSize;
        const int y = (i * 53) % kSize;
        const char* wanders = i % 5 < 3 ? "1" : "0";
        const char* follows = i % 5 == 3 ? "1" : "0";
        const char* evades = i % 5 == 4 ? "1" : "0";
        const std::string name = "Npc" + std::to_string(i);
        l.MapNPCs += ";" + std::to_string(y) + ":" + std::to_string(x) + ":\\images\\npcs\\npc.bmp:0:0:1:" + wanders +
                     ":" + name + ":" + follows + ":0:" + evades + ":1:0";
        l.NPCGrid.Set(x, y, name + ":\\images\\npcs\\npc.bmp::False:True:" + std::to_string(x) + ";" +
                                std::to_string(y) + ":0:1:" + wanders + ":" + follows + ":0:" + evades + ":1:0");
    }
    g.Player.PlayerX = mv::GameValue::Number(100);
    g.Player.PlayerY = mv::GameValue::Number(100);
    g.Player.SpriteLeft = 100 * 360;
    g.Player.SpriteTop = 100 * 360;
}

void BM_NpcTickMoves(benchmark::State& state) {
    mv::GameState g;
    MakeLevel(g);
    mv::NpcSteering steering;
    for (auto _ : state) benchmark::DoNotOptimize(mv::MoveMapNPCs(g.Level, g.Player, steering));
}
BENCHMARK(BM_NpcTickMoves)->Unit(benchmark::kMicrosecond);

void BM_NpcTickOfTheWindow(benchmark::State& state) {
    mv::ResetGame();
    mv::GameState& g = mv::Game();
    MakeLevel(g);
    g.Flags.GameRunning = true;
    g.Player.PlayerVisible = true;
    mv::Textures& t = mv::GameTextures();
    t.picTilesT = mv::platform::NewPicture(1200, 1200);
    t.picNPCs.assign(1, mv::platform::NewPicture(144, 192));
    mv::Main window;
    for (auto _ : state) window.NPCWander_Timer();
    mv::ResetGame();
    mv::ResetTextures();
}
BENCHMARK(BM_NpcTickOfTheWindow)->Unit(benchmark::kMicrosecond);

// The floor: the same list split into its records and fields once.
void BM_SplitTheSameNpcList(benchmark::State& state) {
    mv::GameState g;
    MakeLevel(g);
    for (auto _ : state) {
        std::size_t fields = 0;
        for (std::string_view npc : mv::SplitSkippingEmpty(g.Level.MapNPCs, ';'))
            fields += mv::SplitAll(npc, ':').size();
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(BM_SplitTheSameNpcList)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QApplication app(argc, argv);
    mv::platform::UseVirtualClock();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
