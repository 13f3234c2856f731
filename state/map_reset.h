#pragma once
// Preparing the ground for a map: emptying the cells, lists and pictures of
// the map being left, and loading a tileset file with its picture.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QImage>

#include "formats/game_value.h"

namespace mv {

struct GameState;
struct Textures;

// Empties rows 0 to hght + 1 and columns 0 to wdth + 1 of the special-tile,
// event, NPC, pile, tile and passability grids (a map entry fills the row and
// column beyond its last one too, so they are emptied with the rest), the
// three special cells, the pile, NPC and image lists and every NPC and image
// picture but element 0. Empty arguments count as 0; a negative one empties
// no cell. An argument above 500 (beyond the grids) is a failure: false, once
// the cells inside the grids are emptied.
bool ResetMapState(GameState& g, Textures& t, const GameValue& hght, const GameValue& wdth);

struct TilesetPictureAndValues {
    QImage picture;
    std::vector<GameValue> values;  // 2,502 entries; 0 to 2499 filled in file order
};

// Reads "\tilesets\" + TSetPath without its last four characters + ".mvt"
// and the bitmap it names. On failure (a name shorter than four characters, a
// missing or damaged file, a missing or unreadable picture): nothing, with
// `error` saying why.
std::optional<TilesetPictureAndValues> LoadTileset(std::string_view TSetPath, std::string* error);

}  // namespace mv
