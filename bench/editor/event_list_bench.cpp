// The event editor's level event list on a level with 1,500 events, each with
// a condition and four actions: DrawEvents (the list filled from the level's
// events) and SyncEvents (the level's events rewritten in the list's order,
// then drawn), beside the plain copy of the same event text in the same run.
#include <benchmark/benchmark.h>

#include <string>

#include <QListWidget>

#include "editor/events/event_creator.h"
#include "editor/events/level_event_list.h"
#include "editor/map/level_maker.h"

namespace {

constexpr int kEvents = 1500;

std::string LevelEventsText() {
    std::string events;
    for (int i = 0; i < kEvents; ++i) {
        events += "\xDC" "Event " + std::to_string(i) + "\xA3" + std::to_string(i % 200) + ";" +
                  std::to_string(i / 200) + "\xA3\xF4&Door:==:1\xA3*&Player Gold: += :10^1*Guard;Hello there, "
                  "traveller! The road north is closed.^2*Player;:Move Right:Move Down;200^5*Quest;Find the "
                  "key;KeyFound^9";
    }
    return events;
}

struct Editor {
    mv::LevelMaker maker;
    mv::EventCreator* creator = nullptr;
    Editor() {
        maker.EndProgram = [] {};
        maker.state.level.LevelEvents = LevelEventsText();
        creator = &mv::EventCreator::Get();
    }
    ~Editor() { delete mv::EventCreator::Existing(); }
};

void BM_DrawEventsOf1500(benchmark::State& state) {
    Editor e;
    for (auto _ : state) e.creator->DrawEvents();
    if (e.creator->lsteventlist->count() != kEvents) state.SkipWithError("not every event listed");
}
BENCHMARK(BM_DrawEventsOf1500)->Unit(benchmark::kMillisecond);

// The selected event moved to the top of the list, then SyncEvents.
void BM_SyncEventsOf1500(benchmark::State& state) {
    Editor e;
    e.creator->DrawEvents();
    QListWidget* list = e.creator->lsteventlist;
    for (auto _ : state) {
        state.PauseTiming();
        list->insertItem(0, list->takeItem(kEvents / 2));
        list->setCurrentRow(0);
        state.ResumeTiming();
        e.creator->SyncEvents();
    }
    if (mv::LevelEventPieces(e.maker.state.level.LevelEvents).size() != kEvents) {
        state.SkipWithError("an event was lost");
    }
}
BENCHMARK(BM_SyncEventsOf1500)->Unit(benchmark::kMillisecond);

// The floor: one plain copy of the same event text.
void BM_PlainCopyOfTheSameEvents(benchmark::State& state) {
    const std::string events = LevelEventsText();
    for (auto _ : state) {
        std::string copy = events;
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(events.size() * state.iterations()));
}
BENCHMARK(BM_PlainCopyOfTheSameEvents)->Unit(benchmark::kMillisecond);

}  // namespace
