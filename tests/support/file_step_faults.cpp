#include "tests/support/file_step_faults.h"

#include <cerrno>
#include <csignal>
#include <memory>
#include <optional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "formats/temporary_files.h"

namespace mv::test {

namespace {

constexpr int kKilledHere = 86;

// Runs `inChild` in a child process and waits for its end; its status.
int InChild(const std::function<void()>& inChild) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The child's files never take the names its parent draws next.
        DrawFreshNamesAnew();
        inChild();
        ::_exit(0);
    }
    int status = 0;
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

std::vector<StepSeen> StepsOf(const std::function<void()>& save) {
    std::vector<StepSeen> seen;
    FileStepWatch before = WatchFileSteps([&seen](FileStep step, const std::filesystem::path& path) {
        seen.push_back({step, path});
        return 0;
    });
    save();
    WatchFileSteps(std::move(before));
    return seen;
}

std::size_t CommitStep(const std::vector<StepSeen>& steps) {
    std::size_t lastRename = 0;
    for (std::size_t k = 0; k < steps.size(); ++k)
        if (steps[k].step == FileStep::Rename) lastRename = k;
    for (std::size_t k = lastRename; k < steps.size(); ++k)
        if (steps[k].step == FileStep::Remove && steps[k].path.extension() == ".set") return k;
    return steps.size();
}

bool KilledBeforeStep(std::size_t step, const std::function<void()>& save) {
    const int status = InChild([&] {
        std::size_t count = 0;
        WatchFileSteps([&count, step](FileStep, const std::filesystem::path&) {
            if (count++ == step) ::_exit(kKilledHere);
            return 0;
        });
        save();
    });
    return WIFEXITED(status) && WEXITSTATUS(status) == kKilledHere;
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
        if (k == step) *failed = kind;
        else if (failing == Failing::Once || *failed != kind) return 0;
        return err;
    });
}

StepFailed::~StepFailed() { WatchFileSteps(std::move(before_)); }

StoppedAtStep::StoppedAtStep(std::size_t step)
    : before_(WatchNumberedSteps([step](std::size_t k, FileStep, const std::filesystem::path&) { return k >= step ? EIO : 0; })) {}

StoppedAtStep::~StoppedAtStep() { WatchFileSteps(std::move(before_)); }

int DiskFailureAt(FileStep step) {
    return step == FileStep::MakeFile || step == FileStep::Write ? ENOSPC : EIO;
}

}  // namespace mv::test
