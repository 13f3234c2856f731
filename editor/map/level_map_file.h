#pragma once
// The edited level to and from the map file, through the map file's one
// reader and writer in formats/.
#include <optional>
#include <string>
#include <string_view>

#include "editor/map/editor_level.h"
#include "formats/map_file.h"

namespace mv {

// The map file of the level. Cells whose passability is empty are written
// as "1" and become "1" in the level too. The special tiles are those of
// the level's cells (and the enter message's cell -1, -1).
MapFile BuildLevelMap(EditorLevel& level, const std::string& tilesetName);

// A map file read into a new level: a copy of `current` reset for a load,
// then every item of the file; cells the file does not give (its tile list
// ends early) become new cells, "0|0" with tile 0's default passability.
// Nothing when the bytes are not a whole, well-formed map file (a double
// quote inside one of its 17 items included; items after them are never
// read, whatever they hold), or when a record holds a text that a save could
// not write back; `error` then says what is wrong (for such a text: which
// record, which field). `tilesetName` receives item 10.
std::optional<EditorLevel> ReadLevelMap(std::string_view bytes, const EditorLevel& current,
                                        std::string* tilesetName, std::string* error);

}  // namespace mv
