#include "editor/map/comment_log.h"

#include "formats/comment_log_file.h"
#include "formats/single_item_file.h"
#include "platform/system/stored_path.h"

namespace mv {

CommentLogStart OpenCommentLog(const std::string& boxText) {
    CommentLogStart start{boxText, true, false};
    const auto file = platform::ResolveStoredPath(kCommentLogFile);
    if (!file) {
        start.writable = false;
        start.unreadable = true;
        return start;
    }
    // A missing or empty log holds no notes: it is made anew with the box's
    // text. One with something in it is the author's, however it reads.
    if (!MissingOrEmptyFile(*file)) {
        if (const std::optional<std::string> log = ReadCommentLogFile(*file)) {
            start.text = *log;
        } else {
            start.writable = false;
            start.unreadable = true;
        }
        return start;
    }
    WriteCommentLogFile(*file, boxText);
    return start;
}

bool SaveCommentLog(const std::string& text, std::string* error) {
    const auto file = platform::ResolveStoredPath(kCommentLogFile);
    if (!file) {
        if (error) *error = "The program's folder cannot be found.";
        return false;
    }
    return WriteCommentLogFile(*file, text, error);
}

bool IsCommentLogFile(const std::filesystem::path& file) {
    const auto log = platform::ResolveStoredPath(kCommentLogFile);
    std::error_code ec;
    return log && std::filesystem::equivalent(*log, file, ec) && !ec;
}

std::string CommentLogLostQuestion(const std::string& why) {
    return "The comment log could not be saved to \\notes.mvc:\r\n" + why +
           "\r\n\r\nIf you exit now, the notes typed since it was last saved are lost.\r\n"
           "Do you want to exit anyway?";
}

}  // namespace mv
