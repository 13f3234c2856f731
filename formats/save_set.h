#pragma once
// The copies of one save's record, each in its folder, and the steps that
// put the save in place, put it back, or finish it when it was cut short.
//
// Every file is judged by its bytes: a target holding the new bytes is in
// place, one holding the old bytes (or nothing, where there was no file) is
// not yet, and one holding anything else was changed by someone since: it is
// never replaced or removed. Each copy acts on the files of its own folder
// only. The copies are written in their order and removed in the same order,
// so the copies found tell how far the save went: the first ones alone, it
// was cut short before its record was whole (nothing was put in place); the
// last ones alone, it was settled and its record was being removed.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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
        ChangedSince,  // `file` was changed since: it keeps what it holds, the rest of the save is dropped
        CannotFinish,  // the copies found make no save (`why`): nothing was acted on
        Failed,        // a step failed (`why`): the record stays for a later try
    };
    Result result = Result::Settled;
    std::filesystem::path file;
    std::string why;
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
    // every file is in place. A folder whose flush then fails is told
    // (SaveNotice::NotConfirmed): the files are in place all the same.
    bool PutInPlace(std::string* error) const;
    // Puts every old file back (a new file where there was none goes).
    bool PutBack(std::string* error) const;
    // Whether what the files hold now takes the save forward when it is
    // settled, rather than back.
    bool GoesForward() const;
    // Finishes a save cut short as its copies and files show it.
    SaveSettling Settle() const;
    // Removes the copies in their order, then the files of ours they name.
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
