#pragma once
// Checks on user texts and chosen paths that every window shares.
#include <string_view>

namespace mv {

// True when the text holds none of the reserved separators
// ":" "/" "\" "*" "^" "|". An empty text is valid.
bool IsValidText(std::string_view text);

// True when `path` (a full path) lies inside the program folder: it begins
// with the program folder's full path followed by a folder separator. A
// folder whose name merely begins with the program folder's name is outside.
bool InProgramFolder(std::string_view path);

}  // namespace mv
