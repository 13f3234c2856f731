/*
 * Drives saves into faults through the file-step watch. A watcher installed with WatchFileSteps
 * sees each step a save takes, with its kind and path, and returns 0 to let it go on or an errno
 * to fail it; WatchFileSteps hands back the watch it replaced. Kills run the save in a forked
 * child that exits with a marked status just before the chosen step, and the parent reads that
 * status. Failures stay in this process: each guard class installs a numbering watcher when built
 * and puts the earlier watch back when destroyed, so guards must end in reverse order of creation.
 * OtherProgram keeps one child alive and trades run numbers with it over a socket pair.
 */
#include "tests/support/file_step_faults.h"

#include <cerrno>
#include <csignal>
#include <memory>
#include <optional>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "formats/temporary_files.h"

namespace mv::test {

namespace {

// The exit status of a child stopped at its chosen step; a save that finishes exits 0 instead.
constexpr int kKilledHere = 86;

// Starts `inChild` in a child process; its id.
pid_t StartChild(const std::function<void()>& inChild) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The child's files never take the names its parent draws next.
        DrawFreshNamesAnew();
        inChild();
        ::_exit(0);
    }
    return child;
}

// Waits for the child's end (with WNOHANG, only asks); its status, or
// nothing while it runs.
std::optional<int> EndOf(pid_t child, int options) {
    int status = 0;
    pid_t ended = -1;
    // A signal can interrupt the wait, so it is retried; with WNOHANG, 0 means the child still
    // runs.
    while ((ended = ::waitpid(child, &status, options)) < 0 && errno == EINTR) {
    }
    if (ended == 0) return std::nullopt;
    return status;
}

// Runs `inChild` in a child process and waits for its end; its status.
int InChild(const std::function<void()>& inChild) {
    const pid_t child = StartChild(inChild);
    // When fork fails (-1), the status is 0, which KilledHere reads as not killed.
    return child > 0 ? EndOf(child, 0).value_or(0) : 0;
}

bool KilledHere(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == kKilledHere; }

// Kills this process just before the first step where `at` holds.
void KillBeforeStepWhere(StepWhere at) {
    WatchFileSteps([at = std::move(at)](FileStep step, const std::filesystem::path& path) {
        // _exit runs no destructors or atexit handlers, so nothing of the save goes on, as after a
        // kill.
        if (at(step, path)) ::_exit(kKilledHere);
        return 0;
    });
}

}  // namespace

std::vector<StepSeen> StepsOf(const std::function<void()>& save) {
    std::vector<StepSeen> seen;
    FileStepWatch before = WatchFileSteps([&seen](FileStep step, const std::filesystem::path& path) {
        seen.push_back({step, path});
        return 0;
    });
    save();
    // Puts back the watch that was in force, so steps after `save` are not recorded.
    WatchFileSteps(std::move(before));
    return seen;
}

std::size_t CommitStep(const std::vector<StepSeen>& steps) {
    std::size_t lastRename = 0;
    for (std::size_t k = 0; k < steps.size(); ++k)
        if (steps[k].step == FileStep::Rename) lastRename = k;
    // Looks from the last rename onwards. For Write, Rename, Rename, Remove a.set, the last rename
    // is 2 and the result is 3. With no rename, the search starts at step 0.
    for (std::size_t k = lastRename; k < steps.size(); ++k)
        if (steps[k].step == FileStep::Remove && steps[k].path.extension() == ".set") return k;
    return steps.size();
}

bool KilledBeforeStep(std::size_t step, const std::function<void()>& save) {
    // The counter is shared, so every copy of the lambda counts the same steps; step 0 kills
    // before the first one.
    auto count = std::make_shared<std::size_t>(0);
    return KilledBeforeStepWhere([count, step](FileStep, const std::filesystem::path&) { return (*count)++ == step; },
                                 save);
}

bool KilledBeforeStepWhere(const StepWhere& at, const std::function<void()>& save) {
    return KilledHere(InChild([&] {
        KillBeforeStepWhere(at);
        save();
    }));
}

OtherProgram::OtherProgram(const std::function<void(int run)>& work) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
    pid_ = StartChild([&] {
        ::close(ends[0]);
        int run = 0;
        // Blocks until a whole int arrives. Once the parent closes its end, recv returns 0 and the
        // child exits. Sending the number back tells the parent the run is over.
        while (::recv(ends[1], &run, sizeof run, MSG_WAITALL) == static_cast<ssize_t>(sizeof run)) {
            work(run);
            if (::send(ends[1], &run, sizeof run, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof run)) break;
        }
    });
    ::close(ends[1]);
    socket_ = ends[0];
    running_ = pid_ > 0;
}

OtherProgram::~OtherProgram() {
    // Told nothing more, it ends.
    if (socket_ >= 0) ::close(socket_);
    // The socket is closed first so the child's recv ends; waiting before closing would block for
    // good.
    if (pid_ > 0) EndOf(pid_, 0);
}

void OtherProgram::Start(int run) {
    // After one failed send, running_ stays false and later runs are not sent.
    running_ = running_ && ::send(socket_, &run, sizeof run, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof run);
}

bool OtherProgram::Finished() {
    if (!running_) return true;
    pollfd told{socket_, POLLIN, 0};
    int ready = 0;
    while ((ready = ::poll(&told, 1, 0)) < 0 && errno == EINTR) {
    }
    // A zero timeout only asks. A readable socket is either the reply or a closed end, and a
    // closed end makes recv fail and clears running_.
    if (ready == 0) return false;
    int run = 0;
    running_ = ::recv(socket_, &run, sizeof run, MSG_WAITALL) == static_cast<ssize_t>(sizeof run);
    return true;
}

bool KilledPastBytes(std::size_t bytes, const std::function<void()>& save) {
    const int status = InChild([&] {
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The default of the signal the limit sends ends the process, as a kill.
        std::signal(SIGXFSZ, SIG_DFL);
        save();
    });
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

namespace {

// Watches the steps, numbered from 0, failing each as `fails` says; the watch it replaces.
FileStepWatch WatchNumberedSteps(StepFailing fails) {
    auto count = std::make_shared<std::size_t>(0);
    return WatchFileSteps([count, fails = std::move(fails)](FileStep step, const std::filesystem::path& path) {
        return fails((*count)++, step, path);
    });
}

}  // namespace

StepsFailedWhere::StepsFailedWhere(StepFailing fails) : before_(WatchNumberedSteps(std::move(fails))) {}

StepsFailedWhere::~StepsFailedWhere() { WatchFileSteps(std::move(before_)); }

StepFailed::StepFailed(std::size_t step, int err, Failing failing) {
    auto failed = std::make_shared<std::optional<FileStep>>();
    before_ = WatchNumberedSteps([failed, step, err, failing](std::size_t k, FileStep kind, const std::filesystem::path&) {
        // Before step `step`, *failed is empty and matches no kind, so every earlier step returns
        // 0; after it, FromThenOn fails the steps of the recorded kind.
        if (k == step) *failed = kind;
        else if (failing == Failing::Once || *failed != kind) return 0;
        return err;
    });
}

StepFailed::~StepFailed() { WatchFileSteps(std::move(before_)); }

StoppedAtStep::StoppedAtStep(std::size_t step)
    : before_(WatchNumberedSteps([step](std::size_t k, FileStep, const std::filesystem::path&) { return k >= step ? EIO : 0; })) {}

StoppedAtStep::~StoppedAtStep() { WatchFileSteps(std::move(before_)); }

StepFailing StoppedFromStepWhere(StepWhere at) {
    return [at = std::move(at), stopped = std::make_shared<bool>(false)](std::size_t, FileStep step,
                                                                         const std::filesystem::path& path) {
        *stopped = *stopped || at(step, path);
        return *stopped ? EIO : 0;
    };
}

int DiskFailureAt(FileStep step) {
    return step == FileStep::MakeFile || step == FileStep::Write ? ENOSPC : EIO;
}

}  // namespace mv::test
