#include "platform/system/timer.h"

#include <QCoreApplication>
#include <algorithm>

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
    impl_->interval = std::max(0, ms);
    impl_->Restart();
}

int Timer::Interval() const { return impl_->interval; }

void Timer::SetEnabled(bool enabled) {
    if (impl_->enabled == enabled) return;
    impl_->enabled = enabled;
    impl_->Restart();
}

bool Timer::Enabled() const { return impl_->enabled; }

}  // namespace mv::platform
