#pragma once
// The events an item runs when it is used, on the map or in a battle: the
// first item of each of its saved-event files, read in field order.
#include <optional>
#include <string>
#include <vector>

namespace mv {

// "Ü" + record for every file, joined; nothing when one of the files is
// missing, outside the program folder or cannot be read.
std::optional<std::string> ReadItemEvents(const std::vector<std::string>& storedPaths);

}  // namespace mv
