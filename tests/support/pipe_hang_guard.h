#pragma once
// A named pipe to hand the program where it expects a file, and a guard that
// ends a hang on it. Whoever opens the pipe to read waits for a writer, for
// good: if that happens, the guard (a thread of its own, after a few seconds
// of real time) opens the pipe to write and closes it again, over and over,
// so each read ends at once with nothing read; Hung() then tells the test it
// failed. The guard only ends a hang: the test itself never waits on it.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace mv::test {

class PipeHangGuard {
public:
    // Makes the pipe `name` in `folder` and starts the guard.
    PipeHangGuard(const std::filesystem::path& folder, const char* name = "pipe", int seconds = 15);
    ~PipeHangGuard();
    PipeHangGuard(const PipeHangGuard&) = delete;
    PipeHangGuard& operator=(const PipeHangGuard&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Whether the program was held on the pipe and the guard had to free it.
    bool Hung() const { return hung_; }

private:
    void Watch(int seconds);

    std::filesystem::path path_;
    std::atomic<bool> hung_{false};
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace mv::test
