/*
 * Implements folder locks by opening the folder itself and taking flock on that descriptor, so a
 * lock lasts exactly as long as its descriptor stays open. Each FolderLock records the device and
 * inode of what it opened, which lets Is and FolderLocks::Holds recognize the folder under any
 * spelling of its path. FolderLocks resolves the given folders to that identity, drops duplicates
 * and locks them in identity order, keeping failed locks apart from names that are no folder.
 */
#include "formats/folder_lock.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/file_steps.h"

namespace mv {

namespace {

// fstat on the opened descriptor gives the identity of the folder actually opened, not of whatever
// the name points to later.
int OpenFolder(const std::filesystem::path& folder, dev_t& device, ino_t& inode) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return -1;
    }
    device = st.st_dev;
    inode = st.st_ino;
    return fd;
}

// ExclusiveIfFree adds LOCK_NB so flock returns at once instead of waiting.
int Operation(FolderLock::Mode mode) {
    switch (mode) {
        case FolderLock::Mode::Shared: return LOCK_SH;
        case FolderLock::Mode::Exclusive: return LOCK_EX;
        case FolderLock::Mode::ExclusiveIfFree: break;
    }
    return LOCK_EX | LOCK_NB;
}

}  // namespace

// stat follows links, so a link to a folder has that folder's identity.
bool FolderIdentity(const std::filesystem::path& folder, dev_t& device, ino_t& inode) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    device = st.st_dev;
    inode = st.st_ino;
    return true;
}

bool OnDiskTheSameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    dev_t da = 0, db = 0;
    ino_t ia = 0, ib = 0;
    return FolderIdentity(a, da, ia) && FolderIdentity(b, db, ib) && da == db && ia == ib;
}

// Names compared as text, folders by identity: a/save and ./a/save name the same file.
bool SameFileOf(const std::filesystem::path& a, const std::filesystem::path& b) {
    return a.filename() == b.filename() && OnDiskTheSameFolder(FolderOf(a), FolderOf(b));
}

// A failed open or lock leaves fd_ at -1 so held() is false; Is checks held() first, so identity
// fields set before a failed lock never count.
FolderLock::FolderLock(const std::filesystem::path& folder, Mode mode) : folder_(folder) {
    const int fd = OpenFolder(folder, device_, inode_);
    if (fd < 0) return;
    // Going through LockFile lets the step watch see the lock with the folder's path and fail it.
    if (!LockFile(fd, folder, Operation(mode))) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

// The moved-from lock gets -1, so only one object ever closes the descriptor.
FolderLock::FolderLock(FolderLock&& other) noexcept
    : folder_(std::move(other.folder_)), fd_(std::exchange(other.fd_, -1)), device_(other.device_),
      inode_(other.inode_) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held before is released first, then the other's is taken over.
        Release();
        folder_ = std::move(other.folder_);
        fd_ = std::exchange(other.fd_, -1);
        device_ = other.device_;
        inode_ = other.inode_;
    }
    return *this;
}

FolderLock::~FolderLock() { Release(); }

// Closing the descriptor releases the flock taken on it.
void FolderLock::Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

FolderLocks::FolderLocks(const std::vector<std::filesystem::path>& folders) {
    struct Named {
        std::filesystem::path folder;
        dev_t device;
        ino_t inode;
    };
    std::vector<Named> found;
    for (const std::filesystem::path& folder : folders) {
        Named n{folder, 0, 0};
        // Names that are no folder are dropped here, so they land in neither locks_ nor unheld_.
        if (FolderIdentity(folder, n.device, n.inode)) found.push_back(n);
    }
    const auto key = [](const Named& n) { return std::pair(n.device, n.inode); };
    // Sorting by device and inode gives every program the same order, so two savers locking
    // overlapping sets cannot each hold one folder while waiting for the other.
    std::sort(found.begin(), found.end(), [&](const Named& a, const Named& b) { return key(a) < key(b); });
    // Leaves one entry per identity, keeping the first name: a second descriptor on the same
    // folder would block against our own exclusive flock.
    found.erase(std::unique(found.begin(), found.end(), [&](const Named& a, const Named& b) { return key(a) == key(b); }),
                found.end());
    for (const Named& n : found) {
        FolderLock lock(n.folder, FolderLock::Mode::Exclusive);
        if (lock.held()) locks_.push_back(std::move(lock));
        else unheld_.push_back(n.folder);
    }
}

bool FolderLocks::Holds(const std::filesystem::path& folder) const {
    dev_t device = 0;
    ino_t inode = 0;
    // A folder that cannot be asked is never reported held.
    if (!FolderIdentity(folder, device, inode)) return false;
    return std::any_of(locks_.begin(), locks_.end(), [&](const FolderLock& l) { return l.Is(device, inode); });
}

bool FolderLocks::TakeIfFree(const std::filesystem::path& folder) {
    // An already-held folder is not locked again, which would fail against our own lock.
    if (Holds(folder)) return true;
    FolderLock lock(folder, FolderLock::Mode::ExclusiveIfFree);
    if (!lock.held()) return false;
    locks_.push_back(std::move(lock));
    return true;
}

std::vector<std::filesystem::path> FolderLocks::Folders() const {
    std::vector<std::filesystem::path> folders;
    for (const FolderLock& l : locks_) folders.push_back(l.folder());
    return folders;
}

}  // namespace mv
