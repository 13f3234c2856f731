#include "formats/temporary_files.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/file_steps.h"
#include "formats/folder_lock.h"
#include "formats/save_notices.h"
#include "formats/settled_saves.h"

namespace mv {

namespace {

constexpr std::string_view kMarker = ".mv~";
constexpr std::string_view kRecordEnd = ".set";
constexpr std::string_view kKeptEnd = ".kept";
constexpr std::size_t kDigits = 16;

std::uint64_t FreshSeed() {
    return std::random_device{}() ^
           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// One draw per thread: two writers of one program may make names at once.
std::mt19937_64& NameDraw() {
    thread_local std::mt19937_64 draw{FreshSeed()};
    return draw;
}

// A name that no file has yet, drawn afresh for every attempt.
std::string FreshName(std::string_view end) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%016llx", kMarker.data(), static_cast<unsigned long long>(NameDraw()()));
    return std::string(name) + std::string(end);
}

bool AllHexDigits(std::string_view text) {
    if (text.size() != kDigits) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// ".mv~", sixteen hex digits and `end`.
bool IsMarkedName(std::string_view name, std::string_view end) {
    return name.size() == kMarker.size() + kDigits + end.size() && name.substr(0, kMarker.size()) == kMarker &&
           name.substr(kMarker.size() + kDigits) == end && AllHexDigits(name.substr(kMarker.size(), kDigits));
}

// A temporary file or an old file kept aside: what a write at work holds
// locked and what the clearing of leftovers may remove.
bool IsScratchName(std::string_view name) {
    if (IsWritersTemporaryName(name) || IsKeptName(name)) return true;
    // The names of earlier versions: the target's own name before the marker.
    constexpr std::string_view kOldMarker = ".~";
    if (name.size() <= kOldMarker.size() + kDigits) return false;
    const std::size_t at = name.size() - kDigits - kOldMarker.size();
    return name.substr(at, kOldMarker.size()) == kOldMarker && AllHexDigits(name.substr(at + kOldMarker.size()));
}

// Opens the file locked for as long as the descriptor lives; -1 when it
// cannot be opened or locked (someone holds it). A link is never opened.
int OpenLocked(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (!LockFile(fd, path, LOCK_EX | LOCK_NB)) {
        const int err = errno;
        ::close(fd);
        errno = err;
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
    // The clearing of leftovers waits for no one: while the folder is held
    // here, it passes this folder by. (A folder that cannot be opened to be
    // held cannot be listed to be cleared either.)
    const FolderLock making(folder, FolderLock::Mode::Shared);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path temp = folder / FreshName({});
        const int fd = MakeNewFile(temp);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        // The lock lives on a descriptor of its own, so the writer may close
        // its one (and check that close) while the file still waits to be
        // put in place.
        int lock = ::dup(fd);
        if (lock < 0) {
            const int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            errno = err;
            return -1;
        }
        // The lock only keeps another program's clearing of leftovers off the
        // file. Where none can be had (a file system that keeps no locks),
        // that clearing cannot lock the file either, and passes it by: the
        // save goes on.
        if (!LockFile(lock, temp, LOCK_EX)) {
            ::close(lock);
            lock = -1;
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
    const int lock = OpenLocked(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path backup = FolderOf(target) / FreshName(kKeptEnd);
        if (LinkFile(target, backup)) {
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

bool IsWritersTemporaryName(std::string_view name) { return IsMarkedName(name, {}); }

bool IsSaveRecordName(std::string_view name) { return IsMarkedName(name, kRecordEnd); }

bool IsKeptName(std::string_view name) { return IsMarkedName(name, kKeptEnd); }

std::string KeptNameOnceInPlace(std::string_view kept) {
    if (!IsKeptName(kept)) return std::string(kept);
    return std::string(kept.substr(0, kept.size() - kKeptEnd.size()));
}

bool IsTemporaryName(std::string_view name) { return IsScratchName(name) || IsSaveRecordName(name); }

std::string FreshTemporaryName() { return FreshName({}); }

std::string FreshKeptName() { return FreshName(kKeptEnd); }

std::string FreshSaveRecordName() { return FreshName(kRecordEnd); }

void DrawFreshNamesAnew() { NameDraw().seed(FreshSeed()); }

namespace {

// Clears the leftovers of `folder`, held, but what a record there still needs.
void ClearHeldFolder(const std::filesystem::path& folder, const std::set<std::filesystem::path>& needed) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path path = it->path();
        const std::string name = path.filename().string();
        if (!IsScratchName(name) || needed.count(path) != 0) continue;
        struct stat named {};
        if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) continue;
        // A write at work holds its lock: only a file nobody holds is left over.
        const int fd = OpenLocked(path);
        if (fd < 0) continue;
        struct stat held {};
        // The name still leads to the file that was found free.
        if (::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev) {
            // An old file kept aside that no other name holds: its bytes
            // would go with it, and no record says its save was done.
            if (IsKeptName(name) && named.st_nlink == 1)
                TellSaveNotice({SaveNotice::Kind::KeptAside, folder, path, {}});
            else
                RemoveFile(path);
        }
        ::close(fd);
    }
}

}  // namespace

void ClearLeftoverTemporaries(const std::filesystem::path& folder) {
    ClearLeftoverTemporaries(std::vector<std::filesystem::path>{folder});
}

void ClearLeftoverTemporaries(const std::vector<std::filesystem::path>& folders) {
    FolderLocks held;
    for (const std::filesystem::path& folder : folders) held.TakeIfFree(folder);
    const std::vector<std::filesystem::path> free = held.Folders();
    if (free.empty()) return;
    // What a save left half done needs stays until it is settled; in a
    // folder holding a record that cannot be read, what it needs is not
    // known.
    const SettledSaves settled = SettleSavesIn(free);
    for (const std::filesystem::path& folder : free)
        if (settled.unknown.count(folder) == 0) ClearHeldFolder(folder, settled.needed);
}

}  // namespace mv
