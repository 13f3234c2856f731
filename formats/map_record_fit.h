#pragma once
// Which record of a map its writer would refuse, named as the author finds it
// in the level editor: a map read from a damaged file may hold a text that
// no save could write back, and the author learns it when the map is opened,
// not after the work.
#include <optional>
#include <string>

#include "formats/map_file.h"

namespace mv {

// The first record of the map that does not fit, with its field and the
// character, e.g.
//   The pile at 3;4 cannot be kept: its field PileVariable cannot hold the character "|".
// Nothing when the writer would take the whole map.
std::optional<std::string> UnfitMapRecord(const MapFile& map);

}  // namespace mv
