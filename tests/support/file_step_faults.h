#pragma once
// Saves stopped at each of their steps: killed there (in a child process,
// which ends as a killed program does: its locks go, nothing of it runs
// on), or failed there with an error, as a failing disk would.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

#include "formats/file_steps.h"

namespace mv::test {

struct StepSeen {
    FileStep step;
    std::filesystem::path path;
};

// The steps `save` takes, in order (it runs in this process).
std::vector<StepSeen> StepsOf(const std::function<void()>& save);

// The step of a save of several files that is its commit point: the first
// removal of its record after its last rename; steps.size() when it has none.
std::size_t CommitStep(const std::vector<StepSeen>& steps);

// Runs `save` in a child process killed just before its step `step`
// (counted from 0); returns once the child has ended: true when it was
// killed there, false when it ran out of steps first.
bool KilledBeforeStep(std::size_t step, const std::function<void()>& save);

// Which step a child is killed before: the first for which it holds.
using StepWhere = std::function<bool(FileStep step, const std::filesystem::path& path)>;

// Another program, in a child process, that runs `work(run)` each time it
// is asked while the test goes on: races against it cost no process each.
// It ends when it goes, and its end is waited for.
class OtherProgram {
public:
    explicit OtherProgram(const std::function<void(int run)>& work);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Asks it for run `run`, and returns at once.
    void Start(int run);
    // Whether the run asked for has ended (it is not waited for): a program
    // that ended meanwhile has ended it too, and is no longer Running.
    bool Finished();
    bool Running() const { return running_; }

private:
    int pid_ = -1;
    int socket_ = -1;
    bool running_ = false;
};

// Runs `save` in a child process killed just before its first step where
// `at` holds; returns once the child has ended: true when it was killed there.
bool KilledBeforeStepWhere(const StepWhere& at, const std::function<void()>& save);

// Runs `save` in a child process killed when a file it writes grows past
// `bytes` (the file size limit); true when it was killed so.
bool KilledPastBytes(std::size_t bytes, const std::function<void()>& save);

// How a failing disk fails a step: once, or that step and every later step
// of its kind (every rename, say, once one has failed).
enum class Failing { Once, FromThenOn };

// While it lives, step `step` (counted from 0) of this process fails with
// `err`, nothing done.
class StepFailed {
public:
    StepFailed(std::size_t step, int err, Failing failing = Failing::Once);
    ~StepFailed();
    StepFailed(const StepFailed&) = delete;
    StepFailed& operator=(const StepFailed&) = delete;

private:
    FileStepWatch before_;
};

// While it lives, each step for which `fails(step number counted from 0,
// step, path)` gives an errno fails with it, nothing done (0 lets it go on):
// several steps of one save failed, each chosen by what it is.
using StepFailing = std::function<int(std::size_t k, FileStep step, const std::filesystem::path& path)>;
class StepsFailedWhere {
public:
    explicit StepsFailedWhere(StepFailing fails);
    ~StepsFailedWhere();
    StepsFailedWhere(const StepsFailedWhere&) = delete;
    StepsFailedWhere& operator=(const StepsFailedWhere&) = delete;

private:
    FileStepWatch before_;
};

// While it lives, step `step` (counted from 0) and every step after it fail,
// nothing done: the disk is left as a program killed just before that step
// leaves it, without the cost of a process for each kill. (Every change a
// save makes to the disk is one of its steps.)
class StoppedAtStep {
public:
    explicit StoppedAtStep(std::size_t step);
    ~StoppedAtStep();
    StoppedAtStep(const StoppedAtStep&) = delete;
    StoppedAtStep& operator=(const StoppedAtStep&) = delete;

private:
    FileStepWatch before_;
};

// For StepsFailedWhere: the first step where `at` holds and every step
// after it fail, as StoppedAtStep fails them from a step counted.
StepFailing StoppedFromStepWhere(StepWhere at);

// The errno a failing disk gives at a step: no space while a file is made
// or written, an I/O error at any other.
int DiskFailureAt(FileStep step);

}  // namespace mv::test
