/*
 * Reads a tileset file and its picture as one save by settling two folders before calling the
 * reader: the tileset file's own folder and, when it resolves, the stored tilesets folder.
 */
#include "state/tileset_pair.h"

#include <vector>

#include "formats/file_steps.h"
#include "formats/tileset_file.h"
#include "platform/system/stored_path.h"

namespace mv {

bool ReadTilesetPair(const std::filesystem::path& tilesetFile, const std::function<void(const SettledFolders&)>& read,
                     std::string* error) {
    std::vector<std::filesystem::path> folders{FolderOf(tilesetFile)};
    if (const auto tilesets = platform::ResolveStoredPath(kTilesetsFolder)) folders.push_back(*tilesets);
    if (ReadAsOneSave(folders, read)) return true;
    if (error) *error = kSetKeptChangingText;
    return false;
}

}  // namespace mv
