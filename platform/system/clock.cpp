#include "platform/system/clock.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/system/timer_impl.h"

namespace mv::platform {
namespace {

struct VirtualClock {
    std::atomic<bool> active = false;
    std::int64_t now = 0;
    std::uint64_t sequence = 0;
    std::vector<std::weak_ptr<Timer::Impl>> timers;
};

// Never destroyed, as the posted work below: another thread asks it.
VirtualClock& Virtual() {
    static auto* clock = new VirtualClock;
    return *clock;
}

// Work posted from any thread, run by DoEvents and, while a Qt application
// lives (off the virtual clock), from its event loop, which is woken for
// it. The work itself never passes through Qt's queue: this mutex is all
// that hands it from thread to thread. Never destroyed: a thread may post
// while the program's statics are torn down.
struct PostedWork {
    std::mutex mutex;
    std::deque<std::function<void()>> queue;
    // From the end of the application's construction to the start of its
    // destruction.
    QCoreApplication* application = nullptr;
    bool wakeUpPending = false;  // the application's loop has a run queued
};

PostedWork& Posted() {
    static auto* posted = new PostedWork;
    return *posted;
}

// Runs the work queued so far; work it posts waits for the next round, so a
// notification that re-posts itself cannot hold the caller forever.
void RunPostedWork() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(Posted().mutex);
        batch.swap(Posted().queue);
        Posted().wakeUpPending = false;
    }
    for (auto& work : batch) work();
}

void ApplicationEnds() {
    std::lock_guard lock(Posted().mutex);
    Posted().application = nullptr;
    Posted().wakeUpPending = false;  // the application's queue goes with it
}

void ApplicationStarts() {
    {
        std::lock_guard lock(Posted().mutex);
        Posted().application = QCoreApplication::instance();
        Posted().wakeUpPending = false;
    }
    qAddPostRoutine(ApplicationEnds);
}
Q_COREAPP_STARTUP_FUNCTION(ApplicationStarts)

// The timer due next (earliest, then first scheduled) at or before limit.
std::shared_ptr<Timer::Impl> NextDueTimer(std::int64_t limit) {
    auto& timers = Virtual().timers;
    std::erase_if(timers, [](const auto& weak) { return weak.expired(); });
    std::shared_ptr<Timer::Impl> best;
    for (const auto& weak : timers) {
        auto timer = weak.lock();
        if (!timer || !timer->Ticking() || timer->running || !timer->tick || timer->due > limit) continue;
        if (!best || timer->due < best->due ||
            (timer->due == best->due && timer->sequence < best->sequence)) {
            best = timer;
        }
    }
    return best;
}

void FireVirtual(const std::shared_ptr<Timer::Impl>& timer) {
    auto& clock = Virtual();
    // A tick that comes late (after a Sleep) is not repeated for the periods
    // it missed: the next one counts from now, as a real timer does.
    if (timer->due > clock.now) clock.now = timer->due;
    timer->due = clock.now + timer->interval;
    timer->sequence = ++clock.sequence;
    timer->Fire();
}

std::int64_t RealNow() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

namespace detail {
void RegisterVirtualTimer(const std::shared_ptr<Timer::Impl>& timer) { Virtual().timers.push_back(timer); }
std::uint64_t NextVirtualSequence() { return ++Virtual().sequence; }
}  // namespace detail

std::int64_t Now() { return Virtual().active ? Virtual().now : RealNow(); }

void Sleep(std::int64_t ms) {
    if (ms <= 0) return;
    if (Virtual().active) {
        Virtual().now += ms;
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

namespace {

// The real time DoEvents last handled the window's queue, in steady-clock
// ticks; and whether work was posted here since.
std::atomic<std::int64_t> lastHandled{0};
std::atomic<bool> workPosted{false};

std::int64_t SteadyTicks() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

}  // namespace

void DoEvents() {
    workPosted = false;
    lastHandled = SteadyTicks();
    RunPostedWork();
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    if (!Virtual().active) return;
    // Each timer already due ticks once, in time order; a tick reschedules
    // its timer past now, and a timer enabled meanwhile is not due yet.
    const auto now = Virtual().now;
    std::vector<std::shared_ptr<Timer::Impl>> due;
    for (const auto& weak : Virtual().timers) {
        if (auto timer = weak.lock(); timer && timer->Ticking() && timer->due <= now) due.push_back(timer);
    }
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->sequence < b->sequence;
    });
    for (auto& timer : due) {
        if (timer->Ticking() && !timer->running && timer->tick && timer->due <= now) FireVirtual(timer);
    }
}

void DoPendingEvents() {
    static const VirtualClock& clock = Virtual();
    if (clock.active || workPosted) {
        DoEvents();
        return;
    }
    // Reading the clock costs more than the rest: it is read on every 32nd
    // call only.
    static unsigned calls = 0;
    if (++calls % 32 != 0) return;
    constexpr auto kInterval = std::chrono::steady_clock::duration(std::chrono::milliseconds(1)).count();
    if (SteadyTicks() - lastHandled >= kInterval) DoEvents();
}

void PostToMainThread(std::function<void()> work) {
    auto& posted = Posted();
    std::lock_guard lock(posted.mutex);
    posted.queue.push_back(std::move(work));
    workPosted = true;
    // The application cannot end while it is woken: its end takes the lock.
    if (posted.application && !posted.wakeUpPending && !Virtual().active) {
        posted.wakeUpPending = true;
        QMetaObject::invokeMethod(posted.application, [] { RunPostedWork(); }, Qt::QueuedConnection);
    }
}

void UseVirtualClock() {
    auto& clock = Virtual();
    clock.active = true;
    clock.now = 0;
    clock.timers.clear();
    std::lock_guard lock(Posted().mutex);
    Posted().queue.clear();
}

bool VirtualClockActive() { return Virtual().active; }

void AdvanceVirtualClock(std::int64_t ms) {
    auto& clock = Virtual();
    const auto target = clock.now + std::max<std::int64_t>(0, ms);
    RunPostedWork();
    while (auto timer = NextDueTimer(target)) {
        FireVirtual(timer);
        RunPostedWork();
    }
    clock.now = target;
}

}  // namespace mv::platform
