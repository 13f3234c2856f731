#pragma once
// What a save or a read meets that its own result does not say, for the
// author: a folder holding a save the program cannot finish, a save cut
// short whose file was changed since, a save the disk did not confirm. Deep
// in the file steps there is no window to say it in, so such a notice waits
// here until the program shows it (platform/ui/save_notices_shown.h; tests
// take them). Each kind is told once a run for each folder.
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
        ChangedSince,  // `file` was changed after a save of it was cut short: it keeps what it holds
        NotConfirmed,  // `file` is saved, but the disk did not confirm it: `detail` is the system's text
    };
    Kind kind = Kind::NotFinished;
    std::filesystem::path folder;
    std::filesystem::path file;
    std::string detail;
    // NotFinished, ChangedSince: what the save's other files hold now.
    std::vector<FileHeld> files = {};
};

// Keeps the notice for the program to show, unless one of its kind has been
// told for its folder this run.
void TellSaveNotice(SaveNotice notice);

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
