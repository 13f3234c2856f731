#pragma once
// What a save or a read meets that its own result does not say, for the
// author: a folder holding a save the program cannot finish, a save cut
// short whose file was changed since, a save the disk did not confirm, an
// old file kept aside that nothing names any more, a damaged copy of a
// save's record. Deep in the file steps there is no window to say it in, so
// such a notice waits here until the program shows it
// (platform/ui/save_notices_shown.h; tests take them).
// Each kind is told once a run for each folder.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace mv {

// What a file of a save that was cut short holds now.
struct FileHeld {
    enum class What {
        Before,        // what it held before that save
        Saved,         // what that save wrote
        ChangedSince,  // neither: it was changed since
        Nothing,       // no file has its name
    };
    std::filesystem::path file;
    What what = What::Before;
};

struct SaveNotice {
    enum class Kind {
        NotFinished,   // a record of a save there cannot be acted on: `detail` says why
        ChangedSince,  // `file` was changed (or removed: `removed`) after a save of it was cut short: it keeps
                       // what it holds, or stays removed
        NotConfirmed,  // `file` is saved, but the disk did not confirm it: `detail` is the system's text
        KeptAside,     // `file`, an old file kept aside by a save cut short, is the only file holding its
                       // bytes, and no record in its folder names it: it is left as it is
        CopyDamaged,   // `file`, a copy of the record of a save cut short, was damaged (`detail` says how): the
                       // save was settled by its first copy, which is whole, and the damaged copy went with it
    };
    Kind kind = Kind::NotFinished;
    std::filesystem::path folder;
    std::filesystem::path file;
    std::string detail;
    // NotFinished, ChangedSince: what the save's other files hold now.
    std::vector<FileHeld> files = {};
    // ChangedSince: `file` was removed.
    bool removed = false;
};

// Keeps the notice for the program to show, unless one of its kind has been
// told for its folder this run.
void TellSaveNotice(SaveNotice notice);

// A save's own notices wait for its outcome and are told with it: the
// author is told what the save reported, never both. A notice that says the
// save is in place (NotConfirmed) is told only with a save reported done;
// with a save reported failed it is dropped, so it neither contradicts the
// failure nor takes, once a run for its folder, the place of a true one.
void TellWithSaveOutcome(std::vector<SaveNotice> notices, bool done);

// The notice of a folder whose flush the disk failed once `file` was put in
// place there (`err`, the errno), for TellWithSaveOutcome.
SaveNotice NotConfirmedNotice(const std::filesystem::path& file, int err);

// The notices kept since the last call, oldest first.
std::vector<SaveNotice> TakeSaveNotices();

// Called (on the thread that tells it) whenever a notice is kept; the
// program's one shows it once the window is free. Returns the one replaced.
using SaveNoticeWake = std::function<void()>;
SaveNoticeWake WhenSaveNoticeKept(SaveNoticeWake wake);

// Forgets the notices kept and which have been told (tests begin afresh).
void ForgetSaveNotices();

// The notice's text, each path named as `name` gives it.
std::string SaveNoticeText(const SaveNotice& notice,
                           const std::function<std::string(const std::filesystem::path&)>& name);

}  // namespace mv
