#include "tests/support/pipe_hang_guard.h"

#include <chrono>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mv::test {

PipeHangGuard::PipeHangGuard(const std::filesystem::path& folder, const char* name, int seconds)
    : path_(folder / name) {
    std::filesystem::create_directories(folder);
    std::filesystem::remove(path_);
    if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("cannot make the named pipe " + path_.string());
    thread_ = std::thread([this, seconds] { Watch(seconds); });
}

PipeHangGuard::~PipeHangGuard() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    thread_.join();
    std::filesystem::remove(path_);
}

void PipeHangGuard::Watch(int seconds) {
    std::unique_lock lock(mutex_);
    if (stop_.wait_for(lock, std::chrono::seconds(seconds), [this] { return stopping_; })) return;
    // Still running after all that time: whoever reads the pipe is held on
    // it. A writer that comes and goes lets a waiting open through and ends
    // the read that follows; there is no reader while the open fails.
    hung_ = true;
    while (!stop_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stopping_; })) {
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    }
}

}  // namespace mv::test
