/*
 * Reads and writes the comment log file, whose bytes hold the whole log as one quoted item with
 * nothing allowed after it. Reading takes the file's bytes and then parses them. Writing formats
 * the log, writes the bytes, and can then report a mark of exactly those bytes.
 */
#include "formats/comment_log_file.h"

#include "formats/record_line.h"
#include "formats/single_item_file.h"

namespace mv {

std::optional<std::string> ParseCommentLogFile(std::string_view bytes, std::string* error) {
    return ParseWholeSingleItemFile(bytes, AfterTheItem::Nothing, error);
}

std::string FormatCommentLogFile(std::string_view log) { return FormatSingleItemFile(log); }

std::optional<std::string> ReadCommentLogFile(const std::filesystem::path& path, std::string* error) {
    const std::optional<std::string> bytes = ReadFileBytes(path, error);
    if (!bytes) return std::nullopt;
    return ParseCommentLogFile(*bytes, error);
}

bool WriteCommentLogFile(const std::filesystem::path& path, std::string_view log, std::string* error,
                         FileMark* written) {
    const std::string bytes = FormatCommentLogFile(log);
    if (!WriteFileBytes(path, bytes, error)) return false;
    // The mark is taken from the bytes just formatted, and only after the write succeeded, so a
    // failed write leaves *written untouched.
    if (written) *written = MarkOfBytes(bytes);
    return true;
}

}  // namespace mv
