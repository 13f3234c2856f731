/*
 * Implements the shared text and folder checks; the folder check first turns the text into a full
 * path through the platform layer.
 */
#include "state/text_checks.h"

#include "platform/system/stored_path.h"

namespace mv {

bool IsValidText(std::string_view text) {
    return text.find_first_of(":/\\*^|") == std::string_view::npos;
}

bool InProgramFolder(std::string_view path) {
    if (path.empty()) return false;
    return platform::InProgramFolder(platform::FullPathFromText(path));
}

}  // namespace mv
