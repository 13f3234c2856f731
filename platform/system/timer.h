#pragma once
#include <functional>
#include <memory>

namespace mv::platform {

// A window timer: while enabled with an interval above 0 it calls its tick
// handler every interval milliseconds. An interval of 0 never ticks (as a
// disabled timer). Setting the interval or enabling the timer starts the
// count afresh from now. A tick never starts while the same timer's handler
// is still running (for example when the handler calls DoEvents).
//
// Runs on the clock chosen when the timer is made (see clock.h): the real
// clock uses QTimer and needs a Qt application; the virtual clock ticks only
// when a test advances it.
class Timer {
public:
    explicit Timer(std::function<void()> tick = {}, int intervalMs = 0, bool enabled = false);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void SetTickHandler(std::function<void()> tick);
    void SetInterval(int ms);
    int Interval() const;
    void SetEnabled(bool enabled);
    bool Enabled() const;
    // Stops an enabled timer and keeps what was left of its count; Resume
    // enables it again and the next tick comes when that much has passed.
    // Enabling, disabling or a new interval in between forgets the count, and
    // Resume without a kept count enables the timer as SetEnabled does.
    void Pause();
    void Resume();

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace mv::platform
