#include "formats/temporary_files.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mv {

namespace {

constexpr std::string_view kMarker = ".mv~";
constexpr std::size_t kDigits = 16;

// A name that no file has yet, drawn afresh for every attempt.
std::filesystem::path FreshNameIn(const std::filesystem::path& folder) {
    static std::mt19937_64 draw{std::random_device{}() ^
                                static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    char name[32];
    std::snprintf(name, sizeof name, "%s%016llx", kMarker.data(), static_cast<unsigned long long>(draw()));
    return folder / name;
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

bool AllHexDigits(std::string_view text) {
    if (text.size() != kDigits) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Opens the file locked for as long as the descriptor lives; -1 when it
// cannot be opened or locked. A link is never opened.
int OpenLocked(const std::filesystem::path& path, bool wait) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

HeldTemporary::HeldTemporary(HeldTemporary&& other) noexcept : path_(std::move(other.path_)), lock_(other.lock_) {
    other.lock_ = -1;
    other.path_.clear();
}

HeldTemporary& HeldTemporary::operator=(HeldTemporary&& other) noexcept {
    if (this != &other) {
        Release();
        path_ = std::move(other.path_);
        lock_ = other.lock_;
        other.lock_ = -1;
        other.path_.clear();
    }
    return *this;
}

HeldTemporary::~HeldTemporary() { Release(); }

void HeldTemporary::Release() {
    if (lock_ >= 0) ::close(lock_);
    lock_ = -1;
    path_.clear();
}

int HeldTemporary::Create(const std::filesystem::path& folder) {
    Release();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path temp = FreshNameIn(folder);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        // The lock lives on a descriptor of its own, so the writer may close
        // its one (and check that close) while the file still waits to be
        // put in place.
        const int lock = ::dup(fd);
        if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
            const int err = errno;
            if (lock >= 0) ::close(lock);
            ::close(fd);
            ::unlink(temp.c_str());
            errno = err;
            return -1;
        }
        path_ = temp;
        lock_ = lock;
        return fd;
    }
    errno = EEXIST;
    return -1;
}

bool HeldTemporary::LinkTo(const std::filesystem::path& target) {
    Release();
    // The old file is locked before its second name exists, so no clearing
    // of leftovers ever takes that name for one. (A link standing at the
    // target is not opened; its second name is a link, never cleared.)
    const int lock = OpenLocked(target, /*wait=*/false);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path backup = FreshNameIn(FolderOf(target));
        if (::link(target.c_str(), backup.c_str()) == 0) {
            path_ = backup;
            lock_ = lock;
            return true;
        }
        if (errno != EEXIST) break;
    }
    const int err = errno;
    if (lock >= 0) ::close(lock);
    errno = err;
    return false;
}

bool IsTemporaryName(std::string_view name) {
    if (name.size() == kMarker.size() + kDigits && name.substr(0, kMarker.size()) == kMarker)
        return AllHexDigits(name.substr(kMarker.size()));
    // The names of earlier versions: the target's own name before the marker.
    constexpr std::string_view kOldMarker = ".~";
    if (name.size() <= kOldMarker.size() + kDigits) return false;
    const std::size_t at = name.size() - kDigits - kOldMarker.size();
    return name.substr(at, kOldMarker.size()) == kOldMarker && AllHexDigits(name.substr(at + kOldMarker.size()));
}

void ClearLeftoverTemporaries(const std::filesystem::path& folder) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path path = it->path();
        if (!IsTemporaryName(path.filename().string())) continue;
        struct stat named {};
        if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) continue;
        // A write at work holds its lock: only a file nobody holds is left over.
        const int fd = OpenLocked(path, /*wait=*/false);
        if (fd < 0) continue;
        struct stat held {};
        // The name still leads to the file that was found free.
        if (::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev)
            ::unlink(path.c_str());
        ::close(fd);
    }
}

}  // namespace mv
