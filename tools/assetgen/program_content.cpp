/*
 * Fills a program folder with all generated content through one OutputFolder, then reports the
 * number of files written and the failures collected. Every writer runs even after an earlier one
 * fails, since a failure is only recorded.
 */
#include "tools/assetgen/program_content.h"

#include "tools/assetgen/asset_paths.h"
#include "tools/assetgen/content_lists.h"
#include "tools/assetgen/enemy_pictures.h"
#include "tools/assetgen/figure_pictures.h"
#include "tools/assetgen/map_pictures.h"
#include "tools/assetgen/output_folder.h"
#include "tools/assetgen/sound_effects.h"
#include "tools/assetgen/starter_adventure.h"
#include "tools/assetgen/tileset_picture.h"
#include "tools/assetgen/tunes.h"

namespace mv::assetgen {

ContentReport GenerateProgramContent(const std::filesystem::path& programFolder) {
    OutputFolder out(programFolder);
    WriteFigurePictures(out);
    WriteMapPictures(out);
    out.WriteBitmap(paths::kDefaultTilesetPicture, DefaultTilesetPicture());
    WriteTunes(out);
    WriteSoundEffects(out);
    WriteEnemyPictures(out);
    WriteContentLists(out);
    WriteStarterAdventure(out);
    return {out.filesWritten(), out.failures()};
}

}  // namespace mv::assetgen
