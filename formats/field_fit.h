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

// The notice for the box `boxName` when a map could not name its tileset
// `name`: a character the map's tileset field cannot hold, or a blank at the
// name's start or end (the game finds a map's tileset by its name without
// them, so the map would look for another file); nothing when it fits. A
// name is refused, never changed.
std::optional<std::string> UnfitTilesetNameNotice(std::string_view boxName, std::string_view name);

}  // namespace mv
