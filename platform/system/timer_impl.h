#pragma once
// Inside the platform layer only: the state behind a Timer, shared by the
// real (QTimer) and the virtual clock.
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/system/timer.h"

namespace mv::platform {

struct Timer::Impl : std::enable_shared_from_this<Timer::Impl> {
    std::function<void()> tick;
    int interval = 0;
    bool enabled = false;
    bool running = false;  // inside its own tick handler
    // What was left of the count when the timer was paused.
    std::optional<std::int64_t> pausedLeft;

    // Real clock.
    std::unique_ptr<QTimer> qtimer;

    // Virtual clock: when the next tick is due, and the order among ticks due
    // at the same time.
    bool isVirtual = false;
    std::int64_t due = 0;
    std::uint64_t sequence = 0;

    bool Ticking() const { return enabled && interval > 0; }
    void Restart();
    void Fire();
    std::int64_t Left() const;  // of the running count, in milliseconds
};

namespace detail {
// The virtual clock's bookkeeping (clock.cpp).
void RegisterVirtualTimer(const std::shared_ptr<Timer::Impl>& timer);
std::uint64_t NextVirtualSequence();
}  // namespace detail

}  // namespace mv::platform
