// The soak's watch on the processes it makes start: one started detached (a
// double fork into a session of its own, as the level editor starts
// Pixwright) is seen while it runs, and its end is seen with its name and
// signal, even when it ends before anyone looked.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "tools/soak/process_watch.h"

namespace mv::soak {
namespace {

// Starts a process named `name` detached, as a program's starter does; it
// waits for SIGUSR1 and then aborts. The starter is reaped here.
int StartDetached(const char* name, int ready[2]) {
    const pid_t starter = fork();
    if (starter == 0) {
        setsid();
        if (fork() == 0) {
            prctl(PR_SET_NAME, name);
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, SIGUSR1);
            sigprocmask(SIG_BLOCK, &set, nullptr);
            const pid_t self = getpid();
            [[maybe_unused]] const ssize_t written = write(ready[1], &self, sizeof self);
            int got = 0;
            sigwait(&set, &got);
            abort();
        }
        _exit(0);
    }
    waitpid(starter, nullptr, 0);
    pid_t started = 0;
    return read(ready[0], &started, sizeof started) == sizeof started ? started : -1;
}

// Ends the process when the test ends, unless its end was seen.
struct EndedAtLast {
    int pid;
    ~EndedAtLast() {
        if (pid > 0) kill(pid, SIGKILL);
    }
};

TEST(ProcessWatch, ADetachedProgramIsWatchedToItsEnd) {
    ASSERT_TRUE(AdoptOrphans());
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const int pid = StartDetached("Pixwright", ready);
    close(ready[0]);
    close(ready[1]);
    ASSERT_GT(pid, 0);
    EndedAtLast guard{pid};
    const std::vector<WatchedProcess> running = Descendants();
    const auto found = std::find_if(running.begin(), running.end(), [&](const WatchedProcess& p) { return p.pid == pid; });
    ASSERT_NE(found, running.end()) << "the detached program is not among the descendants";
    EXPECT_EQ(found->name, "Pixwright");

    EXPECT_FALSE(HasEnded(pid));
    kill(pid, SIGUSR1);
    for (int i = 0; i < 500 && !HasEnded(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(HasEnded(pid)) << "the detached program's end was not seen";
    guard.pid = 0;
    const std::vector<ProcessEnd> ended = ReapEnded();
    ASSERT_EQ(ended.size(), 1u) << "the detached program was not reaped here";
    EXPECT_EQ(ended[0].process.pid, pid);
    EXPECT_EQ(ended[0].process.name, "Pixwright");
    EXPECT_FALSE(ended[0].clean);
    EXPECT_EQ(ended[0].how.rfind("signal 6 (", 0), 0u) << ended[0].how;
    EXPECT_TRUE(ReapEnded().empty());
}

TEST(ProcessWatch, AnEndIsToldByItsStatus) {
    EXPECT_EQ(HowEnded(0), "exit code 0");
    EXPECT_EQ(HowEnded(3 << 8), "exit code 3");
    EXPECT_EQ(HowEnded(SIGKILL).rfind("signal 9 (", 0), 0u);
}

}  // namespace
}  // namespace mv::soak
