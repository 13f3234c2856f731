#pragma once
// The level editor's comment log "\notes.mvc": read when the editor opens,
// written at every exit. An existing log that cannot be read whole (one
// holding more than its one item is read only in part) is never written
// over, so the author's notes are not lost to the default text or to the
// part that was read; a
// log that cannot be written at an exit is not given up without the author's
// word.
#include <filesystem>
#include <optional>
#include <string>

#include "formats/file_mark.h"
#include "state/held_file.h"

namespace mv {

inline constexpr const char* kDefaultCommentLogText =
    "Comment Log (You can type stuff here while editing EG: Variable names... etc...)";
inline constexpr const char* kCommentLogUnreadable =
    "The comment log \"\\notes.mvc\" could not be read whole. It is left as it is and will not be written over.";

struct CommentLogStart {
    std::string text;      // what the log box shows
    bool writable = true;  // false: the exits leave the file alone
    bool unreadable = false;
    std::optional<FileMark> mark;  // of the bytes read, or written for a log made anew
};

// The comment log box, as a question about its file changed under it names it.
inline constexpr FileHolder kCommentLogHolder{"into the comment log box", "the comment log box's notes"};

// The comment log's file: the program folder's "\notes.mvc" under whatever
// letter case it bears; nothing when the program folder cannot be found.
std::optional<std::filesystem::path> CommentLogPath();

// Reads the log. A missing or empty (0-byte) log is created holding
// `boxText`; one holding bytes that cannot be read whole is kept and marked
// not writable.
CommentLogStart OpenCommentLog(const std::string& boxText);

// Writes the log; false, with the system's text in `error`, when it could
// not be written. `written` gets the mark of the bytes written.
bool SaveCommentLog(const std::string& text, std::string* error = nullptr, FileMark* written = nullptr);

// Whether `file` is the comment log "\notes.mvc" of the program folder,
// under whatever name it was reached, by its name: also while no file is
// there, when it is the file a save there would make the log.
bool IsCommentLogFile(const std::filesystem::path& file);

// The question of an exit at which the log could not be written (`why`):
// Yes leaves without it, No stays with the notes.
std::string CommentLogLostQuestion(const std::string& why);

}  // namespace mv
