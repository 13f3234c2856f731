/*
 * Computes the marks and stamps the header describes. FindFile looks at a name with lstat, marks a
 * link by the path it holds and a plain file by streaming its bytes through the FNV-1a fold, and
 * otherwise answers None, Other or Unreadable. The same fold, Digested, also serves MarkOfPieces,
 * so bytes held in memory and the same bytes read from disk get equal marks. A marked result
 * carries the stamp of the stat taken before reading, and DigestText and DigestFromText move a
 * digest to and from its sixteen-digit form.
 */
#include "formats/file_mark.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/file_steps.h"
#include "formats/record_line.h"

namespace mv {

namespace {

// The 64-bit FNV-1a offset basis and prime; changing either would make every digest already
// written by DigestText differ.
constexpr std::uint64_t kFnvBasis = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
// Starts a link's digest apart from a file's that holds the same bytes.
constexpr std::uint64_t kLinkBasis = kFnvBasis ^ 0x6c696e6bull;

// Each byte is XORed in before the multiply, taken unsigned so 0xFF folds as 255. Passing the
// running digest back in lets pieces fold one after another with the same result as one whole
// string.
std::uint64_t Digested(std::uint64_t digest, std::string_view bytes) {
    for (const char c : bytes) {
        digest ^= static_cast<unsigned char>(c);
        digest *= kFnvPrime;
    }
    return digest;
}

// Nothing has the name: not in its folder, or no folder on its way.
bool NoSuchName(int err) { return err == ENOENT || err == ENOTDIR; }

// An errno of 0 becomes EIO, so an Unreadable result always has a non-zero error to report.
FoundFile CannotBeAsked(int err) {
    FoundFile found;
    found.kind = FoundFile::Kind::Unreadable;
    found.error = err != 0 ? err : EIO;
    return found;
}

// Sets there to true: a stamp built from a stat always means something had the name.
FileStamp StampFrom(const struct stat& st) {
    return FileStamp{true, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

FoundFile MarkedFile(std::uint64_t size, std::uint64_t digest, const struct stat& st) {
    FoundFile found;
    found.kind = FoundFile::Kind::Marked;
    found.mark = FileMark{size, digest};
    found.stamp = StampFrom(st);
    return found;
}

FoundFile LinkFound(const std::filesystem::path& path, const struct stat& st) {
    // A link's own bytes are the path it holds, st_size long.
    std::string text(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), text.data(), text.size());
    if (n < 0) return CannotBeAsked(errno);
    text.resize(static_cast<std::size_t>(n));
    // Starting from kLinkBasis means a link holding a path and a plain file holding the same bytes
    // get different marks.
    return MarkedFile(text.size(), Digested(kLinkBasis, text), st);
}

// A plain file read through; `follow`: a link on the name is followed, as
// the readers follow it.
FoundFile PlainFileFound(const std::filesystem::path& path, bool follow = false) {
    // O_NOFOLLOW makes the open fail on a link unless follow is set; O_NONBLOCK keeps a named pipe
    // from waiting for a writer, so fstat can name it Other.
    const int fd = OpenToRead(path, (follow ? 0 : O_NOFOLLOW) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A missing name or folder gives the empty None result; any other failure is Unreadable.
    if (fd < 0) return NoSuchName(errno) ? FoundFile{} : CannotBeAsked(errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return CannotBeAsked(errno);
    // Checked on the descriptor, so the kind is that of the file actually read, even if the name
    // changed since FindFile's lstat.
    if (!S_ISREG(st.st_mode)) {
        FoundFile other;
        other.kind = FoundFile::Kind::Other;
        return other;
    }
    // The stamp comes from the fstat above, taken before the read, so a change during the read is
    // not in it.
    std::uint64_t digest = kFnvBasis, size = 0;
    const bool read = ReadEachPiece(fd, [&](std::string_view piece) {
        digest = Digested(digest, piece);
        size += piece.size();
        return true;
    });
    return read ? MarkedFile(size, digest, st) : CannotBeAsked(errno);
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

// Two absent stamps are equal and an absent one never equals a present one; otherwise both times
// must match to the nanosecond.
bool FileStamp::operator==(const FileStamp& o) const {
    if (!there || !o.there) return there == o.there;
    return device == o.device && inode == o.inode && size == o.size && SameTime(modified, o.modified) &&
           SameTime(changed, o.changed);
}

// Uses lstat, so a link is stamped itself; any failure, missing name or not, gives the absent
// stamp.
FileStamp StampOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    return StampFrom(st);
}

// Starts from size 0 and the FNV basis, as PlainFileFound does, so an empty span marks like an
// empty plain file.
FileMark MarkOfPieces(std::span<const std::string_view> pieces) {
    FileMark mark{0, kFnvBasis};
    for (const std::string_view piece : pieces) {
        mark.digest = Digested(mark.digest, piece);
        mark.size += piece.size();
    }
    return mark;
}

FileMark MarkOfBytes(std::string_view bytes) { return MarkOfPieces(std::span(&bytes, 1)); }

// Follows a link, unlike FindFile; None, Other and Unreadable all give nullopt.
std::optional<FileMark> MarkOfFileRead(const std::filesystem::path& path) {
    const FoundFile found = PlainFileFound(path, true);
    if (found.kind != FoundFile::Kind::Marked) return std::nullopt;
    return found.mark;
}

FoundFile FindFile(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return NoSuchName(errno) ? FoundFile{} : CannotBeAsked(errno);
    if (S_ISLNK(st.st_mode)) return LinkFound(path, st);
    if (!S_ISREG(st.st_mode)) {
        FoundFile other;
        other.kind = FoundFile::Kind::Other;
        return other;
    }
    return PlainFileFound(path);
}

// Pads to sixteen lower-case digits, e.g. 255 gives 00000000000000ff; the buffer holds those and
// the terminator.
std::string DigestText(std::uint64_t digest) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

// Accepts only what DigestText writes: 00000000000000FF or a fifteen-digit text gives nullopt.
// Sixteen digits of four bits fill 64 bits without overflow.
std::optional<std::uint64_t> DigestFromText(std::string_view text) {
    if (text.size() != 16) return std::nullopt;
    std::uint64_t digest = 0;
    for (const char c : text) {
        int value = 0;
        if (c >= '0' && c <= '9') value = c - '0';
        else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
        else return std::nullopt;
        digest = digest << 4 | static_cast<std::uint64_t>(value);
    }
    return digest;
}

}  // namespace mv
