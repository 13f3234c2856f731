/*
 * Reads a running process's threads from /proc and judges whether it moved on between two readings
 * taken some time apart. LookAtThread turns one task's stat, syscall, wchan and io files into a
 * ThreadLook. LookAtProcess gathers one look per task entry, keyed by thread id. The thread
 * comparison tests checks in a fixed order: changed read or write counts, then a changed system
 * call, then a wording of where the thread stays. The process comparison first counts threads that
 * started or ended, then asks the main thread, then each other thread.
 */
#include "tools/soak/thread_progress.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "tools/soak/process_watch.h"

namespace mv::soak {

namespace {

// Gives the empty string when the file cannot be opened or is empty, since getline then leaves the
// line untouched.
std::string FirstLine(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The value of a "name: value" line of a /proc file.
bool CountIn(const std::string& file, const std::string& name, std::uint64_t& value) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // rfind at position 0 tests only for the prefix, so "syscr" does not match "syscw".
        // strtoull skips the blank after the colon, so "syscr: 120" gives 120.
        if (line.rfind(name + ":", 0) != 0) continue;
        value = std::strtoull(line.c_str() + name.size() + 1, nullptr, 10);
        return true;
    }
    return false;
}

// Ticks divided by the clock rate, two decimals: 250 ticks at 100 ticks a second gives "2.50".
std::string Seconds(std::uint64_t ticks) {
    std::ostringstream s;
    s.precision(2);
    s << std::fixed << static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return s.str();
}

ThreadLook LookAtThread(int pid, int tid) {
    ThreadLook look;
    const std::string thread = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/";
    const std::vector<std::string> fields = StatFields(thread + "stat");
    // The state, then ten fields to the user and system times.
    if (fields.size() < 13 || fields[0].empty()) return look;
    look.seen = true;
    look.state = fields[0][0];
    // Counted from the state at index 0, indexes 11 and 12 are the user and system times, summed.
    look.cpuTicks = std::strtoull(fields[11].c_str(), nullptr, 10) + std::strtoull(fields[12].c_str(), nullptr, 10);
    look.call = FirstLine(thread + "syscall");
    look.waitsIn = FirstLine(thread + "wchan");
    // A wchan of "0" names no kernel function, so it is cleared, and the comparison then prints no
    // "(in ...)" part.
    if (look.waitsIn == "0") look.waitsIn.clear();
    // Counts are seen only when both lines are found; if syscr is missing, the writes are not read
    // at all.
    look.countsSeen = CountIn(thread + "io", "syscr", look.reads) && CountIn(thread + "io", "syscw", look.writes);
    return look;
}

}  // namespace

// The main thread's task id equals the process id.
ThreadLook LookAtMainThread(int pid) { return LookAtThread(pid, pid); }

Progress ProgressBetween(const ThreadLook& before, const ThreadLook& after) {
    if (!before.seen || !after.seen) return {false, "its main thread cannot be looked at"};
    // Any change in either count is progress, whatever the system call or state shows.
    if (before.countsSeen && after.countsSeen && (after.reads != before.reads || after.writes != before.writes))
        return {true, "its main thread made " + std::to_string(after.reads - before.reads) + " reads and " +
                          std::to_string(after.writes - before.writes) + " writes since the last look"};
    // The syscall line starts with the call number unless it reads "running"; two such lines that
    // differ (also in their arguments or pointers) mean the thread left one wait for another.
    const bool waiting = !before.call.empty() && before.call != "running" && !after.call.empty() && after.call != "running";
    if (waiting && before.call != after.call)
        return {true, "its main thread waits in another system call than at the last look"};
    const std::string unread = before.countsSeen && after.countsSeen ? "" : " (its reads and writes cannot be counted)";
    const std::string where = after.waitsIn.empty() ? "" : " (in " + after.waitsIn + ")";
    // A stopped thread is reported before the loop test, whatever its syscall line says.
    if (after.state == 'T' || after.state == 't') return {false, "its main thread is stopped" + where};
    // With the syscall file unread, a running state 'R' alone counts as a loop.
    if (after.call == "running" || (after.call.empty() && after.state == 'R'))
        return {false, "its main thread ran for " + Seconds(after.cpuTicks > before.cpuTicks ? after.cpuTicks - before.cpuTicks : 0) +
                           " s of processor time since the last look without a read or a write: a loop" + unread};
    if (after.call.empty()) return {false, "its main thread did nothing that can be seen since the last look" + where + unread};
    // The text before the first space is the system call number: "7 0x3 ..." gives "7".
    return {false, "its main thread waits where it waited at the last look" + where + ", in system call " +
                       after.call.substr(0, after.call.find(' ')) + unread};
}

ProcessLook LookAtProcess(int pid) {
    ProcessLook look;
    look.pid = pid;
    std::error_code error;
    // The error_code overload turns a vanished process into an empty loop rather than an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        // Entries whose names are not numbers give 0 and are skipped.
        const int tid = std::atoi(entry.path().filename().c_str());
        if (tid <= 0) continue;
        ThreadLook thread = LookAtThread(pid, tid);
        // A thread that ends between the listing and the read is left out.
        if (thread.seen) look.threads.emplace(tid, std::move(thread));
    }
    // The process counts as seen only when its main thread was read, which the lookups by pid
    // below rely on.
    look.seen = look.threads.count(pid) != 0;
    return look;
}

Progress ProgressBetween(const ProcessLook& before, const ProcessLook& after) {
    if (!before.seen || !after.seen) return {false, "it cannot be looked at"};
    int started = 0, ended = 0;
    // Threads are matched by id; a reused id counts as the same thread.
    for (const auto& [tid, look] : after.threads) started += before.threads.count(tid) == 0 ? 1 : 0;
    for (const auto& [tid, look] : before.threads) ended += after.threads.count(tid) == 0 ? 1 : 0;
    if (started > 0 || ended > 0)
        return {true, std::to_string(started) + " of its threads started and " + std::to_string(ended) +
                          " ended since the last look"};
    // Both maps hold the pid, because both looks are seen.
    const Progress main = ProgressBetween(before.threads.at(before.pid), after.threads.at(after.pid));
    if (main.made) return main;
    for (const auto& [tid, look] : after.threads) {
        if (tid == after.pid) continue;
        // With no thread started, every thread id of the later look is also in the earlier one, so
        // this lookup finds it.
        Progress other = ProgressBetween(before.threads.at(tid), look);
        if (!other.made) continue;
        const std::string prefix = "its main thread";
        // The main thread's wording is reused for the other thread by swapping its opening words.
        if (other.how.rfind(prefix, 0) == 0) other.how.replace(0, prefix.size(), "its thread " + std::to_string(tid));
        return other;
    }
    const std::string others = after.threads.size() > 1 ? ", and its other threads made none either" : "";
    return {false, main.how + others};
}

}  // namespace mv::soak
