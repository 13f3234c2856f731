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

namespace mv {

inline constexpr const char* kDefaultCommentLogText =
    "Comment Log (You can type stuff here while editing EG: Variable names... etc...)";
inline constexpr const char* kCommentLogUnreadable =
    "The comment log \"\\notes.mvc\" could not be read whole. It is left as it is and will not be written over.";

struct CommentLogStart {
    std::string text;      // what the log box shows
    bool writable = true;  // false: the exits leave the file alone
    bool unreadable = false;
};

// Reads the log. A missing or empty (0-byte) log is created holding
// `boxText`; one holding bytes that cannot be read whole is kept and marked
// not writable.
CommentLogStart OpenCommentLog(const std::string& boxText);

// Writes the log; false, with the system's text in `error`, when it could
// not be written.
bool SaveCommentLog(const std::string& text, std::string* error = nullptr);

// Whether `file` is the comment log "\notes.mvc" of the program folder,
// under whatever name it was reached.
bool IsCommentLogFile(const std::filesystem::path& file);

// The question of an exit at which the log could not be written (`why`):
// Yes leaves without it, No stays with the notes.
std::string CommentLogLostQuestion(const std::string& why);

}  // namespace mv
