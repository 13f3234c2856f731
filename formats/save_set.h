#pragma once
// The copies of one save's record, each in its folder, and the steps that
// put the save in place, put it back, or finish it when it was cut short.
//
// Every file is judged by what the disk holds now, never by what the save
// meant to do: its target holds the old bytes, the new bytes (or both, when
// they are the same), other bytes (changed by someone since: never replaced
// or removed) or nothing; the new file beside it is there or not; the old
// file kept aside is there or not. A target already holding what the save
// is taken to needs nothing. Each copy acts on the files of its own folder
// only. The copies are written in their order and removed in the same order,
// so the copies found tell how far the save went: the first ones alone, it
// was cut short before its record was whole (nothing was put in place); the
// last ones alone, it was settled and its record was being removed.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/save_notices.h"
#include "formats/save_record.h"

namespace mv {

struct RecordCopy {
    std::filesystem::path folder;
    SaveRecord record;
};

// What settling a save cut short came to.
struct SaveSettling {
    enum class Result {
        Settled,       // the folders hold the files of one save; the record is gone
        ChangedSince,  // `file` was changed since: it keeps what it holds, the others hold what they held
                       // before that save (`files`); the record is gone
        CannotFinish,  // the copies found make no save, or the files neither the old set nor the new one
                       // (`why`, `files`): nothing was acted on, the record stays
        Failed,        // a step failed (`why`): the record stays for a later try
    };
    Result result = Result::Settled;
    std::filesystem::path file;
    std::string why;
    std::vector<FileHeld> files;
};

class SaveSet {
public:
    // The save's copies, one for each of its folders in their order; a copy
    // not found is empty.
    SaveSet(std::string name, std::vector<std::optional<RecordCopy>> copies);

    // Writes every copy in its order, then flushes the folders: from then
    // on the new files are the save. False with `error`, no copy left.
    bool Write(std::string* error) const;
    // Renames every new file still beside its target into place; true once
    // every target holds its new bytes. A folder whose flush then fails is
    // told (SaveNotice::NotConfirmed): the files are in place all the same.
    bool PutInPlace(std::string* error) const;
    // The new files that wait go, then every target holds its old bytes
    // again (a target where there was no file goes); a target changed since
    // keeps what it holds.
    bool PutBack(std::string* error) const;
    // Whether settling the save now takes it forward: every new file is
    // still in place or beside its target, and no target was changed since.
    bool GoesForward() const;
    // Finishes a save cut short as its copies and files show it: forward
    // when it goes forward, else back where every file can go back (a file
    // changed since keeping what it holds), else nothing.
    SaveSettling Settle() const;
    // Removes the copies in their order, then the files of ours they name:
    // a new file, and an old file kept aside only while a file stands at its
    // target (which, once the save is settled, holds those bytes or has
    // taken its place since).
    void Clear() const;

    // The files of ours the copies found name (the new files and the old
    // ones kept aside), and their targets.
    std::vector<std::filesystem::path> OwnFiles() const;
    std::vector<std::filesystem::path> Targets() const;

private:
    std::string name_;
    std::vector<std::optional<RecordCopy>> copies_;
};

}  // namespace mv
