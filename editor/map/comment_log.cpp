#include "editor/map/comment_log.h"

#include <QString>

#include "formats/comment_log_file.h"
#include "formats/folder_lock.h"
#include "formats/record_line.h"
#include "formats/single_item_file.h"
#include "platform/system/stored_path.h"

namespace mv {

std::optional<std::filesystem::path> CommentLogPath() { return platform::ResolveStoredPath(kCommentLogFile); }

CommentLogStart OpenCommentLog(const std::string& boxText) {
    CommentLogStart start{boxText, true, false, std::nullopt};
    const auto file = CommentLogPath();
    if (!file) {
        start.writable = false;
        start.unreadable = true;
        return start;
    }
    // A missing or empty log holds no notes: it is made anew with the box's
    // text. One with something in it is the author's, however it reads.
    if (!MissingOrEmptyFile(*file)) {
        const std::optional<std::string> bytes = ReadFileBytes(*file);
        if (const std::optional<std::string> log = bytes ? ParseCommentLogFile(*bytes) : std::nullopt) {
            start.text = *log;
            start.mark = MarkOfBytes(*bytes);
        } else {
            start.writable = false;
            start.unreadable = true;
        }
        return start;
    }
    FileMark written;
    if (WriteCommentLogFile(*file, boxText, nullptr, &written)) start.mark = written;
    return start;
}

bool SaveCommentLog(const std::string& text, std::string* error, FileMark* written) {
    const auto file = CommentLogPath();
    if (!file) {
        if (error) *error = "The program's folder cannot be found.";
        return false;
    }
    return WriteCommentLogFile(*file, text, error, written);
}

bool IsCommentLogFile(const std::filesystem::path& file) {
    const auto log = CommentLogPath();
    if (!log) return false;
    // Under whatever name the log's file was reached.
    std::error_code ec;
    if (std::filesystem::equivalent(*log, file, ec) && !ec) return true;
    // By its name, whether a file is there or not.
    if (SameFileOf(*log, file)) return true;
    // While no file bears the log's name in any letter case, a file of that
    // name in other letters becomes the log once it is saved.
    const auto there = [](const std::filesystem::path& p) {
        std::error_code e;
        return std::filesystem::exists(std::filesystem::symlink_status(p, e));
    };
    return !there(*log) && !there(file) &&
           QString::fromStdString(log->filename().string())
                   .compare(QString::fromStdString(file.filename().string()), Qt::CaseInsensitive) == 0 &&
           OnDiskTheSameFolder(log->parent_path(), file.parent_path());
}

std::string CommentLogLostQuestion(const std::string& why) {
    return "The comment log could not be saved to \\notes.mvc:\r\n" + why +
           "\r\n\r\nIf you exit now, the notes typed since it was last saved are lost.\r\n"
           "Do you want to exit anyway?";
}

}  // namespace mv
