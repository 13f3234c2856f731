#pragma once
#include <cstdint>
#include <functional>

namespace mv::platform {

// The program's clock. In a running program it is the real clock and timers
// run on Qt's event loop. A test switches the whole process to a virtual
// clock before it creates any timer: then time moves only when the test
// advances it, and nothing ever sleeps for real.

// Milliseconds since an arbitrary fixed start (never goes back).
std::int64_t Now();

// Blocks for ms milliseconds. Nothing else runs meanwhile: on the virtual
// clock the time moves on and the timers that fall due wait for the next
// DoEvents or AdvanceVirtualClock.
void Sleep(std::int64_t ms);

// Lets pending work run: posted notifications and window events, and (on the
// virtual clock) the timers already due, each at most once.
void DoEvents();

// DoEvents for loops that offer the window its queue after every element of
// a long list (the event scan): work posted here is run at once, and the
// window's queue is handled whenever a millisecond has passed since it was
// last handled, so a key or a timer waits no longer than that; in between
// the call costs next to nothing. On the virtual clock it is DoEvents.
void DoPendingEvents();

// Queues work for the program's main thread; it runs from the event loop (or
// DoEvents), never inside the caller. Safe to call from any thread.
void PostToMainThread(std::function<void()> work);

// --- Virtual clock (tests) ---

// Switches the process to the virtual clock at time 0. Calling it again (a
// test's set-up) starts again from 0 and forgets the virtual timers and
// posted work of before. Timers made on the real clock stay on it.
void UseVirtualClock();
bool VirtualClockActive();

// Moves the virtual time on by ms, firing every timer that falls due on the
// way in time order (timers due at the same moment in the order they were
// scheduled) and running posted work before each timer and at the end.
void AdvanceVirtualClock(std::int64_t ms);

}  // namespace mv::platform
