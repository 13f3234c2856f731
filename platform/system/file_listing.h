#pragma once
#include <filesystem>
#include <string_view>
#include <vector>

namespace mv::platform {

// The names (not full paths) of the files in folder whose names match
// pattern (Windows-1252 text), without regard to letter case. The pattern
// uses "*" (any run of characters) and "?" (one character); several patterns
// may be joined with ";". As on Windows, "*.*" matches every name, with or
// without a dot. Folders are not listed, nor the files a writer makes while
// it works (IsTemporaryName): a half-written save is never taken for data.
// The order is stable: by the lower-case name in byte order, then by the
// name itself. A missing or unreadable folder gives an empty list.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder,
                                             std::string_view pattern);

}  // namespace mv::platform
