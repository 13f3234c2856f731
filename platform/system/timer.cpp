#include "platform/system/timer.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

#include "platform/system/clock.h"
#include "platform/system/timer_impl.h"

namespace mv::platform {

void Timer::Impl::Restart() {
    if (isVirtual) {
        due = Now() + interval;
        sequence = detail::NextVirtualSequence();
        return;
    }
    if (Ticking()) {
        qtimer->start(interval);
    } else {
        qtimer->stop();
    }
}

std::int64_t Timer::Impl::Left() const {
    if (isVirtual) return std::max<std::int64_t>(0, due - Now());
    return qtimer->isActive() ? std::max(0, qtimer->remainingTime()) : interval;
}

void Timer::Impl::Fire() {
    if (running || !Ticking() || !tick) return;
    // Keeps this state alive even if the handler destroys its Timer, and the
    // handler itself alive if it replaces it.
    auto self = shared_from_this();
    auto handler = tick;
    running = true;
    handler();
    running = false;
}

Timer::Timer(std::function<void()> tick, int intervalMs, bool enabled)
    : impl_(std::make_shared<Impl>()) {
    impl_->tick = std::move(tick);
    impl_->interval = std::max(0, intervalMs);
    impl_->enabled = enabled;
    impl_->isVirtual = VirtualClockActive();
    if (impl_->isVirtual) {
        detail::RegisterVirtualTimer(impl_);
    } else {
        impl_->qtimer = std::make_unique<QTimer>();
        // The game's timers count single milliseconds; a coarse timer would
        // round them to whatever suits the system.
        impl_->qtimer->setTimerType(Qt::PreciseTimer);
        std::weak_ptr<Impl> weak = impl_;
        QObject::connect(impl_->qtimer.get(), &QTimer::timeout, [weak] {
            auto impl = weak.lock();
            if (!impl) return;
            // The first tick after a resume ends the short count: the timer
            // goes on at its interval.
            if (impl->Ticking() && impl->qtimer->interval() != impl->interval) impl->qtimer->start(impl->interval);
            impl->Fire();
            // The handler destroyed its Timer: this is the last owner, and the
            // QTimer must not be deleted inside its own signal.
            if (impl.use_count() == 1 && impl->qtimer) {
                impl->qtimer->stop();
                impl->qtimer.release()->deleteLater();
            }
        });
    }
    impl_->Restart();
}

Timer::~Timer() {
    impl_->enabled = false;
    impl_->tick = nullptr;
    if (impl_->qtimer) impl_->qtimer->stop();
}

void Timer::SetTickHandler(std::function<void()> tick) { impl_->tick = std::move(tick); }

void Timer::SetInterval(int ms) {
    impl_->pausedLeft.reset();
    impl_->interval = std::max(0, ms);
    impl_->Restart();
}

int Timer::Interval() const { return impl_->interval; }

void Timer::SetEnabled(bool enabled) {
    impl_->pausedLeft.reset();
    if (impl_->enabled == enabled) return;
    impl_->enabled = enabled;
    impl_->Restart();
}

bool Timer::Enabled() const { return impl_->enabled; }

void Timer::Pause() {
    if (!impl_->enabled) return;
    const std::int64_t left = impl_->Left();
    SetEnabled(false);
    impl_->pausedLeft = left;
}

void Timer::Resume() {
    const std::optional<std::int64_t> left = std::exchange(impl_->pausedLeft, std::nullopt);
    if (!left || impl_->enabled) {
        SetEnabled(true);
        return;
    }
    Impl& t = *impl_;
    t.enabled = true;
    if (t.isVirtual) {
        t.due = Now() + *left;
        t.sequence = detail::NextVirtualSequence();
    } else if (t.Ticking()) {
        t.qtimer->start(static_cast<int>(*left));
    }
}

}  // namespace mv::platform
