/*
 * Tracks the processes this program starts, through Linux /proc and waits on children. Descendants
 * lists every process, builds a parent-to-child map from each one's stat file, and walks it down
 * from this process. AdoptOrphans lets ended descendants' children be reparented here, so
 * ReapEnded can collect them too. ReapEnded looks at each ended child with WNOWAIT to read its
 * name, then reaps it; HasEnded asks without reaping.
 */
#include "tools/soak/process_watch.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace mv::soak {

namespace {

// Empty when the process has gone or its comm file cannot be read.
std::string NameOfProcess(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

// The parent of a process by /proc/PID/stat, or 0.
int ParentOfProcess(int pid) {
    const std::vector<std::string> fields = StatFields("/proc/" + std::to_string(pid) + "/stat");
    return fields.size() > 1 ? std::atoi(fields[1].c_str()) : 0;
}

}  // namespace

std::vector<std::string> StatFields(const std::string& file) {
    std::ifstream in(file);
    std::string stat;
    std::getline(in, stat);
    // Fields are split after the last ')' because the name inside the parentheses may hold blanks
    // or ')'. For "12 (a b) S 1 …" this gives {"S", "1", …}, so fields[1] is the parent.
    const std::size_t close = stat.rfind(')');
    std::vector<std::string> fields;
    if (close == std::string::npos) return fields;
    std::istringstream rest(stat.substr(close + 1));
    for (std::string field; rest >> field;) fields.push_back(field);
    return fields;
}

// Once set, a descendant whose parent ends is handed to this process, and this process can then
// wait on it.
bool AdoptOrphans() { return prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) == 0; }

std::vector<WatchedProcess> Descendants() {
    std::multimap<int, int> children;  // parent -> child
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        // Only all-digit names are processes; any other entry is skipped.
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const int pid = std::stoi(name);
        children.emplace(ParentOfProcess(pid), pid);
    }
    std::vector<WatchedProcess> found;
    std::vector<int> parents{getpid()};
    while (!parents.empty()) {
        const int parent = parents.back();
        parents.pop_back();
        const auto [begin, end] = children.equal_range(parent);
        for (auto it = begin; it != end; ++it) {
            found.push_back({it->second, NameOfProcess(it->second)});
            parents.push_back(it->second);
        }
    }
    return found;
}

std::chrono::milliseconds AgeOf(int pid) {
    // Its start in clock ticks since the boot (the 22nd field of its stat,
    // the 20th after the name), against the time since the boot now.
    const std::vector<std::string> fields = StatFields("/proc/" + std::to_string(pid) + "/stat");
    timespec now{};
    if (fields.size() < 20 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return {};
    // For example, a start of 1000 ticks at 100 ticks per second is 10 s after boot. If 70.5 s
    // have passed since boot, the age is 60.5 s, or 60500 ms.
    const double started = std::strtod(fields[19].c_str(), nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
    const double age = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - started;
    return std::chrono::milliseconds(age > 0 ? static_cast<long long>(age * 1000) : 0);
}

std::string HowEnded(int status) {
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    return "exit code " + std::to_string(WEXITSTATUS(status));
}

bool HasEnded(int pid) {
    siginfo_t info{};
    // WNOWAIT leaves the child waitable, so ReapEnded still reports it later.
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0) return info.si_pid == pid;
    // Signal 0 only tests whether the process can be signalled; it fails once the process is gone.
    return kill(pid, 0) != 0;  // not a child of this process
}

std::vector<ProcessEnd> ReapEnded() {
    std::vector<ProcessEnd> ended;
    while (true) {
        // Looked at before it is reaped, while its name can still be read.
        siginfo_t info{};
        // The loop stops when there are no children, so waitid fails, or when none has ended, so
        // si_pid stays 0.
        if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0) break;
        const int pid = info.si_pid;
        ProcessEnd end;
        end.process = {pid, NameOfProcess(pid)};
        int status = 0;
        // This wait returns at once because the child is already known to have ended.
        if (waitpid(pid, &status, 0) != pid) break;
        end.clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        end.how = HowEnded(status);
        ended.push_back(std::move(end));
    }
    return ended;
}

}  // namespace mv::soak
