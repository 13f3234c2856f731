#pragma once
// Locks on folders (on the folder itself, so no file of ours lies there for
// them). A writer holds its folder shared while it makes and locks a
// temporary file; the clearing of leftovers holds it exclusively, so it never
// meets a temporary made but not yet locked. A save of several files holds
// each of its folders exclusively while it puts them in place, and so does a
// reader of such a set, so neither ever sees a set half put in place.
#include <filesystem>
#include <vector>

#include <sys/types.h>

namespace mv {

class FolderLock {
public:
    enum class Mode { Shared, Exclusive, ExclusiveIfFree };

    FolderLock() = default;
    // Waits for the lock, except with ExclusiveIfFree, which gives up at once
    // when someone else holds the folder. A folder that cannot be opened is
    // not held.
    FolderLock(const std::filesystem::path& folder, Mode mode);
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    bool held() const { return fd_ >= 0; }
    const std::filesystem::path& folder() const { return folder_; }
    // Whether `folder` is the folder held, however it is named.
    bool Is(dev_t device, ino_t inode) const { return held() && device == device_ && inode == inode_; }

private:
    void Release();

    std::filesystem::path folder_;
    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// Exclusive locks on several folders, each folder once however it is named,
// taken in one order every program keeps, so two never wait on each other.
// A folder whose lock fails (a file system that keeps no locks says ENOLCK)
// is not held, and is told apart from one that is no folder.
class FolderLocks {
public:
    FolderLocks() = default;
    explicit FolderLocks(const std::vector<std::filesystem::path>& folders);

    bool Holds(const std::filesystem::path& folder) const;
    // Takes one more folder only when nobody else holds it; true when it is
    // held (already or now).
    bool TakeIfFree(const std::filesystem::path& folder);
    // The folders held.
    std::vector<std::filesystem::path> Folders() const;
    // The folders given that could not be locked.
    const std::vector<std::filesystem::path>& Unheld() const { return unheld_; }

private:
    std::vector<FolderLock> locks_;
    std::vector<std::filesystem::path> unheld_;
};

// The identity of a folder; false when it cannot be asked.
bool FolderIdentity(const std::filesystem::path& folder, dev_t& device, ino_t& inode);
// Whether two paths name one folder, however it is named.
bool OnDiskTheSameFolder(const std::filesystem::path& a, const std::filesystem::path& b);
// Whether two paths name the same file of the same folder, however the
// folder is named (the file need not be there).
bool SameFileOf(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace mv
