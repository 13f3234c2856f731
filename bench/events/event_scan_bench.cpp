// The event scan as the game window runs it, with the window's pending
// events offered after every element: one scan of 1,500 events of one cell,
// each with two conditions (the second fails, so every event is tested and
// held back), beside the floor of copying the same list once; and the step
// onto a cell of 1,500, 5,000 and 20,000 events that all fire, one scan
// after the other, whose time per event stays the same. The scan is also
// measured with 1,000, 5,000 and 20,000 user variables beside the 10 of an
// ordinary game, the tested one last: its time stays the same.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <QApplication>

#include "platform/graphics/picture.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/textures.h"

namespace {

constexpr int kEvents = 1500;

std::string CellEvents(const std::string& conditions, const std::string& actions, int events = kEvents) {
    std::string list;
    for (int i = 0; i < events; ++i)
        list += "\xDC" "Event " + std::to_string(i) + "\xA3" "2;2\xA3" + conditions + "\xA3" + actions;
    return list;
}

const std::string kTwoConditions = "\xF4&Player Gold:>=:100\xF4&Door:==:1";

// `count` user variables, the scan's "Door" last.
std::string Variables(int count) {
    std::string variables;
    for (int i = 1; i < count; ++i) variables += "|Quest step " + std::to_string(i) + "=" + std::to_string(i % 3);
    return variables + "|Door=0";
}

void PrepareGame(int variables = 1) {
    mv::ResetGame();
    mv::GameState& g = mv::Game();
    g.Flags.GameRunning = true;
    g.Player.PlayerGold = mv::GameValue::Number(500);
    g.Player.UserVariables.Assign(Variables(variables));
    g.Level.MapWidth = mv::GameValue::Number(17);
    g.Level.MapHeight = mv::GameValue::Number(16);
    mv::GameTextures().picTilesT = mv::platform::NewPicture(1200, 1200);
}

void BM_ScanOf1500EventsInTheWindow(benchmark::State& state) {
    PrepareGame(static_cast<int>(state.range(0)));
    const std::string list = CellEvents(kTwoConditions, "*&Player Gold: += :1^1");
    mv::Main window;
    const mv::GameValue two = mv::GameValue::Number(2);
    for (auto _ : state) window.CheckEvents(false, two, two, list);
    if (mv::Game().Message.leftoverevents != list) state.SkipWithError("not every event was held back");
    mv::ResetGame();
    mv::ResetTextures();
}
BENCHMARK(BM_ScanOf1500EventsInTheWindow)->Arg(10)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The floor: the same list copied once.
void BM_CopyTheSameEventList(benchmark::State& state) {
    const std::string list = CellEvents(kTwoConditions, "*&Player Gold: += :1^1");
    for (auto _ : state) {
        std::string copy = list;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyTheSameEventList)->Unit(benchmark::kMicrosecond);

// Every event of the cell fires, one after the other: a step onto the cell
// ends with the gold up by one per event. "per_event" is the time of one
// event's scan and run; it does not grow with the events of the cell.
void BM_StepOntoACellWhoseEventsAllFire(benchmark::State& state) {
    PrepareGame();
    const int events = static_cast<int>(state.range(0));
    const std::string list = CellEvents("", "*&Player Gold: += :1^1", events);
    mv::Main window;
    const mv::GameValue two = mv::GameValue::Number(2);
    for (auto _ : state) {
        mv::Game().Player.PlayerGold = mv::GameValue::Number(0);
        window.CheckEvents(false, two, two, list);
    }
    if (mv::Game().Player.PlayerGold.asNumber() != events) state.SkipWithError("not every event fired");
    state.counters["per_event"] =
        benchmark::Counter(events, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    mv::ResetGame();
    mv::ResetTextures();
}
BENCHMARK(BM_StepOntoACellWhoseEventsAllFire)->Arg(1500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
