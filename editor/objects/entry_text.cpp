/*
 * Turns the field table's verdicts into the notices the object panels show: the box's notice, or
 * one naming the first character the field refuses.
 */
#include "editor/objects/entry_text.h"

#include "formats/field_fit.h"

namespace mv {

ObjectNotice UnfitBox(RecordField field, std::string_view boxName, std::string_view text) {
    if (std::optional<std::string> notice = UnfitBoxNotice(field, boxName, text)) return ObjectNotice::Of(*notice);
    return ObjectNotice::None();
}

std::string RefusedCharacterNotice(std::string_view what, RecordField field, std::string_view text) {
    const std::optional<char> c = FirstUnfitCharacter(field, text);
    if (!c) return {};
    // The double quote gets its own notice, since it breaks the saved file rather than separating
    // records.
    if (*c == '"')
        return "You can't use a double quote (\") in " + std::string(what) + ": it would break the file it is saved in!";
    return "You can't use the character " + std::string(1, *c) + " in " + std::string(what) +
           ": it separates the records of the map file!";
}

}  // namespace mv
