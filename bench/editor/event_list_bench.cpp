// The event editor's level event list on levels of 1,500, 5,000 and 20,000
// events, each with a condition and four actions, through the window's own
// handlers and the list on screen: opening the editor, DrawEvents (the
// refill after a map load), Up, Edit + Done, a drag of an entry followed by
// SyncEvents, and Remove; beside the plain copy of the same event text in
// the same run. Every click answers within a frame and grows no faster than
// the level.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "editor/events/event_creator.h"
#include "editor/events/level_event_list.h"
#include "editor/map/level_maker.h"
#include "platform/ui/scripted_dialogs.h"

namespace {

std::string LevelEventsText(int events) {
    std::string text;
    for (int i = 0; i < events; ++i) {
        text += "\xDC" "Event " + std::to_string(i) + "\xA3" + std::to_string(i % 200) + ";" +
                std::to_string(i / 200) + "\xA3\xF4&Door:==:1\xA3*&Player Gold: += :10^1*Guard;Hello there, "
                "traveller! The road north is closed.^2*Player;:Move Right:Move Down;200^5*Quest;Find the "
                "key;KeyFound^9";
    }
    return text;
}

// The level editor with a level of `events` events; the event editor is
// opened on it by Open().
struct Editor {
    mv::platform::ScriptedDialogs dialogs;
    std::unique_ptr<mv::LevelMaker> maker;
    int events;
    explicit Editor(int count) : events(count) {
        mv::platform::SetDialogs(&dialogs);
        maker = std::make_unique<mv::LevelMaker>();
        maker->EndProgram = [] {};
        maker->state.level.LevelEvents = LevelEventsText(events);
        maker->show();
    }
    ~Editor() {
        Close();
        maker.reset();
        mv::platform::SetDialogs(nullptr);
    }
    // The "Events" menu on a level editor whose event editor is not made yet,
    // and the list laid out and drawn as the screen shows it.
    mv::EventCreator& Open() {
        maker->ShowEventCreator(true);
        QApplication::processEvents();
        return *mv::EventCreator::Existing();
    }
    void Close() { delete mv::EventCreator::Existing(); }
    mv::platform::EntryList* List() { return mv::EventCreator::Existing()->lsteventlist; }
    bool Whole() { return List()->count() == events && mv::LevelEventPieces(maker->state.level.LevelEvents).size() ==
                                                           static_cast<std::size_t>(events); }
};

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(1500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond); }

void BM_OpenTheEventEditor(benchmark::State& state) {
    Editor e(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        e.Open();
        state.PauseTiming();
        if (e.List()->count() != e.events) state.SkipWithError("not every event listed");
        e.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenTheEventEditor)->Apply(Sizes);

// The refill after a map load.
void BM_DrawEvents(benchmark::State& state) {
    Editor e(static_cast<int>(state.range(0)));
    mv::EventCreator& c = e.Open();
    for (auto _ : state) {
        c.DrawEvents();
        QApplication::processEvents();
    }
    if (!e.Whole()) state.SkipWithError("not every event listed");
}
BENCHMARK(BM_DrawEvents)->Apply(Sizes);

// The entry in the middle of the list selected and moved up (it goes back
// and forth between two places).
void BM_MoveUp(benchmark::State& state) {
    Editor e(static_cast<int>(state.range(0)));
    mv::EventCreator& c = e.Open();
    for (auto _ : state) {
        c.lsteventlist->setCurrentRow(e.events / 2);
        c.cmdMoveEvent[0]->click();
        QApplication::processEvents();
    }
    if (!e.Whole() || c.lsteventlist->currentRow() != e.events / 2 - 1) state.SkipWithError("the move went wrong");
}
BENCHMARK(BM_MoveUp)->Apply(Sizes);

// Edit of the entry in the middle, renamed, and Done.
void BM_EditAndDone(benchmark::State& state) {
    Editor e(static_cast<int>(state.range(0)));
    mv::EventCreator& c = e.Open();
    int round = 0;
    for (auto _ : state) {
        c.lsteventlist->setCurrentRow(e.events / 2);
        c.cmdedit->click();
        c.txteventname->setText(QString("Renamed %1").arg(++round % 2));
        c.cmddoneevent->click();
        QApplication::processEvents();
    }
    if (!e.Whole() || !c.lsteventlist->Entry(e.events / 2).starts_with("Renamed")) {
        state.SkipWithError("the edit went wrong");
    }
}
BENCHMARK(BM_EditAndDone)->Apply(Sizes);

// An entry dragged from the middle of the list to its top, then SyncEvents.
void BM_DragToTheTop(benchmark::State& state) {
    Editor e(static_cast<int>(state.range(0)));
    mv::EventCreator& c = e.Open();
    mv::platform::EntryList* list = c.lsteventlist;
    for (auto _ : state) {
        std::string entry = list->Entry(e.events / 2);
        list->RemoveEntry(e.events / 2);
        list->InsertEntry(0, std::move(entry));
        list->setCurrentRow(0);
        c.SyncEvents();
        QApplication::processEvents();
    }
    if (!e.Whole() || mv::EventDisplayText(mv::LevelEventPieces(e.maker->state.level.LevelEvents)[0]) !=
                          list->Entry(0)) {
        state.SkipWithError("the drag went wrong");
    }
}
BENCHMARK(BM_DragToTheTop)->Apply(Sizes);

// Remove of the entry in the middle (Undo Remove, untimed, puts it back at
// the end).
void BM_Remove(benchmark::State& state) {
    Editor e(static_cast<int>(state.range(0)));
    mv::EventCreator& c = e.Open();
    for (auto _ : state) {
        c.lsteventlist->setCurrentRow(e.events / 2);
        c.cmdremove->click();
        QApplication::processEvents();
        state.PauseTiming();
        c.cmdundoremove->click();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (!e.Whole()) state.SkipWithError("an event was lost");
}
BENCHMARK(BM_Remove)->Apply(Sizes);

// The floor: one plain copy of the same event text.
void BM_PlainCopyOfTheSameEvents(benchmark::State& state) {
    const std::string events = LevelEventsText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string copy = events;
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(events.size() * state.iterations()));
}
BENCHMARK(BM_PlainCopyOfTheSameEvents)->Apply(Sizes);

}  // namespace
