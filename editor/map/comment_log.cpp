#include "editor/map/comment_log.h"

#include <system_error>

#include "formats/comment_log_file.h"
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
    std::error_code ec;
    const bool exists = std::filesystem::exists(*file, ec);
    if (exists) {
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

bool SaveCommentLog(const std::string& text) {
    const auto file = platform::ResolveStoredPath(kCommentLogFile);
    return file && WriteCommentLogFile(*file, text);
}

}  // namespace mv
