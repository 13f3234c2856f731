#pragma once
// The processes a soak run makes start, watched to their end. The driver
// adopts the orphans among its descendants (a program started detached, as
// the level editor starts Pixwright, is one the moment its starter lets go),
// so that it learns how each of them ended, by its name, even one that ends
// between two looks.
#include <chrono>
#include <string>
#include <vector>

namespace mv::soak {

// Makes this process the one that adopts its descendants' orphans.
bool AdoptOrphans();

struct WatchedProcess {
    int pid = 0;
    std::string name;  // as the system knows it: the executable's file name
};

// The live descendants of this process, each with its name.
std::vector<WatchedProcess> Descendants();

struct ProcessEnd {
    WatchedProcess process;
    bool clean = false;  // exit status 0
    std::string how;     // "exit code 0", "exit code 1", "signal 6 (Aborted)"
};

// The children of this process (adopted ones included) that have ended
// since the last call, each reaped; returns at once.
std::vector<ProcessEnd> ReapEnded();

// Whether the process has ended (a child of this process is looked at
// without being reaped).
bool HasEnded(int pid);

// How long ago the process started (zero when it cannot be read).
std::chrono::milliseconds AgeOf(int pid);

// What a wait status says: "exit code N" or "signal N (name)".
std::string HowEnded(int status);

// The fields of a /proc stat file (of a process or of a thread) after the
// name in parentheses, which may hold blanks and parentheses itself: the
// state first ("R", "S"...), the parent next; none when it cannot be read.
std::vector<std::string> StatFields(const std::string& file);

}  // namespace mv::soak
