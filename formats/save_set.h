#pragma once
// The copies of one save's record, each in its folder, and the steps that
// put the save in place, commit it, and settle it when it was cut short.
//
// The record is the save's journal; every copy names every file of the
// save. A save is committed at one moment, its commit point
// (SaveSet::Commit): the removal of the copy in its first folder, once every
// new file is in place and every old file kept aside has taken its plain
// name (KeptNameOnceInPlace). The copies are all written, in their order,
// before any file is put in place; the first copy is removed first only by
// the commit; every other removal of copies (of a record cut off while it
// was written, of a save put back) takes them last first, so the first copy
// goes last. So the copies found, with what of the save still waits, tell
// on which side of its commit point a save stopped, whatever the targets
// hold:
// - the first copy stands: the save was not committed (it reported a
//   failure, or nothing): whatever of it was put in place goes back, a
//   file changed since keeping what it holds;
// - the first copy is gone, another stands, and nothing of the save waits
//   to be put in place (no new file of it beside its target, no old file
//   still under its kept name): the save was committed (it reported done):
//   nothing of it ever goes back; only the other copies and the files of
//   ours they name go;
// - the first copy is gone but something of the save still waits: every
//   step it waits for comes before the commit, so the commit never
//   happened (that copy was removed by hand): the save goes back as one not
//   committed, from the copies that stand.
// A folder of the save that no longer exists was removed by the author, and
// the files of the save there with it: an edit like any other. Its copy is
// gone with it, so where that was the first copy, the copies left and what
// waits beside them decide as above, and a put-back, which cannot write
// that copy again, puts an old file still under its kept name back last.
//
// A settling reads only what it must: a committed save, nothing; one not
// committed, each of its targets once (its mark), and the old file kept
// aside for a target that needs its old bytes back, once. A new file of
// ours, or an old one no longer needed, is removed unread.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/file_mark.h"
#include "formats/save_notices.h"
#include "formats/save_record.h"

namespace mv {

// What a settling may do.
enum class SettleMode {
    Judge,      // only judge: the save may be at work (its folders cannot be held)
    Act,        // settle it, as a reader holding its folders
    ActToSave,  // settle it before a save over its files: a save that cannot be put back is
                // finished as its files stand, which that save then replaces
};

// Where a reader takes the bytes of one target while a record of a save of
// it stays: from `from` (the target, or the old file kept aside for it),
// stamped as it was judged; without `from`, nothing is read (`why`).
struct SourceOfFile {
    std::filesystem::path target;
    std::optional<std::filesystem::path> from;
    FileStamp stamp;
    std::string why;
};

// What settling a save came to.
struct SaveSettling {
    enum class Result {
        Settled,       // the folders hold the files of one save; the record is gone
        ChangedSince,  // `file` was changed since (or removed: `removed`): it keeps what it holds, the
                       // others hold what they held before that save (`files`); the record is gone
        Waits,         // the record stays, judged but not acted on (the mode, or a step failed: `why`);
                       // the targets are read from `sources`, as the settling would leave them
        NeedsReadable, // the record stays: `file`, of ours, holds old bytes it needs and cannot be read
                       // (`why`); the targets make one save's whole set and are read as they stand
        CannotFinish,  // the files make neither the old set nor the new one (`why`, `files`): nothing was
                       // acted on, the record stays, the targets are read as they stand
        Unjudged,      // a target cannot be read (`file`, `why`): nothing was acted on, none is read
    };
    Result result = Result::Settled;
    std::filesystem::path file;
    bool removed = false;
    std::string why;
    std::vector<FileHeld> files;
    std::vector<SourceOfFile> sources;
    // Judged only (SettleMode::Judge): each file the judgement looked at (a
    // target, an old file kept aside) with its stamp then. What is read by
    // this judgement is of one save only while each still stands so.
    std::vector<std::pair<std::filesystem::path, FileStamp>> seen;
};

class SaveSet {
public:
    // The save's folders in their order and the copy of its record found in
    // each (a copy not found is empty); the copies found agree, so the files
    // of the save are those any of them names. Only a save whose folders are
    // all known is written or settled; otherwise a folder not known is left
    // empty, and the files there go unnamed. A folder marked in `gone` no
    // longer exists: the author removed it, and the files of the save there
    // with it (an edit like any other); nothing is done there.
    SaveSet(std::string name, std::vector<std::filesystem::path> folders,
            std::vector<std::optional<SaveRecord>> copies, std::vector<bool> gone = {});

    // Writes every copy in its order, then flushes the folders: from then
    // on any file put in place goes back unless the save is committed.
    // False with `error`, no copy left.
    bool Write(std::string* error) const;
    // Renames every new file over its target, in order, each only while its
    // target is still the file the save kept aside (or, for a file new to
    // the save, nothing); then gives every old file kept aside its plain
    // name, and flushes the folders. A folder the disk does not confirm
    // adds its notice to `notices`, to be told only once the save is done
    // (TellWithSaveOutcome). Reads nothing.
    bool PutInPlace(std::string* error, std::vector<SaveNotice>& notices) const;
    // The commit point: removes the first folder's copy, then flushes that
    // folder (a notice in `notices` when the disk does not confirm it). True
    // once the copy is gone: the save is done. False with `error` while it
    // stands: the save is not committed, and settling it puts its old files
    // back.
    bool Commit(std::string* error, std::vector<SaveNotice>& notices) const;
    // After the commit: the other copies and the files of ours go. False
    // when a step failed (a later settling finishes it).
    bool Finish() const;
    // Settles the save as its copies and its files stand (see above).
    SaveSettling Settle(SettleMode mode) const;

    // The files of ours the copies found name (the new files and the old
    // ones kept aside, under either of their names), and their targets, in
    // the folders known.
    std::vector<std::filesystem::path> OwnFiles() const;
    std::vector<std::filesystem::path> Targets() const;

private:
    struct Found;
    const std::vector<SaveRecordEntry>& Entries() const;
    const std::filesystem::path& FolderHolding(const SaveRecordEntry& e) const { return folders_[e.folder]; }
    bool Gone(std::size_t folder) const { return folder < gone_.size() && gone_[folder]; }
    // Whether the files of ours in the folder may be acted on: it is known, and there.
    bool ActsIn(std::size_t folder) const { return !folders_[folder].empty() && !Gone(folder); }
    bool Committed() const;
    // The notice of the folder `k` whose flush the disk failed (`err`), naming its first file.
    SaveNotice NotConfirmedIn(std::size_t k, int err) const;
    SaveSettling PutBack(std::vector<Found>& found, SettleMode mode) const;
    bool RemoveOwnFilesAndCopies(bool lastCopyFirst) const;

    std::string name_;
    std::vector<std::filesystem::path> folders_;
    std::vector<std::optional<SaveRecord>> copies_;
    std::vector<bool> gone_;
};

}  // namespace mv
