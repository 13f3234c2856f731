#pragma once
// The level editor's comment log "\notes.mvc": one record line holding the
// whole log text (line breaks included) as one quoted item. A double quote
// cannot stand inside the item, so the writer stores it as an apostrophe.
// The log is written anew at every exit, so a log that holds more than its
// one item (a second item, text after the item's closing quote) is read as
// damaged: what it was read as would replace the whole.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "formats/file_mark.h"

namespace mv {

inline constexpr const char* kCommentLogFile = "\\notes.mvc";

// The log text; std::nullopt, with why in `error`, when the bytes hold no
// item at all or more than their one item. A log cut short, with no closing
// quote, runs to the end of the file.
std::optional<std::string> ParseCommentLogFile(std::string_view bytes, std::string* error = nullptr);
std::string FormatCommentLogFile(std::string_view log);

std::optional<std::string> ReadCommentLogFile(const std::filesystem::path& path, std::string* error = nullptr);
// `written` gets the mark of the bytes written.
bool WriteCommentLogFile(const std::filesystem::path& path, std::string_view log, std::string* error = nullptr,
                         FileMark* written = nullptr);

}  // namespace mv
