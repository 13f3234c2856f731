/*
 * Carries out each file step of a save as a thin wrapper over its POSIX call, asking a
 * process-wide watch first. Watch and ReadWatch each hold one function for the whole process, set
 * through WatchFileSteps and WatchFileReads; an empty watch lets the step proceed. When a watch
 * returns an errno value the step does nothing and fails with that errno, just as if the system
 * call had failed, so callers need only one error path.
 */
#include "formats/file_steps.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace mv {

namespace {

// A function-local static, built on first use, so the watch exists however early the first step
// runs.
FileStepWatch& Watch() {
    static FileStepWatch watch;
    return watch;
}

FileReadWatch& ReadWatch() {
    static FileReadWatch watch;
    return watch;
}

// False with errno set when the watch fails the step.
bool MayGoOn(FileStep step, const std::filesystem::path& path) {
    const FileStepWatch& watch = Watch();
    if (!watch) return true;
    // errno carries the watch's value so the caller reports it as it would a system failure.
    if (const int err = watch(step, path); err != 0) {
        errno = err;
        return false;
    }
    return true;
}

}  // namespace

// std::exchange installs the new watch and hands back the old one, so a test can put it back
// afterwards.
FileStepWatch WatchFileSteps(FileStepWatch watch) { return std::exchange(Watch(), std::move(watch)); }

FileReadWatch WatchFileReads(FileReadWatch watch) { return std::exchange(ReadWatch(), std::move(watch)); }

// Only the read watch is asked here, never the step watch: opening to read changes nothing on
// disk.
int OpenToRead(const std::filesystem::path& path, int flags) {
    if (const FileReadWatch& watch = ReadWatch(); watch)
        if (const int err = watch(path); err != 0) {
            errno = err;
            return -1;
        }
    return ::open(path.c_str(), O_RDONLY | flags);
}

int MakeNewFile(const std::filesystem::path& path) {
    if (!MayGoOn(FileStep::MakeFile, path)) return -1;
    // O_EXCL fails with EEXIST when the name is taken, so a file is only ever made new; the 0666
    // mode is narrowed by the umask.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

bool WriteWhole(int fd, const std::filesystem::path& path, std::string_view bytes) {
    if (!MayGoOn(FileStep::Write, path)) return false;
    // write may take fewer bytes than asked, so the loop drops what was written and goes on,
    // retrying on EINTR; the watch is asked once for the whole write.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool SyncFile(int fd, const std::filesystem::path& path) {
    return MayGoOn(FileStep::SyncFile, path) && ::fsync(fd) == 0;
}

bool LockFile(int fd, const std::filesystem::path& path, int operation) {
    if (!MayGoOn(FileStep::Lock, path)) return false;
    // Retried only when a signal interrupts a wait; any other error, such as EWOULDBLOCK under
    // LOCK_NB, fails.
    for (;;) {
        if (::flock(fd, operation) == 0) return true;
        if (errno != EINTR) return false;
    }
}

bool LinkFile(const std::filesystem::path& existing, const std::filesystem::path& newName) {
    return MayGoOn(FileStep::Link, newName) && ::link(existing.c_str(), newName.c_str()) == 0;
}

bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    return MayGoOn(FileStep::Rename, to) && ::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const std::filesystem::path& path) {
    return MayGoOn(FileStep::Remove, path) && ::unlink(path.c_str()) == 0;
}

bool SyncFolder(const std::filesystem::path& folder) {
    if (!MayGoOn(FileStep::SyncFolder, folder)) return false;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // A file system that keeps no folder to flush says so with EINVAL.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    // Kept across close, which may change errno, so the caller sees the fsync's error.
    const int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

// 0 maps to EIO so the text never reads as success.
std::string SystemErrorText(int err) { return std::generic_category().message(err != 0 ? err : EIO); }

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    // A bare name such as save.dat has an empty parent_path; "." lets it still be opened as a
    // folder.
    return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace mv
