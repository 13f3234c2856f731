// The soak's watch on the processes it makes start: one started detached (a
// double fork into a session of its own, as the level editor starts
// Pixwright) is seen while it runs, and its end is seen with its name and
// signal, even when it ends before anyone looked; a program's main thread
// that takes its input is told from one that waits or spins, and a program
// whose start is worked at by another thread from one that made none.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "tools/soak/process_watch.h"
#include "tools/soak/thread_progress.h"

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
    // Judged from its own start: it started a moment ago, after this test did.
    EXPECT_LT(AgeOf(pid), std::chrono::seconds(10));
    EXPECT_LE(AgeOf(pid), AgeOf(getpid()));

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

// A child process with a pipe to it and one from it; killed when the test ends.
struct PipedChild {
    int pid = -1;
    int in[2] = {-1, -1}, out[2] = {-1, -1};
    // Starts it: true in the child.
    bool Fork() {
        if (pipe(in) != 0 || pipe(out) != 0) return false;
        pid = fork();
        return pid == 0;
    }
    ~PipedChild() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    }
};

// A child whose main thread echoes each byte of one pipe to another, or
// spins without a system call.
struct Child : PipedChild {
    explicit Child(bool spin) {
        if (!Fork()) return;
        if (spin) {
            volatile unsigned long spins = 0;
            while (true) spins = spins + 1;
        }
        for (char c; read(in[0], &c, 1) == 1;)
            if (write(out[1], &c, 1) != 1) break;
        _exit(0);
    }
    // Looks at its main thread until `ready` says it is where the test wants it.
    template <class Ready>
    ThreadLook LookWhen(Ready ready) {
        ThreadLook look = LookAtMainThread(pid);
        for (int i = 0; i < 500 && !ready(look); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            look = LookAtMainThread(pid);
        }
        return look;
    }
};

bool Waiting(const ThreadLook& look) { return look.state == 'S' && !look.call.empty() && look.call != "running"; }

TEST(ThreadProgress, AThreadThatTakesItsInputMovesOneThatWaitsOrSpinsIsStuck) {
    Child echo(false);
    ASSERT_GT(echo.pid, 0);
    const ThreadLook idle = echo.LookWhen(Waiting);
    ASSERT_TRUE(idle.seen);
    ASSERT_TRUE(Waiting(idle)) << idle.state << " " << idle.call;
    ASSERT_TRUE(idle.countsSeen);
    const Progress still = ProgressBetween(idle, LookAtMainThread(echo.pid));
    EXPECT_FALSE(still.made) << still.how;
    EXPECT_NE(still.how.find("waits where it waited"), std::string::npos) << still.how;

    // Three bytes echoed: each read and written back.
    ASSERT_EQ(write(echo.in[1], "abc", 3), 3);
    char back[3];
    for (std::size_t got = 0; got < 3;) {
        const ssize_t n = read(echo.out[0], back + got, 3 - got);
        ASSERT_GT(n, 0);
        got += static_cast<std::size_t>(n);
    }
    const ThreadLook worked = echo.LookWhen(Waiting);
    const Progress moved = ProgressBetween(idle, worked);
    EXPECT_TRUE(moved.made) << moved.how;
    EXPECT_NE(moved.how.find("made 3 reads and 3 writes"), std::string::npos) << moved.how;

    Child spin(true);
    ASSERT_GT(spin.pid, 0);
    const ThreadLook first = spin.LookWhen([](const ThreadLook& look) { return look.cpuTicks > 0; });
    const ThreadLook later = spin.LookWhen([&](const ThreadLook& look) { return look.cpuTicks > first.cpuTicks; });
    const Progress looping = ProgressBetween(first, later);
    EXPECT_FALSE(looping.made) << looping.how;
    EXPECT_NE(looping.how.find("a loop"), std::string::npos) << looping.how;

    kill(spin.pid, SIGSTOP);
    const ThreadLook stopped = spin.LookWhen([](const ThreadLook& look) { return look.state == 'T'; });
    EXPECT_NE(ProgressBetween(later, stopped).how.find("stopped"), std::string::npos);
    EXPECT_FALSE(LookAtMainThread(0).seen);
    EXPECT_FALSE(ProgressBetween(ThreadLook{}, later).made);
}

// A child whose main thread waits for a thread of its own that echoes each
// byte of one pipe to another and, at a "t", starts one more thread that
// sleeps.
struct ThreadedChild : PipedChild {
    ThreadedChild() {
        if (!Fork()) return;
        std::thread([this] {
            for (char c; read(in[0], &c, 1) == 1;) {
                if (c == 't') std::thread([] { pause(); }).detach();
                if (write(out[1], &c, 1) != 1) break;
            }
        }).join();
        _exit(0);
    }
    void Echo(const char* bytes) {
        const std::size_t size = std::strlen(bytes);
        ASSERT_EQ(write(in[1], bytes, size), static_cast<ssize_t>(size));
        char back[16];
        for (std::size_t got = 0; got < size;) {
            const ssize_t n = read(out[0], back + got, size - got);
            ASSERT_GT(n, 0);
            got += static_cast<std::size_t>(n);
        }
    }
    // Looks at it once both its threads are there and wait.
    ProcessLook Settled(std::size_t threads) {
        ProcessLook look = LookAtProcess(pid);
        const auto settled = [&] {
            if (look.threads.size() != threads) return false;
            for (const auto& [tid, thread] : look.threads)
                if (thread.state != 'S' || thread.call.empty() || thread.call == "running") return false;
            return true;
        };
        for (int i = 0; i < 500 && !settled(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            look = LookAtProcess(pid);
        }
        return look;
    }
};

TEST(ThreadProgress, AStartWorkedAtByAnotherThreadIsProgressOfTheProcess) {
    ThreadedChild child;
    ASSERT_GT(child.pid, 0);
    const ProcessLook idle = child.Settled(2);
    ASSERT_TRUE(idle.seen);
    ASSERT_EQ(idle.threads.size(), 2u);
    const Progress still = ProgressBetween(idle, child.Settled(2));
    EXPECT_FALSE(still.made) << still.how;
    EXPECT_NE(still.how.find("its other threads made none either"), std::string::npos) << still.how;

    // Its other thread echoes: the process moves, though its main thread waits where it waited.
    child.Echo("abc");
    const ProcessLook worked = child.Settled(2);
    const Progress moved = ProgressBetween(idle, worked);
    EXPECT_TRUE(moved.made) << moved.how;
    EXPECT_NE(moved.how.find("made 3 reads and 3 writes"), std::string::npos) << moved.how;
    EXPECT_EQ(moved.how.find("its main thread"), std::string::npos) << moved.how;
    EXPECT_FALSE(ProgressBetween(idle.threads.at(child.pid), worked.threads.at(child.pid)).made);

    // A thread started is progress too.
    child.Echo("t");
    const ProcessLook more = child.Settled(3);
    ASSERT_EQ(more.threads.size(), 3u);
    const Progress started = ProgressBetween(worked, more);
    EXPECT_TRUE(started.made) << started.how;
    EXPECT_NE(started.how.find("1 of its threads started"), std::string::npos) << started.how;
    EXPECT_FALSE(ProgressBetween(ProcessLook{}, more).made);
}

}  // namespace
}  // namespace mv::soak
