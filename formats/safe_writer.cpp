// The one safe writer every save goes through (declared in record_line.h):
// new bytes into a fresh temporary file beside the target, flushed, then
// renamed over it, and the folder flushed so that the new name holds after a
// power cut as the bytes do. What a save reports is what its targets hold:
// a failure while every old file is still in place (or goes back there), a
// save done once the new files are; a folder whose flush then fails is told
// (save_notices.h), never reported as a failure over the new file. A save of
// several files puts them in place under a record (save_record.h,
// save_set.h) and is done at its commit point, so that whatever stops it,
// the folders hold the files of one save, and what it reported stands.
#include <algorithm>
#include <cerrno>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

#include "formats/file_mark.h"
#include "formats/file_steps.h"
#include "formats/folder_lock.h"
#include "formats/record_line.h"
#include "formats/save_notices.h"
#include "formats/save_set.h"
#include "formats/settled_saves.h"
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

// WriteFilesTogether for files each given as pieces written one after another.
struct FileInPieces {
    std::filesystem::path path;
    std::span<const std::string_view> pieces;
};

// The save's folders, each once however it is named, in the order their
// files come; `folderOf` gives each file's. False with errno set when a
// folder cannot be asked.
bool FoldersOfTheSave(const std::vector<StagedFile>& staged, std::vector<std::filesystem::path>& folders,
                      std::vector<std::size_t>& folderOf) {
    std::vector<std::pair<dev_t, ino_t>> seen;
    for (const StagedFile& f : staged) {
        dev_t device = 0;
        ino_t inode = 0;
        if (!FolderIdentity(FolderOf(f.target), device, inode)) return false;
        const auto at = std::find(seen.begin(), seen.end(), std::pair(device, inode));
        folderOf.push_back(static_cast<std::size_t>(at - seen.begin()));
        if (at == seen.end()) {
            seen.emplace_back(device, inode);
            folders.push_back(FolderOf(f.target));
        }
    }
    return true;
}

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
        // The record of a save of several files names each by its plain name, once.
        if (files.size() > 1) {
            const std::string name = staged[i].target.filename().string();
            if (!IsPlainFileName(name)) return fail("A save of several files cannot keep the name \"" + name + "\".");
            for (std::size_t k = 0; k < i; ++k)
                if (staged[k].target == staged[i].target) return fail(SystemErrorText(EINVAL));
        }
    }
    if (files.size() > kSaveRecordMaxEntries) return fail(SystemErrorText(E2BIG));
    // What writes killed in their middle left in these folders goes first,
    // a save over several of them settled before any of them is cleared.
    std::set<std::filesystem::path> folderSet;
    for (const StagedFile& f : staged) folderSet.insert(FolderOf(f.target));
    ClearLeftoverTemporaries(std::vector<std::filesystem::path>(folderSet.begin(), folderSet.end()));
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::string why = WriteTemporary(staged[i], files[i].pieces); !why.empty()) return fail(why);
    }

    if (staged.size() == 1) {
        StagedFile& f = staged.front();
        if (!RenameFile(f.temp.path(), f.target)) return fail(SystemErrorText(errno));
        f.temp.Release();
        // The file is in place, and the save is done: a folder whose new
        // name the disk does not confirm is told, not reported as a failure
        // over the new file.
        if (!SyncFolder(FolderOf(f.target))) TellWithSaveOutcome({NotConfirmedNotice(f.target, errno)}, true);
        return true;
    }

    // No other save puts files in place in these folders meanwhile, and what
    // one cut short left there is settled first.
    std::vector<std::filesystem::path> targets;
    for (const StagedFile& f : staged) targets.push_back(f.target);
    const SettledFolders settled(std::vector<std::filesystem::path>(folderSet.begin(), folderSet.end()), targets);
    for (const StagedFile& f : staged)
        if (const std::optional<std::string> why = settled.Unsettled(f.target)) return fail(*why);
    std::vector<std::filesystem::path> folders;
    std::vector<std::size_t> folderOf;
    if (!FoldersOfTheSave(staged, folders, folderOf)) return fail(SystemErrorText(errno));
    if (folders.size() > kSaveRecordMaxFolders) return fail(SystemErrorText(E2BIG));
    // Every copy names every file of the save.
    std::vector<SaveRecordEntry> entries;
    for (std::size_t i = 0; i < staged.size(); ++i) {
        StagedFile& f = staged[i];
        SaveRecordEntry e;
        e.folder = folderOf[i];
        e.target = f.target.filename().string();
        e.temporary = f.temp.path().filename().string();
        e.fresh = MarkOfPieces(files[i].pieces);
        // The old file is kept aside under a second name until the save is
        // committed.
        struct stat now {};
        if (::lstat(f.target.c_str(), &now) == 0) {
            if (!f.kept.LinkTo(f.target)) return fail(SystemErrorText(errno));
            const FoundFile old = FindFile(f.kept.path());
            if (old.kind != FoundFile::Kind::Marked)
                return fail(old.kind == FoundFile::Kind::Unreadable ? SystemErrorText(old.error) : kNotAPlainFileText);
            e.kept = f.kept.path().filename().string();
            e.old = old.mark;
        }
        entries.push_back(std::move(e));
    }
    std::vector<std::optional<SaveRecord>> copies(folders.size());
    for (std::size_t k = 0; k < folders.size(); ++k) {
        SaveRecord record;
        record.copy = k;
        for (const std::filesystem::path& other : folders) record.ways.push_back(FolderWay(folders[k], other));
        record.entries = entries;
        copies[k] = std::move(record);
    }
    const SaveSet set(FreshSaveRecordName(), folders, std::move(copies));
    std::string why;
    if (!set.Write(&why)) return fail(why);
    // From here the record stands for the save: until its commit point,
    // whatever stops this, the next read or write of these folders puts the
    // old files back; from it, the save is done. What it meets on its way is
    // told only as its outcome has it.
    std::vector<SaveNotice> notices;
    const bool committed = set.PutInPlace(&why, notices) && set.Commit(&why, notices);
    if (committed) set.Finish();
    else set.Settle(SettleMode::Act);
    TellWithSaveOutcome(std::move(notices), committed);
    for (StagedFile& f : staged) {
        f.temp.Release();
        f.kept.Release();
    }
    if (committed) return true;
    if (error) *error = why;
    return false;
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
