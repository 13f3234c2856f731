// Opening the journal of 1,000, 5,000 and 20,000 entries, each naming a
// quest variable of its own that was never set (so each open creates them
// all anew), through the game window; beside it, the plain copy of the same
// journal text. The time per entry stays the same.
#include <benchmark/benchmark.h>

#include <string>

#include <QApplication>
#include <QFrame>

#include "platform/ui/long_text_box.h"
#include "state/game_state.h"
#include "state/main_window.h"

namespace {

std::string Journal(int entries) {
    std::string journal;
    for (int i = 0; i < entries; ++i)
        journal += "\xA3" "Quest " + std::to_string(i) + ";Find the lost key of the old mill, number " +
                   std::to_string(i) + ".;Quest" + std::to_string(i);
    return journal;
}

void BM_OpenTheJournal(benchmark::State& state) {
    mv::ResetGame();
    const int entries = static_cast<int>(state.range(0));
    mv::Game().Player.JournalText = Journal(entries);
    mv::Main window;
    for (auto _ : state) {
        state.PauseTiming();
        mv::Game().Player.UserVariables.Clear();
        window.journalframe->hide();
        state.ResumeTiming();
        window.ShowJournal();
    }
    if (window.txtJE->lineCount() < 2 * entries) state.SkipWithError("the journal was not shown whole");
    state.counters["per_entry"] =
        benchmark::Counter(entries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    mv::ResetGame();
}
BENCHMARK(BM_OpenTheJournal)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The floor: the same journal text copied once.
void BM_CopyTheSameJournalText(benchmark::State& state) {
    const std::string journal = Journal(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string copy = journal;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyTheSameJournalText)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
