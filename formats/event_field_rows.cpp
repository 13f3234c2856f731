/*
 * Strips only space characters from both ends; an empty or all-blank text gives an empty view.
 */
#include "formats/event_field_rows.h"

namespace mv {

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace mv
