#pragma once
// The tileset the level editor paints from: the tileset file's default
// passabilities and its 1200 x 1200 picture, loaded whole or not at all.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "editor/map/editor_level.h"
#include "platform/graphics/picture.h"

namespace mv {

struct EditorTileset {
    std::string name;  // the tileset's file name with ".mvt" (map item 10)
    std::array<int, kTilesetTileCount> passability{};
    platform::Picture picture;  // 1200 x 1200
};

// Reads the tileset named `name` ("\tilesets\" and the name with its last
// four characters replaced by ".mvt") and its picture. Nothing, with the
// system's error text, when the file, its values or its picture cannot be
// read; the caller's tileset is then untouched.
std::optional<EditorTileset> LoadEditorTileset(std::string_view name, std::string* error);
// The same for a tileset file chosen by its full path; `title` is its file name.
std::optional<EditorTileset> LoadEditorTilesetFile(const std::filesystem::path& file, std::string_view title,
                                                   std::string* error);

// Every cell of the level takes the default passability of its tile; a cell
// without a tile takes the value of the cell before it.
void ApplyTilesetPassability(EditorLevel& level);

}  // namespace mv
