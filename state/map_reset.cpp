/*
 * Empties the grids, lists and pictures of the map being left, and loads a tileset with its
 * picture. ResetMapState bounds its clearing by the given size, clamped to the grids, and reports
 * when that size runs past them. LoadTileset resolves the tileset file, reads the file and its
 * bitmap together through ReadTilesetPair, and hands back the picture with the tile values turned
 * into game values.
 */
#include "state/map_reset.h"

#include "formats/numbers.h"
#include "formats/tileset_file.h"
#include "platform/system/stored_path.h"
#include "state/game_state.h"
#include "state/picture_cache.h"
#include "state/tileset_pair.h"
#include "state/textures.h"

namespace mv {

namespace {

constexpr int kGridEnd = 500;

// Loop bounds of the reset, as the game reads them: empty is 0.
int Bound(const GameValue& v) {
    const double n = v.asNumber();
    if (n > kGridEnd + 1) return kGridEnd + 1;
    return CellIndex(n).value_or(-1);  // not a number, or far below: no cells
}

}  // namespace

bool ResetMapState(GameState& g, Textures& t, const GameValue& hght, const GameValue& wdth) {
    LevelState& l = g.Level;
    // The three special cells lie outside the grid rectangle, so they are emptied first and for
    // any size, even a negative one.
    l.SpecialGrid.Clear(-1, -1);
    l.CellEvents.Clear(-1, -1);
    l.CellEvents.Clear(-2, -2);

    if (hght.asNumber() >= 0 && wdth.asNumber() >= 0) {
        const int lastRow = Bound(hght) + 1;
        const int lastColumn = Bound(wdth) + 1;
        l.SpecialGrid.ClearRect(0, 0, lastColumn, lastRow);
        l.CellEvents.ClearRect(0, 0, lastColumn, lastRow);
        l.NPCGrid.ClearRect(0, 0, lastColumn, lastRow);
        l.PileGrid.ClearRect(0, 0, lastColumn, lastRow);
        l.MapTiles.ClearRect(0, 0, lastColumn, lastRow);
        l.MapPassability.ClearRect(0, 0, lastColumn, lastRow);
    }
    // Judged on the raw numbers, not the clamped bounds: a width of 600 still empties cells up to
    // the grids' end, then reports false.
    const bool inside = hght.asNumber() <= kGridEnd && wdth.asNumber() <= kGridEnd;

    // The lists and pictures are dropped whether or not the size fit, so a failed reset still
    // leaves no objects of the old map.
    l.MapPiles.clear();
    g.Flags.ListFocus = false;
    t.RemoveSlotPictures();
    l.MapNPCs.clear();
    l.MapImages.clear();
    // The picture slot count restarts at 0 along with the emptied NPC and image lists.
    l.NextPictureSlot = 0;
    return inside;
}

std::optional<TilesetPictureAndValues> LoadTileset(std::string_view TSetPath, std::string* error) {
    // Writes the reason only when a place for it was given, and always answers nothing.
    auto fail = [error](std::string why) -> std::optional<TilesetPictureAndValues> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const std::optional<std::string> stored = TilesetFilePathFor(TSetPath);
    if (!stored) return fail("The tileset name \"" + std::string(TSetPath) + "\" is too short.");
    const auto file = platform::ResolveStoredPath(*stored);
    if (!file) return fail("File not found: " + *stored);
    std::optional<TilesetFile> tileset;
    std::optional<QImage> picture;
    std::string why;
    // The file and its picture as one save left them.
    const bool read = ReadTilesetPair(
        *file,
        [&](const SettledFolders& pair) {
            // Both results are reset at each run of the callback, so a run that stops partway
            // never keeps one from an earlier run.
            tileset.reset();
            picture.reset();
            std::string refused;
            const auto from = pair.Source(*file, &refused);
            if (!from) {
                why = *stored + ": " + refused;
                return;
            }
            // The game never consults the tile values: one that is not a number is read leniently.
            tileset = ReadTilesetFile(*from, nullptr, TileValues::Lenient);
            if (!tileset) {
                why = "The tileset file " + *stored + " is missing or damaged.";
                return;
            }
            const std::string picturePath = TilesetPicturePath(tileset->pictureName);
            const auto pictureFile = platform::ResolveStoredPath(picturePath);
            if (!pictureFile) {
                why = "File not found: " + picturePath;
                return;
            }
            const auto pictureFrom = pair.Source(*pictureFile, &refused);
            if (!pictureFrom) {
                why = picturePath + ": " + refused;
                return;
            }
            std::string pictureError;
            picture = LoadCachedPicture(*pictureFrom, &pictureError);
            if (!picture) why = picturePath + ": " + pictureError;
        },
        &why);
    // why holds the reason of the step that failed, or whatever ReadTilesetPair wrote into it.
    if (!read || !tileset || !picture) return fail(why);

    TilesetPictureAndValues out;
    out.picture = std::move(*picture);
    // The last two entries stay default values; only the first kTilesetTileCount come from the
    // file.
    out.values.resize(kTilesetTileCount + 2);
    for (int k = 0; k < kTilesetTileCount; ++k) out.values[k] = GameValue::Number(tileset->values[k]);
    return out;
}

}  // namespace mv
