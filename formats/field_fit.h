#pragma once
// A box's text checked against the field it is stored in: the one question
// every tool asks before a typed text or a chosen file name goes into a
// record.
#include <optional>
#include <string>
#include <string_view>

#include "formats/field_rules.h"

namespace mv {

// The notice for the box `boxName` when `field` cannot hold `text`; nothing
// when it fits.
std::optional<std::string> UnfitBoxNotice(RecordField field, std::string_view boxName, std::string_view text);

}  // namespace mv
