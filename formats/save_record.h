#pragma once
// A save of several files (a tileset's picture and the file naming it) puts
// them in place one rename at a time, and a kill or a failure between two
// renames would leave one new and one old. So, once every new file is
// written and flushed beside its target and every old one is kept aside
// under a second name, the save writes a record of the set into each of its
// folders, and only then renames; the record goes once the set is whole.
//
// A record that no save holds is of a save that was cut short. It is settled
// wherever one of its folders is next read as a set or written: the set is
// put in place when every new file is still beside its target (or already
// in place), else every old file is put back. Either way the folders hold
// the files of one save. A record whose files someone has replaced since is
// of no use any more and goes.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "formats/folder_lock.h"

namespace mv {

struct SaveRecordEntry {
    std::filesystem::path target;  // where the file goes
    std::string temporary;         // bare name of the new file beside the target
    dev_t device = 0;              // of the target's folder
    ino_t temporaryInode = 0;
    std::string kept;  // bare name of the old file kept aside beside the target; empty when there was none
    ino_t keptInode = 0;
};

class SaveRecord {
public:
    SaveRecord(std::string name, std::vector<SaveRecordEntry> entries);

    // The copy named `name` in `folder`. Nothing when its bytes are no whole
    // record; `unreadable` tells when the file could not be read at all.
    static std::optional<SaveRecord> Read(const std::filesystem::path& folder, const std::string& name,
                                          bool* unreadable = nullptr);

    // Writes a flushed copy into each folder of the set; from then on the
    // new files are the save. False with `error`, no copy left, on failure.
    bool Write(std::string* error) const;
    // Renames every new file still beside its target into place and makes
    // the folders durable: true once the whole set is in place.
    bool PutInPlace(std::string* error) const;
    // Puts every old file back (a new file where there was none goes) and
    // makes the folders durable.
    bool PutBack(std::string* error) const;
    // A save cut short, finished as its files show it (above).
    bool Settle(std::string* error) const;
    // Removes the record's copies and then the old files kept aside.
    void Clear() const;

    const std::string& name() const { return name_; }
    const std::vector<SaveRecordEntry>& entries() const { return entries_; }
    // The folders of the set, each once however it is named.
    std::vector<std::filesystem::path> Folders() const;

private:
    std::string Bytes(const std::filesystem::path& folder) const;

    std::string name_;
    std::vector<SaveRecordEntry> entries_;
};

// What settling the records of a folder left.
struct SettledSaves {
    // Names in the folder that a record left unsettled still needs.
    std::set<std::string> needed;
    // A record that could not be read: nothing of the folder may be cleared.
    bool unknown = false;
    // The files of records left unsettled, with why (a target with an empty
    // file name stands for every file of its folder).
    std::vector<std::pair<std::filesystem::path, std::string>> unsettled;
};

// Settles every record in `folder`, which `held` holds; the other folders of
// a record are taken when they are free, else that record waits.
SettledSaves SettleSavesIn(const std::filesystem::path& folder, FolderLocks& held);

// Holds the folders, exclusively, for as long as it lives, after settling
// every save cut short there: what is read meanwhile is the files of one
// save, and no save puts files in place under it.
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
