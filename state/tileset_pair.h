#pragma once
// A tileset file and the picture it names are one save: the tileset creator
// writes them together (WriteFilesTogether). While a TilesetPairHeld lives,
// the tileset file's folder and "\tilesets" are held and any save of theirs
// that was cut short is settled first, so every reader takes the two as one
// save left them.
#include <filesystem>
#include <optional>
#include <string>

#include "formats/settled_saves.h"

namespace mv {

class TilesetPairHeld {
public:
    explicit TilesetPairHeld(const std::filesystem::path& tilesetFile);

    // Why `file` (the tileset file or its picture) cannot be read as one
    // save's now, or nothing.
    std::optional<std::string> Unsettled(const std::filesystem::path& file) const { return settled_.Unsettled(file); }

private:
    SettledFolders settled_;
};

}  // namespace mv
