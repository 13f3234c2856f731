#pragma once
// The level editor's comment log "\notes.mvc": one record line holding the
// whole log text (line breaks included) as one quoted item. A double quote
// cannot stand inside the item, so the writer stores it as an apostrophe.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mv {

inline constexpr const char* kCommentLogFile = "\\notes.mvc";

// The log text; std::nullopt when the bytes hold no item at all.
std::optional<std::string> ParseCommentLogFile(std::string_view bytes);
std::string FormatCommentLogFile(std::string_view log);

std::optional<std::string> ReadCommentLogFile(const std::filesystem::path& path, std::string* error = nullptr);
bool WriteCommentLogFile(const std::filesystem::path& path, std::string_view log, std::string* error = nullptr);

}  // namespace mv
