// The one safe writer every save goes through (declared in record_line.h):
// new bytes into a fresh temporary file beside the target, flushed, then
// renamed over it, and the folder flushed so that the new name holds after a
// power cut as the bytes do. A save of several files puts them in place
// under a record (save_record.h), so that whatever stops it, the folders
// hold the files of one save.
#include <cerrno>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

#include "formats/file_steps.h"
#include "formats/record_line.h"
#include "formats/save_record.h"
#include "formats/temporary_files.h"

namespace mv {

namespace {

// One file of a save on its way: the new bytes in `temp` beside `target`,
// and, while the save puts its files in place, the old file kept aside in
// `kept`.
struct StagedFile {
    std::filesystem::path target;
    HeldTemporary temp, kept;
    struct stat old {};
    bool existed = false;
};

// Why the target cannot be written, or the empty text. A link standing
// there is replaced, never written through.
std::string RefusalOf(StagedFile& file) {
    file.existed = ::lstat(file.target.c_str(), &file.old) == 0;
    if (file.existed && S_ISDIR(file.old.st_mode)) return SystemErrorText(EISDIR);
    // A file the user made read-only is left alone, whoever runs the program.
    if (file.existed && S_ISREG(file.old.st_mode) && (file.old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return kReadOnlyFileText;
    return {};
}

// Writes the new bytes to a fresh file beside the target, flushed; the
// empty text, or why not (no file is then left behind).
std::string WriteTemporary(StagedFile& file, std::span<const std::string_view> pieces) {
    const int fd = file.temp.Create(FolderOf(file.target));
    if (fd < 0) return SystemErrorText(errno);
    const std::filesystem::path temp = file.temp.path();
    // The new file keeps the permissions of the one it replaces.
    if (file.existed && S_ISREG(file.old.st_mode)) (void)::fchmod(fd, file.old.st_mode & 07777);
    bool ok = true;
    for (std::size_t i = 0; ok && i < pieces.size(); ++i) ok = WriteWhole(fd, temp, pieces[i]);
    ok = ok && SyncFile(fd, temp);
    int err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok) return {};
    RemoveFile(temp);
    file.temp.Release();
    return SystemErrorText(err);
}

// A file of the save, once written beside its target, as the record names it.
std::optional<SaveRecordEntry> EntryOf(const StagedFile& file) {
    struct stat temp {};
    if (::lstat(file.temp.path().c_str(), &temp) != 0) return std::nullopt;
    SaveRecordEntry e;
    e.target = file.target;
    e.temporary = file.temp.path().filename().string();
    e.device = temp.st_dev;
    e.temporaryInode = temp.st_ino;
    if (!file.kept.path().empty()) {
        struct stat kept {};
        if (::lstat(file.kept.path().c_str(), &kept) != 0) return std::nullopt;
        e.kept = file.kept.path().filename().string();
        e.keptInode = kept.st_ino;
    }
    return e;
}

// WriteFilesTogether for files each given as pieces written one after another.
struct FileInPieces {
    std::filesystem::path path;
    std::span<const std::string_view> pieces;
};

bool WritePiecesTogether(const std::vector<FileInPieces>& files, std::string* error) {
    std::vector<StagedFile> staged(files.size());
    // Before anything is put in place: every file of ours goes.
    auto fail = [&](const std::string& text) {
        for (StagedFile& f : staged) {
            if (!f.temp.path().empty()) RemoveFile(f.temp.path());
            if (!f.kept.path().empty()) RemoveFile(f.kept.path());
        }
        if (error) *error = text;
        return false;
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        staged[i].target = files[i].path;
        if (std::string why = RefusalOf(staged[i]); !why.empty()) return fail(why);
    }
    // What writes killed in their middle left in these folders goes first.
    std::set<std::filesystem::path> folderSet;
    for (const StagedFile& f : staged) folderSet.insert(FolderOf(f.target));
    for (const std::filesystem::path& folder : folderSet) ClearLeftoverTemporaries(folder);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::string why = WriteTemporary(staged[i], files[i].pieces); !why.empty()) return fail(why);
    }

    if (staged.size() == 1) {
        StagedFile& f = staged.front();
        if (!RenameFile(f.temp.path(), f.target)) return fail(SystemErrorText(errno));
        f.temp.Release();
        // The file is in place, but the save is not done until its name
        // holds as its bytes do.
        if (!SyncFolder(FolderOf(f.target))) {
            if (error) *error = SystemErrorText(errno);
            return false;
        }
        return true;
    }

    // No other save puts files in place in these folders meanwhile, and what
    // one cut short left there is finished first.
    const SettledFolders settled(std::vector<std::filesystem::path>(folderSet.begin(), folderSet.end()));
    for (const StagedFile& f : staged)
        if (const std::optional<std::string> why = settled.Unsettled(f.target)) return fail(*why);
    std::vector<SaveRecordEntry> entries;
    for (StagedFile& f : staged) {
        // The old file is kept aside under a second name until the whole
        // save is in place.
        struct stat now {};
        if (::lstat(f.target.c_str(), &now) == 0 && !f.kept.LinkTo(f.target)) return fail(SystemErrorText(errno));
        const std::optional<SaveRecordEntry> entry = EntryOf(f);
        if (!entry) return fail(SystemErrorText(errno));
        entries.push_back(*entry);
    }
    const SaveRecord record(FreshSaveRecordName(), std::move(entries));
    std::string why;
    if (!record.Write(&why)) return fail(why);
    // From here the record stands for the save: whatever stops this, the
    // next read or write of these folders finishes it or puts it back.
    if (!record.PutInPlace(&why)) {
        std::string ignored;
        if (record.PutBack(&ignored)) {
            record.Clear();
            // A new file that could not be seen while the old ones went back
            // (its folder was reached through a name the save replaced).
            for (const SaveRecordEntry& e : record.entries()) {
                struct stat st {};
                const std::filesystem::path temp = FolderOf(e.target) / e.temporary;
                if (::lstat(temp.c_str(), &st) == 0 && st.st_ino == e.temporaryInode && st.st_dev == e.device)
                    RemoveFile(temp);
            }
        }
        for (StagedFile& f : staged) {
            f.temp.Release();
            f.kept.Release();
        }
        if (error) *error = why;
        return false;
    }
    record.Clear();
    return true;
}

}  // namespace

bool WriteFilesTogether(const std::vector<FileToWrite>& files, std::string* error) {
    std::vector<FileInPieces> inPieces;
    inPieces.reserve(files.size());
    for (const FileToWrite& f : files) inPieces.push_back({f.path, std::span<const std::string_view>(&f.bytes, 1)});
    return WritePiecesTogether(inPieces, error);
}

bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    return WriteFilesTogether({FileToWrite{path, bytes}}, error);
}

bool WriteFilePieces(const std::filesystem::path& path, std::span<const std::string_view> pieces, std::string* error) {
    return WritePiecesTogether({FileInPieces{path, pieces}}, error);
}

}  // namespace mv
