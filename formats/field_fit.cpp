/*
 * Turns the field-rule check into the notice a box shows. The tileset check also refuses blanks at
 * either end of the name.
 */
#include "formats/field_fit.h"

namespace mv {

std::optional<std::string> UnfitBoxNotice(RecordField field, std::string_view boxName, std::string_view text) {
    const std::optional<char> c = FirstUnfitCharacter(field, text);
    if (!c) return std::nullopt;
    return UnfitCharacterNotice(boxName, *c);
}

std::optional<std::string> UnfitTilesetNameNotice(std::string_view boxName, std::string_view name) {
    if (auto unfit = UnfitBoxNotice(RecordField::MapTileset, boxName, name)) return unfit;
    // The character check runs first, so a name with both faults gets the character notice.
    if (!name.empty() && (name.front() == ' ' || name.back() == ' '))
        return "The " + std::string(boxName) +
               " box cannot hold a tileset name that begins or ends with a blank: the game finds a map's tileset "
               "by its name without them!";
    return std::nullopt;
}

}  // namespace mv
