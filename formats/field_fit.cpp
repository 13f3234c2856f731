#include "formats/field_fit.h"

namespace mv {

std::optional<std::string> UnfitBoxNotice(RecordField field, std::string_view boxName, std::string_view text) {
    const std::optional<char> c = FirstUnfitCharacter(field, text);
    if (!c) return std::nullopt;
    return UnfitCharacterNotice(boxName, *c);
}

}  // namespace mv
