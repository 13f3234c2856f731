#pragma once
// A tileset file and the picture it names are one save: the tileset creator
// writes them together (WriteFilesTogether). Every reader takes the two as
// one save left them: the tileset file's folder and "\tilesets" are held and
// any save of theirs that was cut short is settled first, and where they
// cannot be held, the pair is read again until no save changed it meanwhile.
#include <filesystem>
#include <functional>
#include <string>

#include "formats/settled_saves.h"

namespace mv {

// Runs `read` with the pair's folders settled: it takes the tileset file and
// its picture from where SettledFolders::Source says. False, with `error`
// set, when the pair changed under every read of it.
bool ReadTilesetPair(const std::filesystem::path& tilesetFile, const std::function<void(const SettledFolders&)>& read,
                     std::string* error);

}  // namespace mv
