#pragma once
// The steps by which a save changes the file system: making a new file,
// writing and flushing it, locking, linking, renaming, removing, and making
// a folder's entries durable. Every save takes each of them through here, so
// a test can stand in at any step for a program killed there or a disk that
// fails it.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace mv {

enum class FileStep { MakeFile, Write, SyncFile, Lock, Link, Rename, Remove, SyncFolder };

// Asked before each step with the step and the path it acts on (the new
// name for MakeFile, Link and Rename; the folder for SyncFolder and a folder's
// lock): 0 lets the step go on, an errno value fails it with that error,
// nothing done.
using FileStepWatch = std::function<int(FileStep step, const std::filesystem::path& path)>;

// Sets the watch (an empty one lets every step go on); returns the one it replaces.
FileStepWatch WatchFileSteps(FileStepWatch watch);

// Each step: false (or -1) with errno set when it failed or the watch failed it.
int MakeNewFile(const std::filesystem::path& path);  // created exclusively for writing, never through a link
bool WriteWhole(int fd, const std::filesystem::path& path, std::string_view bytes);
bool SyncFile(int fd, const std::filesystem::path& path);
// flock(2) with `operation` on `fd`, the descriptor of `path`.
bool LockFile(int fd, const std::filesystem::path& path, int operation);
bool LinkFile(const std::filesystem::path& existing, const std::filesystem::path& newName);
bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);
bool RemoveFile(const std::filesystem::path& path);
// Makes the folder's entries (a name given, taken or moved) as durable as
// the bytes of its files.
bool SyncFolder(const std::filesystem::path& folder);

// Asked before a file of a save is opened to be read (for its mark): 0
// lets it be opened, an errno value fails the opening with that error, as a
// file that cannot be read fails it (tests make a file unreadable there,
// whoever runs them).
using FileReadWatch = std::function<int(const std::filesystem::path& path)>;

// Sets the watch of reads (an empty one lets every file be opened); returns
// the one it replaces.
FileReadWatch WatchFileReads(FileReadWatch watch);

// open(2) of `path` for reading, with `flags` beside O_RDONLY; -1 with
// errno set.
int OpenToRead(const std::filesystem::path& path, int flags);

// The system's text for an errno value (for 0, that of EIO).
std::string SystemErrorText(int err);

// The folder a file lies in ("." for a bare name).
std::filesystem::path FolderOf(const std::filesystem::path& file);

}  // namespace mv
