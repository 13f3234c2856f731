#pragma once
// A record that no save holds is of a save that was cut short. It is settled
// wherever its folders are next read as a set or written (formats/save_set.h):
// a save stopped before its commit point is put back (a file changed since
// keeping what it holds), one stopped after it is finished; where neither
// set can be had, nothing is touched and the author is told what each file
// holds.
//
// A record is read as the data it is: one that breaks a rule of its kind
// (formats/save_record.h) acts on nothing and stays where it is, the save or
// read that met it goes on, and the author is told which folder holds it
// (formats/save_notices.h). A save over several folders is settled only
// where all of its folders are held, or no longer exist: a folder the record
// names that is gone was removed by the author, with the files of the save
// there, an edit like any other (the rest goes back before the commit point,
// and the author is told what each file holds). Elsewhere it waits. Where
// the save's first copy stands whole, it decides, whatever another copy
// holds: a damaged copy (cut short, or naming other files) goes with the
// record, and the author is told of it. Without a whole first copy, copies
// that disagree leave the save waiting, and the author is told.
//
// A reader that cannot hold a save's folders (a file system that keeps no
// locks) never acts on its record, for that save may be at work: it reads
// each file from where the record says the save stands (SettledFolders::
// Source), then confirms that no record came or went, that no file the
// judgement looked at moved since it was judged, and that every file handed
// out is as it was judged, and reads again when one did (ReadAsOneSave): the
// bytes read are those the judgement decided on.
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "formats/file_mark.h"
#include "formats/folder_lock.h"
#include "formats/save_set.h"

namespace mv {

// What settling the records of some folders left.
struct SettledSaves {
    // Files of ours that a record left waiting still needs.
    std::set<std::filesystem::path> needed;
    // Folders holding a record that cannot be read: what it needs is not known.
    std::set<std::filesystem::path> unknown;
    // The targets of saves that could not be settled, with why: no save
    // over them can go on.
    std::vector<std::pair<std::filesystem::path, std::string>> unsettled;
    // Where the targets of the saves whose records stay are read from.
    std::vector<SourceOfFile> sources;
    // What the judgements of saves only judged saw of each file they looked
    // at (SaveSettling::seen).
    std::vector<std::pair<std::filesystem::path, FileStamp>> seen;
    // The records left standing (folder / name).
    std::set<std::filesystem::path> recordsLeft;
};

// Settles every record in the folders, which the caller holds (or which
// cannot be locked at all, before a save); a save with a folder among none
// of them waits. A save with a folder in `unheld` is only judged, and
// nothing of it told; one with a target among `saving` (the files a save is
// about to write) is settled for that save (SettleMode::ActToSave).
SettledSaves SettleSavesIn(const std::vector<std::filesystem::path>& folders,
                           const std::vector<std::filesystem::path>& unheld = {},
                           const std::vector<std::filesystem::path>& saving = {});

// The records of saves in the folders (folder / name), each folder once.
std::set<std::filesystem::path> SaveRecordsIn(const std::vector<std::filesystem::path>& folders);

// Holds the folders, exclusively, for as long as it lives, after settling
// every save cut short there: what is read meanwhile is the files of one
// save, and no save puts files in place under it. Where a folder cannot be
// locked at all (a file system that keeps no locks), a reader only judges
// the saves there, and a save settles them all the same.
class SettledFolders {
public:
    // For a read of the folders.
    explicit SettledFolders(const std::vector<std::filesystem::path>& folders);
    // Before a save writes the files `saving` into the folders.
    SettledFolders(const std::vector<std::filesystem::path>& folders, const std::vector<std::filesystem::path>& saving);

    // Where the bytes of `file` are read as one save left them: the file
    // itself, or, while a save of it not committed waits to be put back,
    // the old file kept aside for it; nothing, with why in `why`, when none
    // can be read.
    std::optional<std::filesystem::path> Source(const std::filesystem::path& file, std::string* why) const;
    // Whether the folders are as they were settled: held, or else no record
    // came or went since, no file a judgement looked at moved since, and no
    // file handed out by Source changed since it was judged (a file no
    // record names, since it was handed out). A read confirms its set with it.
    bool Unchanged() const;
    // Why no save of `file` can go on now, or nothing: a save of it that was
    // cut short could not be settled.
    std::optional<std::string> Unsettled(const std::filesystem::path& file) const;

private:
    FolderLocks locks_;
    std::vector<std::filesystem::path> folders_;
    SettledSaves settled_;
    // Whether the folders may change under the read: one could not be held.
    bool watched_ = false;
    std::set<std::filesystem::path> records_;
    bool changed_ = false;
    mutable std::vector<std::pair<std::filesystem::path, FileStamp>> handed_;
};

// How many times a read of a set is made before it is given up for a set
// that changed every time.
inline constexpr int kSetReadAttempts = 1000;

inline constexpr const char* kSetKeptChangingText =
    "The files kept changing while they were read: another program saves them again and again";

// Runs `read` with the folders settled and held, and again while the set
// changed under it (Unchanged): `read` takes each file from where Source
// says. False when it changed every time (kSetKeptChangingText).
bool ReadAsOneSave(const std::vector<std::filesystem::path>& folders,
                   const std::function<void(const SettledFolders&)>& read);

}  // namespace mv
