#pragma once
// A record that no save holds is of a save that was cut short. It is settled
// wherever its folders are next read as a set or written (formats/save_set.h):
// the save is put in place when all of its new files are still there, else
// every old file is put back (a file changed since keeping what it holds), so
// the folders hold the files of one save; where neither can be had, nothing
// is touched and the author is told what each file holds.
//
// A record is read as the data it is: one that breaks a rule of its kind
// (formats/save_record.h) acts on nothing and stays where it is, the save or
// read that met it goes on, and the author is told which folder holds it
// (formats/save_notices.h). A save over several folders is settled only
// where all of its folders are held; elsewhere it waits.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "formats/folder_lock.h"

namespace mv {

// What settling the records of some folders left.
struct SettledSaves {
    // Files of ours that a record left waiting still needs.
    std::set<std::filesystem::path> needed;
    // Folders holding a record that cannot be read: what it needs is not known.
    std::set<std::filesystem::path> unknown;
    // The targets of saves left unsettled, with why.
    std::vector<std::pair<std::filesystem::path, std::string>> unsettled;
};

// Settles every record in the folders, which the caller holds (or which
// cannot be locked at all); a save with a folder among none of them waits.
SettledSaves SettleSavesIn(const std::vector<std::filesystem::path>& folders);

// Holds the folders, exclusively, for as long as it lives, after settling
// every save cut short there: what is read meanwhile is the files of one
// save, and no save puts files in place under it. A folder that cannot be
// locked at all (a file system that keeps no locks) is settled all the same.
class SettledFolders {
public:
    explicit SettledFolders(const std::vector<std::filesystem::path>& folders);

    // Why `file` cannot be taken as one save's now, or nothing: a save of it
    // that was cut short could not be finished.
    std::optional<std::string> Unsettled(const std::filesystem::path& file) const;

private:
    FolderLocks locks_;
    std::vector<std::pair<std::filesystem::path, std::string>> unsettled_;
};

}  // namespace mv
