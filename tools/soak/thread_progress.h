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
#include <map>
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

// Every thread of a process, for a program that has not shown its window
// yet: its start may be worked at by other threads while the main thread
// waits for them.
struct ProcessLook {
    int pid = 0;
    bool seen = false;
    std::map<int, ThreadLook> threads;  // by thread id
};
ProcessLook LookAtProcess(int pid);

// A process made progress when any of its threads did by the rule above,
// or threads started or ended between the looks; else the main thread's
// words say where it stays.
Progress ProgressBetween(const ProcessLook& before, const ProcessLook& after);

}  // namespace mv::soak
