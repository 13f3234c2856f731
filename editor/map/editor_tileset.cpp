/*
 * Loads a tileset for the editor inside ReadTilesetPair's callback, in order: the tileset file's
 * values, then the picture the file names, found by its stored path, loaded and stretched to the
 * fixed square. A result is kept only when every step succeeds. LoadEditorTileset first turns a
 * tileset name into a stored file path. ApplyTilesetPassability later copies a tileset's defaults
 * onto the level's cells.
 */
#include "editor/map/editor_tileset.h"

#include <algorithm>

#include "formats/map_file.h"
#include "formats/tileset_file.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/system/stored_path.h"
#include "state/tileset_pair.h"

namespace mv {

std::optional<EditorTileset> LoadEditorTilesetFile(const std::filesystem::path& file, std::string_view title,
                                                   std::string* error) {
    std::optional<EditorTileset> tileset;
    std::string failure;
    // The file and its picture as one save left them.
    const bool read = ReadTilesetPair(
        file,
        [&](const SettledFolders& pair) {
            // Each run of the callback starts with no tileset, so a run that fails cannot leave
            // behind a result from an earlier run.
            tileset.reset();
            std::string why;
            std::optional<TilesetFile> values;
            // every tile's value must be a number: one that is not would
            // paint its cells with a passability the game cannot walk
            if (const auto from = pair.Source(file, &why)) values = ReadTilesetFile(*from, &why);
            if (!values) {
                failure = "The tileset file could not be read: " + why;
                return;
            }
            // A picture name whose stored path cannot be resolved fails with "File not found",
            // with no text from the system.
            const auto pictureFile = platform::ResolveStoredPath(TilesetPicturePath(values->pictureName));
            if (!pictureFile) {
                failure = "File not found";
                return;
            }
            // This time the failure text is filled by Source and LoadBitmap themselves, so the
            // caller gets their own wording.
            const auto from = pair.Source(*pictureFile, &failure);
            if (!from) return;
            std::optional<platform::Picture> picture = platform::LoadBitmap(*from, &failure);
            if (!picture) return;
            EditorTileset loaded;
            // The title's last four characters are replaced: "town.mvt" gives "town.mvt", and a
            // title shorter than four characters gives just ".mvt".
            const std::string base(title.substr(0, title.size() >= 4 ? title.size() - 4 : 0));
            loaded.name = base + ".mvt";
            loaded.passability = values->values;
            // The picture box is 1200 x 1200 whatever the bitmap holds.
            platform::ResizePicture(*picture, kTilesetPicturePixels, kTilesetPicturePixels);
            loaded.picture = std::move(*picture);
            tileset = std::move(loaded);
        },
        &failure);
    // A pair read that succeeds can still leave no tileset when the callback failed, so both
    // checks are needed; `failure` then holds the callback's text.
    if (!read || !tileset) {
        if (error) *error = failure;
        return std::nullopt;
    }
    return tileset;
}

std::optional<EditorTileset> LoadEditorTileset(std::string_view name, std::string* error) {
    const std::optional<std::string> stored = TilesetFilePathFor(name);
    const auto file = stored ? platform::ResolveStoredPath(*stored) : std::nullopt;
    // A name with no stored path and a stored path that does not resolve both give "File not
    // found".
    if (!file) {
        if (error) *error = "File not found";
        return std::nullopt;
    }
    return LoadEditorTilesetFile(*file, name, error);
}

void ApplyTilesetPassability(EditorLevel& level) {
    const int w = level.width();
    const int h = level.height();
    // Declared outside the loops, so a cell with no tile reuses the value of the cell read before
    // it, row by row; cells before the first tile get the empty string.
    std::string value;
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x <= w; ++x) {
            const std::string& tile = level.LevelTiles.Get(x, y);
            if (!tile.empty()) {
                // The tile number is clamped into the table: a negative number takes tile 0's
                // default and one past the end takes the last tile's.
                const int n = std::clamp(TileCell::Parse(tile).tileNumber(), 0, kTilesetTileCount - 1);
                value = std::to_string(level.TilesetPassability[n]);
            }
            level.Passability.Set(x, y, value);
        }
}

}  // namespace mv
