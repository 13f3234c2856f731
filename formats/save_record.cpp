/*
 * Turns a save's record into NUL-ended fields and back, and reads or writes one copy of it in a
 * folder. SaveRecordBytes writes the header, the copy's place, the ways, the entry count, eight
 * fields per entry and the end mark. ParseSaveRecord walks that order with a cursor, bounding each
 * count before it sizes anything. ReadSaveRecord checks the name with lstat and reads at most
 * kRecordMaxBytes before parsing. WriteSaveRecord fills and flushes a fresh scratch file, then
 * renames it onto the name.
 */
#include "formats/save_record.h"

#include <cerrno>
#include <charconv>
#include <limits>
#include <set>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "formats/file_steps.h"
#include "formats/record_line.h"
#include "formats/temporary_files.h"

namespace mv {

namespace {

constexpr std::string_view kHeader = "morvane save set 3";
// The headers of the records of earlier versions: the first told files by
// their device and inode numbers, which no copy of a folder keeps; in the
// second each copy named only the files of its own folder, so a copy gone
// left the save's other files unknown.
constexpr std::string_view kEarlierHeaders[] = {"morvane save set", "morvane save set 2"};
constexpr std::string_view kEnd = "end";
// In order: folder, target, temporary, fresh size, fresh digest, kept, old size, old digest, as
// SaveRecordBytes writes them and ParseSaveRecord reads f[0] to f[7].
constexpr std::size_t kFieldsPerEntry = 8;
// A record names a few files; anything longer is none.
constexpr std::size_t kRecordMaxBytes = 256 * 1024;

constexpr const char* kNoRecordText = "is no record of a save";
constexpr const char* kCountText = "holds a count out of range";
constexpr const char* kOutsideText = "names a file outside its folder";
constexpr const char* kTwiceText = "names a file twice";

std::optional<SaveRecord> Refused(std::string* why, const char* text) {
    if (why) *why = text;
    return std::nullopt;
}

// A decimal number no larger than `max`, written as a record writes it.
std::optional<std::uint64_t> NumberWithin(std::string_view text, std::uint64_t max) {
    std::uint64_t value = 0;
    // Leading zeros are refused so each value has one spelling, and text longer than a uint64's 20
    // digits is turned away unparsed: "07" and "" fail, "0" passes.
    if (text.empty() || text.size() > 20 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars must consume every character, so "12x" stops at 'x' and is refused, as is any
    // overflow it reports.
    if (err != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
    return value;
}

std::optional<FileMark> MarkFromFields(std::string_view size, std::string_view digest) {
    const std::optional<std::uint64_t> bytes = NumberWithin(size, std::numeric_limits<std::uint64_t>::max());
    const std::optional<std::uint64_t> value = DigestFromText(digest);
    if (!bytes || !value) return std::nullopt;
    return FileMark{*bytes, *value};
}

std::filesystem::path FolderKey(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path key = std::filesystem::absolute(folder, ec).lexically_normal();
    // A trailing separator leaves an empty filename: "/a/b/" becomes "/a/b", while the root "/"
    // has no relative path and stays as it is.
    if (!key.has_filename() && key.has_relative_path()) key = key.parent_path();
    return key;
}

}  // namespace

std::string FolderWay(const std::filesystem::path& from, const std::filesystem::path& to) {
    const std::filesystem::path target = FolderKey(to);
    const std::filesystem::path way = target.lexically_relative(FolderKey(from));
    // lexically_relative gives an empty path when no relative way exists, and then the absolute
    // target is written instead; the same folder gives ".".
    return way.empty() ? target.native() : way.native();
}

std::filesystem::path FolderAtWay(const std::filesystem::path& from, const std::string& way) {
    // Joining an absolute way replaces the base, so a way written as an absolute path comes back
    // as that path, normalized.
    return FolderKey(FolderKey(from) / way);
}

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos && !IsTemporaryName(name);
}

std::string SaveRecordBytes(const SaveRecord& record) {
    std::string out;
    // Every field, the last included, is followed by a NUL, so ParseSaveRecord's split leaves no
    // tail.
    const auto field = [&out](std::string_view text) {
        out += text;
        out += '\0';
    };
    field(kHeader);
    field(std::to_string(record.copy));
    field(std::to_string(record.ways.size()));
    for (const std::string& way : record.ways) field(way);
    field(std::to_string(record.entries.size()));
    for (const SaveRecordEntry& e : record.entries) {
        field(std::to_string(e.folder));
        field(e.target);
        field(e.temporary);
        field(std::to_string(e.fresh.size));
        field(DigestText(e.fresh.digest));
        field(e.kept);
        // With no kept file the old size and digest are written as empty fields, which
        // ParseSaveRecord requires.
        field(e.kept.empty() ? std::string() : std::to_string(e.old.size));
        field(e.kept.empty() ? std::string() : DigestText(e.old.digest));
    }
    field(kEnd);
    return out;
}

std::optional<SaveRecord> ParseSaveRecord(std::string_view bytes, std::string* why) {
    if (bytes.size() > kRecordMaxBytes) return Refused(why, "is longer than any record");
    // Every field ends with a NUL; a record ends with its last one.
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t end = bytes.find('\0'); end != std::string_view::npos; end = bytes.find('\0', start)) {
        fields.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    // Bytes after the last NUL leave start short of the size and are refused, as is input with no
    // NUL at all.
    if (start != bytes.size() || fields.empty()) return Refused(why, kNoRecordText);
    for (const std::string_view earlier : kEarlierHeaders)
        if (fields.front() == earlier) return Refused(why, "was written by an earlier version of the program");
    if (fields.front() != kHeader || fields.back() != kEnd) return Refused(why, kNoRecordText);

    std::size_t at = 1;
    // Fields left before the end.
    const auto left = [&] { return fields.size() - 1 - at; };
    if (left() < 2) return Refused(why, kNoRecordText);
    const std::optional<std::uint64_t> copy = NumberWithin(fields[at++], kSaveRecordMaxFolders - 1);
    const std::optional<std::uint64_t> folders = NumberWithin(fields[at++], kSaveRecordMaxFolders);
    // copy must name one of the folders: with 3 folders, 0 to 2 pass and 3 fails; zero folders is
    // refused.
    if (!copy || !folders || *folders == 0 || *copy >= *folders) return Refused(why, kCountText);
    if (left() < *folders + 1) return Refused(why, kNoRecordText);

    SaveRecord record;
    record.copy = static_cast<std::size_t>(*copy);
    for (std::size_t j = 0; j < *folders; ++j) {
        const std::string_view way = fields[at++];
        const bool own = j == record.copy;
        // Only the own folder's way is ".": with copy 1, the ways "../a", ".", "../b" pass, while
        // a second "." or none is refused.
        if (own != (way == ".") || way.empty()) return Refused(why, kNoRecordText);
        for (const std::string& other : record.ways)
            if (other == way) return Refused(why, kNoRecordText);
        record.ways.emplace_back(way);
    }
    const std::optional<std::uint64_t> count = NumberWithin(fields[at++], kSaveRecordMaxEntries);
    if (!count || *count == 0) return Refused(why, kCountText);
    // Both sides are small now: the count is bounded above.
    if (left() != *count * kFieldsPerEntry) return Refused(why, kNoRecordText);

    // Each name once in its folder, the name a kept file takes once the
    // save's files are in place included.
    std::set<std::pair<std::size_t, std::string>> names;
    for (std::size_t i = 0; i < *count; ++i, at += kFieldsPerEntry) {
        const std::string_view* f = &fields[at];
        SaveRecordEntry e;
        const std::optional<std::uint64_t> folder = NumberWithin(f[0], *folders - 1);
        if (!folder) return Refused(why, kCountText);
        e.folder = static_cast<std::size_t>(*folder);
        e.target = f[1];
        e.temporary = f[2];
        e.kept = f[5];
        // An empty or temporary target is malformed; any other name IsPlainFileName refuses is
        // reported as outside the folder.
        if (!IsPlainFileName(e.target)) {
            if (e.target.empty() || IsTemporaryName(e.target)) return Refused(why, kNoRecordText);
            return Refused(why, kOutsideText);
        }
        // The temporary name is always checked; the kept name only when an old file existed.
        for (const std::string* name : {&e.temporary, &e.kept}) {
            if (name == &e.kept && name->empty()) continue;
            if (name->find_first_of("/\\") != std::string::npos || *name == "..") return Refused(why, kOutsideText);
            if (name == &e.kept ? !IsKeptName(*name) : !IsWritersTemporaryName(*name)) return Refused(why, kNoRecordText);
        }
        const std::optional<FileMark> fresh = MarkFromFields(f[3], f[4]);
        if (!fresh) return Refused(why, kNoRecordText);
        e.fresh = *fresh;
        // The old mark's fields are both empty with no kept file and both valid otherwise, the way
        // SaveRecordBytes writes them.
        if (e.kept.empty()) {
            if (!f[6].empty() || !f[7].empty()) return Refused(why, kNoRecordText);
        } else {
            const std::optional<FileMark> old = MarkFromFields(f[6], f[7]);
            if (!old) return Refused(why, kNoRecordText);
            e.old = *old;
        }
        // All four names share one set per folder, the kept file's in-place name included, so that
        // later rename cannot land on another entry's name; empty names are skipped.
        for (const std::string& name : {e.target, e.temporary, e.kept, KeptNameOnceInPlace(e.kept)})
            if (!name.empty() && !names.emplace(e.folder, name).second) return Refused(why, kTwiceText);
        record.entries.push_back(std::move(e));
    }
    return record;
}

std::optional<SaveRecord> ReadSaveRecord(const std::filesystem::path& folder, const std::string& name, bool* absent,
                                         std::string* why) {
    if (absent) *absent = false;
    const std::filesystem::path path = folder / name;
    struct stat st {};
    // lstat does not follow a final link, so a link under the record's name is refused below as
    // not a plain file.
    if (::lstat(path.c_str(), &st) != 0) {
        // Only a missing name counts as absent, with why cleared; any other lstat error is a read
        // failure.
        if (errno == ENOENT) {
            if (absent) *absent = true;
            if (why) why->clear();
            return std::nullopt;
        }
        if (why) *why = "cannot be read (" + SystemErrorText(errno) + ")";
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) return Refused(why, "is not a plain file");
    std::string error;
    const std::optional<std::string> bytes = ReadFileBytesWithin(path, kRecordMaxBytes, &error);
    if (!bytes) {
        // An overlong file is told apart by its error text and gets the same refusal
        // ParseSaveRecord gives.
        if (error == kFileTooLongText) return Refused(why, "is longer than any record");
        if (why) *why = "cannot be read (" + error + ")";
        return std::nullopt;
    }
    return ParseSaveRecord(*bytes, why);
}

bool WriteSaveRecord(const std::filesystem::path& folder, const std::string& name, const SaveRecord& record,
                     std::string* error) {
    const std::string bytes = SaveRecordBytes(record);
    std::filesystem::path scratch;
    int fd = -1;
    // Up to 100 fresh names are tried; only EEXIST moves on to another, and any other failure
    // stops at once.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        scratch = folder / FreshTemporaryName();
        fd = MakeNewFile(scratch);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        if (error) *error = SystemErrorText(errno);
        return false;
    }
    bool ok = WriteWhole(fd, scratch, bytes) && SyncFile(fd, scratch);
    // errno is kept before close runs, since close can overwrite it.
    int err = ok ? 0 : errno;
    // A close failure counts only when every earlier step succeeded, so the first error is the one
    // reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && !RenameFile(scratch, folder / name)) {
        ok = false;
        err = errno;
    }
    if (ok) return true;
    // On any failure the scratch file is removed, and err keeps the cause whatever the removal
    // does.
    RemoveFile(scratch);
    if (error) *error = SystemErrorText(err);
    return false;
}

}  // namespace mv
