#include "formats/save_record.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "formats/file_steps.h"
#include "formats/record_line.h"
#include "formats/temporary_files.h"

namespace mv {

namespace {

constexpr std::string_view kHeader = "morvane save set";
constexpr std::string_view kEnd = "end";
constexpr std::size_t kFieldsPerEntry = 6;
// A record names a few files; anything longer is none.
constexpr std::size_t kRecordMaxBytes = 256 * 1024;

bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

bool FailWithErrno(std::string* error) { return Fail(error, SystemErrorText(errno)); }

// Whether `path` names the file (device, inode) itself (a link is not followed).
bool Names(const std::filesystem::path& path, dev_t device, ino_t inode) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && st.st_dev == device && st.st_ino == inode;
}

bool Exists(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Where one file of the set stands.
enum class Standing {
    Placed,   // the new file is at the target
    Pending,  // the new file waits beside the old (or beside no file)
    Old,      // the old file (or none, where there was none) is at the target, the new one gone
    Foreign,  // someone else's file is at the target, or the old one is gone
};

Standing StandingOf(const SaveRecordEntry& e) {
    const std::filesystem::path folder = FolderOf(e.target);
    if (Names(e.target, e.device, e.temporaryInode)) return Standing::Placed;
    const bool old = e.kept.empty() ? !Exists(e.target) : Names(e.target, e.device, e.keptInode);
    if (!old) return Standing::Foreign;
    if (Names(folder / e.temporary, e.device, e.temporaryInode)) return Standing::Pending;
    return Standing::Old;
}

bool ParseNumber(const std::string& text, unsigned long long& out) {
    if (text.empty()) return false;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), out);
    return err == std::errc() && end == text.data() + text.size();
}

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    dev_t da = 0, db = 0;
    ino_t ia = 0, ib = 0;
    return FolderIdentity(a, da, ia) && FolderIdentity(b, db, ib) && da == db && ia == ib;
}

}  // namespace

SaveRecord::SaveRecord(std::string name, std::vector<SaveRecordEntry> entries)
    : name_(std::move(name)), entries_(std::move(entries)) {}

std::vector<std::filesystem::path> SaveRecord::Folders() const {
    std::vector<std::filesystem::path> folders;
    for (const SaveRecordEntry& e : entries_) {
        const std::filesystem::path folder = FolderOf(e.target);
        if (std::none_of(folders.begin(), folders.end(), [&](const auto& f) { return f == folder || SameFolder(f, folder); }))
            folders.push_back(folder);
    }
    return folders;
}

std::string SaveRecord::Bytes(const std::filesystem::path& folder) const {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::absolute(folder, ec);
    std::string out;
    const auto field = [&out](std::string_view text) {
        out += text;
        out += '\0';
    };
    field(kHeader);
    field(std::to_string(entries_.size()));
    for (const SaveRecordEntry& e : entries_) {
        // The target as seen from this copy's folder, so the record holds
        // when the program's folder is moved.
        const std::filesystem::path target = std::filesystem::absolute(e.target, ec);
        const std::filesystem::path relative = target.lexically_relative(base);
        field(relative.empty() ? target.native() : relative.native());
        field(e.temporary);
        field(std::to_string(e.device));
        field(std::to_string(e.temporaryInode));
        field(e.kept);
        field(std::to_string(e.keptInode));
    }
    field(kEnd);
    return out;
}

std::optional<SaveRecord> SaveRecord::Read(const std::filesystem::path& folder, const std::string& name,
                                           bool* unreadable) {
    if (unreadable) *unreadable = false;
    std::string why;
    const std::optional<std::string> bytes = ReadFileBytesWithin(folder / name, kRecordMaxBytes, &why);
    if (!bytes) {
        if (unreadable) *unreadable = why != kFileTooLongText;
        return std::nullopt;
    }
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t end = bytes->find('\0'); end != std::string::npos; end = bytes->find('\0', start)) {
        fields.push_back(bytes->substr(start, end - start));
        start = end + 1;
    }
    // A record cut off while it was written ends before its last field.
    if (start != bytes->size() || fields.size() < 3 || fields.front() != kHeader || fields.back() != kEnd)
        return std::nullopt;
    unsigned long long count = 0;
    if (!ParseNumber(fields[1], count) || count == 0 || fields.size() != 3 + count * kFieldsPerEntry) return std::nullopt;
    std::vector<SaveRecordEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string* f = &fields[2 + i * kFieldsPerEntry];
        unsigned long long device = 0, temporaryInode = 0, keptInode = 0;
        if (f[0].empty() || !IsTemporaryName(f[1]) || !ParseNumber(f[2], device) || !ParseNumber(f[3], temporaryInode) ||
            !ParseNumber(f[5], keptInode) || (!f[4].empty() && !IsTemporaryName(f[4])))
            return std::nullopt;
        const std::filesystem::path relative(f[0]);
        SaveRecordEntry e;
        e.target = relative.is_absolute() ? relative : (folder / relative).lexically_normal();
        e.temporary = f[1];
        e.device = static_cast<dev_t>(device);
        e.temporaryInode = static_cast<ino_t>(temporaryInode);
        e.kept = f[4];
        e.keptInode = static_cast<ino_t>(keptInode);
        entries.push_back(std::move(e));
    }
    return SaveRecord(name, std::move(entries));
}

bool SaveRecord::Write(std::string* error) const {
    std::vector<std::filesystem::path> written;
    const auto undo = [&](int err) {
        for (const std::filesystem::path& copy : written) RemoveFile(copy);
        return Fail(error, SystemErrorText(err));
    };
    const std::vector<std::filesystem::path> folders = Folders();
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path copy = folder / name_;
        const int fd = MakeNewFile(copy);
        if (fd < 0) return undo(errno);
        written.push_back(copy);
        bool ok = WriteWhole(fd, copy, Bytes(folder)) && SyncFile(fd, copy);
        int err = ok ? 0 : errno;
        if (::close(fd) != 0 && ok) {
            ok = false;
            err = errno;
        }
        if (!ok) return undo(err);
    }
    // The record, the new files and the old ones kept aside are all named
    // durably before any file is put in place.
    for (const std::filesystem::path& folder : folders)
        if (!SyncFolder(folder)) return undo(errno);
    return true;
}

bool SaveRecord::PutInPlace(std::string* error) const {
    for (const SaveRecordEntry& e : entries_) {
        switch (StandingOf(e)) {
            case Standing::Placed: break;
            case Standing::Pending:
                if (!RenameFile(FolderOf(e.target) / e.temporary, e.target)) return FailWithErrno(error);
                break;
            case Standing::Old:
            case Standing::Foreign: return Fail(error, SystemErrorText(ENOENT));
        }
    }
    for (const std::filesystem::path& folder : Folders())
        if (!SyncFolder(folder)) return FailWithErrno(error);
    return true;
}

bool SaveRecord::PutBack(std::string* error) const {
    // The new files that wait go first: from the first one gone, the set can
    // only be put back, whatever stops this on the way.
    for (const SaveRecordEntry& e : entries_)
        if (StandingOf(e) == Standing::Pending && !RemoveFile(FolderOf(e.target) / e.temporary))
            return FailWithErrno(error);
    for (const SaveRecordEntry& e : entries_) {
        if (StandingOf(e) != Standing::Placed) continue;
        const bool ok = e.kept.empty() ? RemoveFile(e.target) : RenameFile(FolderOf(e.target) / e.kept, e.target);
        if (!ok) return FailWithErrno(error);
    }
    for (const std::filesystem::path& folder : Folders())
        if (!SyncFolder(folder)) return FailWithErrno(error);
    return true;
}

bool SaveRecord::Settle(std::string* error) const {
    bool forward = true;
    for (const SaveRecordEntry& e : entries_) {
        const Standing s = StandingOf(e);
        if (s == Standing::Foreign) {
            // Someone has saved over the set since: nothing of it is put anywhere.
            Clear();
            return true;
        }
        if (s == Standing::Old) forward = false;
    }
    if (!(forward ? PutInPlace(error) : PutBack(error))) return false;
    Clear();
    return true;
}

void SaveRecord::Clear() const {
    // The record goes first: an old file kept aside that it no longer names
    // is a leftover the next write clears.
    for (const std::filesystem::path& folder : Folders()) {
        const std::filesystem::path copy = folder / name_;
        if (Exists(copy) && !RemoveFile(copy)) return;
    }
    for (const SaveRecordEntry& e : entries_) {
        const std::filesystem::path kept = FolderOf(e.target) / e.kept;
        if (!e.kept.empty() && Names(kept, e.device, e.keptInode)) RemoveFile(kept);
    }
}

SettledSaves SettleSavesIn(const std::filesystem::path& folder, FolderLocks& held) {
    SettledSaves out;
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (IsSaveRecordName(name) && it->is_regular_file(typeError)) names.push_back(name);
    }
    for (const std::string& name : names) {
        bool unreadable = false;
        const std::optional<SaveRecord> record = SaveRecord::Read(folder, name, &unreadable);
        if (!record) {
            if (unreadable) {
                out.unknown = true;
                out.unsettled.emplace_back(folder / "", "A record of an earlier save there cannot be read.");
            } else {
                // Cut off while it was written: its save put nothing in place.
                RemoveFile(folder / name);
            }
            continue;
        }
        std::string why;
        bool mayAct = true;
        // A folder of the set that is gone has no one at work in it.
        for (const std::filesystem::path& other : record->Folders())
            mayAct = (held.TakeIfFree(other) || !std::filesystem::is_directory(other, ec)) && mayAct;
        if (!mayAct)
            why = "Another program is at work in a folder of that save.";
        else if (record->Settle(&why))
            continue;
        for (const SaveRecordEntry& e : record->entries()) {
            if (SameFolder(FolderOf(e.target), folder)) {
                out.needed.insert(e.temporary);
                if (!e.kept.empty()) out.needed.insert(e.kept);
            }
            out.unsettled.emplace_back(e.target, why);
        }
    }
    return out;
}

SettledFolders::SettledFolders(const std::vector<std::filesystem::path>& folders) : locks_(folders) {
    for (const std::filesystem::path& folder : locks_.Folders()) {
        SettledSaves settled = SettleSavesIn(folder, locks_);
        unsettled_.insert(unsettled_.end(), settled.unsettled.begin(), settled.unsettled.end());
    }
}

std::optional<std::string> SettledFolders::Unsettled(const std::filesystem::path& file) const {
    for (const auto& [target, why] : unsettled_) {
        if (!SameFolder(FolderOf(target), FolderOf(file))) continue;
        if (target.filename().empty() || target.filename() == file.filename())
            return "An earlier save of this file was cut short and cannot be finished yet: " + why;
    }
    return std::nullopt;
}

}  // namespace mv
