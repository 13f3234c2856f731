#include "state/tileset_pair.h"

#include <vector>

#include "formats/file_steps.h"
#include "formats/tileset_file.h"
#include "platform/system/stored_path.h"

namespace mv {

namespace {

std::vector<std::filesystem::path> PairFolders(const std::filesystem::path& tilesetFile) {
    std::vector<std::filesystem::path> folders{FolderOf(tilesetFile)};
    if (const auto tilesets = platform::ResolveStoredPath(kTilesetsFolder)) folders.push_back(*tilesets);
    return folders;
}

}  // namespace

TilesetPairHeld::TilesetPairHeld(const std::filesystem::path& tilesetFile) : settled_(PairFolders(tilesetFile)) {}

}  // namespace mv
