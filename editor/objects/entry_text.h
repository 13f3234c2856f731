#pragma once
// What a typed text or a chosen file name may hold before it goes into a
// record of the map file or an enemy set: the field table says, for each
// field, which characters would cut or shift the record it lands in.
#include <optional>
#include <string>
#include <string_view>

#include "editor/objects/object_notice.h"
#include "formats/field_rules.h"

namespace mv {

inline constexpr const char* kSpecialSymbols = "You can't use certain special symbols!";

// The refusal of the box `boxName` when `field` cannot hold `text`; none
// when it fits.
ObjectNotice UnfitBox(RecordField field, std::string_view boxName, std::string_view text);

// The notice for a text of the box `what` holding a character that `field`
// cannot hold (a double quote, or a separator of the map file); empty when
// the text may be stored.
std::string RefusedCharacterNotice(std::string_view what, RecordField field, std::string_view text);

}  // namespace mv
