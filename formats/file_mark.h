#pragma once
// What tells one file's bytes from another's wherever the file lies: its
// size and a 64-bit FNV-1a digest of its bytes. A copy of the file, on any
// disk and under any inode, has the same mark; a change of its bytes, in
// place or by a new file, gives another. A symbolic link is marked by the
// path it holds, never followed.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <sys/types.h>
#include <time.h>

namespace mv {

struct FileMark {
    std::uint64_t size = 0;
    std::uint64_t digest = 0;
    bool operator==(const FileMark&) const = default;
};

// The mark of the bytes the pieces make one after another.
FileMark MarkOfPieces(std::span<const std::string_view> pieces);
// The mark of the bytes.
FileMark MarkOfBytes(std::string_view bytes);
// The mark of the bytes a reader reads at `path` (a link followed, as the
// readers follow it), read through in pieces; nothing where no plain file
// can be read.
std::optional<FileMark> MarkOfFileRead(const std::filesystem::path& path);

// What tells the file at a name from one put there before or after it,
// without reading it: a save puts a new file at the name (another inode),
// and a change in place moves its size or times.
struct FileStamp {
    bool there = false;  // something has the name
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& o) const;
};

// The stamp of what has the name (a link is not followed).
FileStamp StampOf(const std::filesystem::path& path);

// What is found at a name, without following a link there.
struct FoundFile {
    enum class Kind {
        None,        // nothing has the name
        Marked,      // a plain file or a link: `mark` tells its bytes
        Other,       // a folder, a named pipe, a device: nothing of ours
        Unreadable,  // it cannot be asked (`error` is the errno): its folder cannot be reached, say
    };
    Kind kind = Kind::None;
    FileMark mark;
    int error = 0;
    FileStamp stamp;  // of the file marked

    bool Is(const FileMark& m) const { return kind == Kind::Marked && mark == m; }
};

// Reads the file at `path` through once (a named pipe is never waited on),
// in pieces, so neither the time nor the memory grows past its size.
FoundFile FindFile(const std::filesystem::path& path);

// The digest as the records write it: sixteen lower-case hex digits.
std::string DigestText(std::uint64_t digest);
std::optional<std::uint64_t> DigestFromText(std::string_view text);

}  // namespace mv
