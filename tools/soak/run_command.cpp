/*
 * Runs a command in a forked child and waits for it without blocking, up to a bound. Standard
 * error, and standard output unless it is captured, go to /dev/null. The captured output is read
 * in polls of at most 50 ms between looks at the child. When the child ends, the pipe is drained
 * and its exit code returned; at the bound, the child is killed and reaped.
 */
#include "tools/soak/run_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace mv::soak {

int RunCommand(const std::vector<std::string>& args, std::string* output, std::chrono::milliseconds bound) {
    using Clock = std::chrono::steady_clock;
    int pipeFds[2] = {-1, -1};
    // O_CLOEXEC keeps both pipe ends out of the command; only the copy that dup2 puts on
    // descriptor 1 survives execvp.
    if (output != nullptr && pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_RDWR);
        dup2(output != nullptr ? pipeFds[1] : devnull, 1);
        dup2(devnull, 2);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (output != nullptr) {
        // The parent's write end is closed so that read gives 0 once the child's end lets go. The
        // read end is made nonblocking so the final drain stops when the pipe is empty.
        close(pipeFds[1]);
        fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    }
    if (pid < 0) {
        if (output != nullptr) close(pipeFds[0]);
        return -1;
    }
    const auto end = Clock::now() + bound;
    int status = 0;
    bool reading = output != nullptr;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (reading) {
            // The output read as it comes, so that a long one never stops the command.
            pollfd fd{pipeFds[0], POLLIN, 0};
            // Never negative and at most 50 ms, so the child's end is looked at often even while
            // it writes nothing.
            if (poll(&fd, 1, static_cast<int>(std::max<long long>(0, std::min<long long>(left, 50)))) > 0) {
                char buffer[4096];
                const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
                // Zero (end of file) or an error stops reading; the loop then only waits for the
                // child.
                if (n > 0) output->append(buffer, static_cast<std::size_t>(n));
                else reading = false;
            }
        }
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid && !reading) break;
        if (done == pid) {
            // Ended: what is left in the pipe is read at once.
            char buffer[4096];
            ssize_t n;
            while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) output->append(buffer, static_cast<std::size_t>(n));
            break;
        }
        if (left <= 0) {
            // Killed and reaped so no zombie is left; -1 tells the caller the bound was reached.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            if (output != nullptr) close(pipeFds[0]);
            return -1;
        }
        // With no pipe to poll, this short sleep keeps the loop from spinning.
        if (!reading) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (output != nullptr) close(pipeFds[0]);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace mv::soak
