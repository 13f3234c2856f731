#include <QCoreApplication>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/clock.h"
#include "platform/system/timer.h"

namespace mv::platform {
namespace {

class VirtualClockTest : public ::testing::Test {
protected:
    void SetUp() override { UseVirtualClock(); }

    // Records "name@time" for each tick.
    std::function<void()> Log(const std::string& name) {
        return [this, name] { log.push_back(name + "@" + std::to_string(Now())); };
    }
    std::vector<std::string> log;
};

TEST_F(VirtualClockTest, TimersTickInTimeOrderAtTheirIntervals) {
    Timer fast(Log("fast"), 30, true);
    Timer slow(Log("slow"), 50, true);
    Timer off(Log("off"), 10, false);
    Timer zero(Log("zero"), 0, true);  // an interval of 0 never ticks
    AdvanceVirtualClock(100);
    EXPECT_EQ(log, (std::vector<std::string>{"fast@30", "slow@50", "fast@60", "fast@90", "slow@100"}));
    EXPECT_EQ(Now(), 100);
}

TEST_F(VirtualClockTest, TimersDueTogetherTickInTheOrderTheyWereStarted) {
    Timer second(Log("second"), 20, false);
    Timer first(Log("first"), 20, true);
    second.SetEnabled(true);
    AdvanceVirtualClock(40);
    EXPECT_EQ(log, (std::vector<std::string>{"first@20", "second@20", "first@40", "second@40"}));
}

TEST_F(VirtualClockTest, ChangesMadeInsideATickTakeEffectFromThatMoment) {
    Timer later(Log("later"), 25, false);
    Timer victim(Log("victim"), 40, true);
    Timer starter(
        [&] {
            log.push_back("starter@" + std::to_string(Now()));
            later.SetEnabled(true);    // counts from 10: due at 35
            victim.SetEnabled(false);  // never reaches 40
            starter.SetEnabled(false);
        },
        10, true);
    AdvanceVirtualClock(70);
    EXPECT_EQ(log, (std::vector<std::string>{"starter@10", "later@35", "later@60"}));
}

TEST_F(VirtualClockTest, SettingTheIntervalRestartsTheCount) {
    Timer timer(Log("t"), 50, true);
    AdvanceVirtualClock(40);
    timer.SetInterval(30);  // from 40: due at 70, not 50
    AdvanceVirtualClock(40);
    EXPECT_EQ(log, (std::vector<std::string>{"t@70"}));
    EXPECT_EQ(timer.Interval(), 30);
}

TEST_F(VirtualClockTest, SleepMovesTimeWithoutTicksAndDoEventsTicksEachDueTimerOnce) {
    Timer a(Log("a"), 10, true);
    Timer b(Log("b"), 15, true);
    Sleep(100);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Now(), 100);
    DoEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"a@100", "b@100"}));
    DoEvents();  // nothing new is due
    EXPECT_EQ(log.size(), 2u);
    AdvanceVirtualClock(10);  // the missed periods are not made up
    EXPECT_EQ(log, (std::vector<std::string>{"a@100", "b@100", "a@110"}));
}

TEST_F(VirtualClockTest, PostedWorkRunsOnlyFromTheEventLoop) {
    bool ran = false;
    PostToMainThread([&] { ran = true; });
    EXPECT_FALSE(ran);
    DoEvents();
    EXPECT_TRUE(ran);
}

TEST_F(VirtualClockTest, ATickIsNotReenteredByDoEventsInsideIt) {
    int depth = 0, maxDepth = 0, ticks = 0;
    Timer timer;
    timer.SetTickHandler([&] {
        ++ticks;
        maxDepth = std::max(maxDepth, ++depth);
        Sleep(50);  // a long operation that lets events run
        DoEvents();
        --depth;
    });
    timer.SetInterval(10);
    timer.SetEnabled(true);
    AdvanceVirtualClock(10);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(ticks, 1);
}

TEST_F(VirtualClockTest, ATimerMayBeDestroyedByItsOwnTick) {
    auto timer = std::make_unique<Timer>();
    int ticks = 0;
    timer->SetTickHandler([&] {
        ++ticks;
        timer.reset();
    });
    timer->SetInterval(5);
    timer->SetEnabled(true);
    AdvanceVirtualClock(50);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timer, nullptr);
}

TEST_F(VirtualClockTest, APausedTimerGoesOnWithWhatWasLeftOfItsCount) {
    Timer timer(Log("t"), 60, true);
    AdvanceVirtualClock(40);
    timer.Pause();
    EXPECT_FALSE(timer.Enabled());
    AdvanceVirtualClock(500);
    timer.Resume();  // 20 left: due at 560, then every 60
    AdvanceVirtualClock(100);
    EXPECT_EQ(log, (std::vector<std::string>{"t@560", "t@620"}));

    // Enabling, disabling or a new interval forgets the paused count.
    log.clear();
    AdvanceVirtualClock(30);  // 30 into a count
    timer.Pause();
    timer.SetEnabled(true);  // counts afresh from 670
    AdvanceVirtualClock(60);
    timer.Pause();
    timer.SetEnabled(false);
    timer.Resume();  // nothing was paused: a fresh count from 730
    AdvanceVirtualClock(60);
    EXPECT_EQ(log, (std::vector<std::string>{"t@730", "t@790"}));
}

// Another thread (the audio thread with a tune's end) may post at any time:
// while an application is made or destroyed, and while the program's
// statics are torn down at its end.
void PostWhileApplicationsComeAndGoThenEnd() {
    static std::atomic<int> posted{0}, ran{0};
    std::thread([] {
        for (;;) {
            PostToMainThread([] { ++ran; });
            ++posted;
            std::this_thread::yield();
        }
    }).detach();
    while (posted < 100) std::this_thread::yield();
    int argc = 1;
    char name[] = "clock_timer_test";
    char* argv[] = {name, nullptr};
    for (int round = 0; round < 50; ++round) {
        auto app = std::make_unique<QCoreApplication>(argc, argv);
        DoEvents();
        app.reset();
        DoEvents();
    }
    DoEvents();
    if (ran == 0) std::_Exit(2);  // the work was lost
    std::exit(0);
}

TEST(PostToMainThreadTest, IsSafeFromAnotherThreadAsApplicationsComeAndGoAndTheProgramEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, on the real clock
    EXPECT_EXIT(PostWhileApplicationsComeAndGoThenEnd(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace mv::platform
