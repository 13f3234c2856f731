#pragma once
// Whether a program whose window does not answer is still working through
// the input sent to it or is stuck, from two looks at its main thread (the
// one that runs its event loop and answers the window manager) some
// seconds apart. A thread that made read or write system calls between the
// looks (it takes its input and draws what it did with it), or waits in
// another system call than before, made progress; one that waits where it
// waited (a lock, a pipe) or runs without a single system call (a loop)
// made none.
#include <cstdint>
#include <string>

namespace mv::soak {

struct ThreadLook {
    bool seen = false;           // the thread's state could be read
    char state = '?';            // 'R' running, 'S' asleep, 'D' in the kernel, 'T' stopped...
    std::uint64_t cpuTicks = 0;  // processor time used, user and system, in clock ticks
    // Where it waits: "running", or the system call's number, arguments and
    // the stack and instruction pointers it was made from; empty when unread.
    std::string call;
    std::string waitsIn;  // the kernel function it sleeps in, when told
    bool countsSeen = false;
    std::uint64_t reads = 0, writes = 0;  // read and write system calls made so far
};

// The main thread of the process now (not seen when the process is gone
// or cannot be looked at).
ThreadLook LookAtMainThread(int pid);

struct Progress {
    bool made = false;
    std::string how;  // what the thread did, or where it stays, in words
};
Progress ProgressBetween(const ThreadLook& before, const ThreadLook& after);

}  // namespace mv::soak
