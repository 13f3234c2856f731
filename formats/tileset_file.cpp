/*
 * Reads and writes a tileset item: a ":"-led list of 2500 tile values, then "/" and the picture's
 * name. Parse and Build mirror each other, and the file functions wrap them in the
 * single-quoted-item file format. Writing checks the fields with UnfitField before any byte is
 * built or written. Reading takes the item from the file first and only then parses it, with the
 * caller's choice of strict or lenient values.
 */
#include "formats/tileset_file.h"

#include "formats/numbers.h"
#include "formats/record_fit.h"
#include "formats/separated_fields.h"
#include "formats/single_item_file.h"

namespace mv {

TilesetFile TilesetFile::Blank(std::string pictureName) {
    TilesetFile tileset;
    // Every value becomes kTilePassable (1).
    tileset.values.fill(kTilePassable);
    tileset.pictureName = std::move(pictureName);
    return tileset;
}

// The index is the tile number less one; for example, (3, 2) gives 1 + 3 + 100 = 104, so index
// 103.
int TilesetFile::value(int x, int y) const { return HasTile(x, y) ? values[TileNumber(x, y) - 1] : 0; }

void TilesetFile::setValue(int x, int y, int value) {
    // The value itself is not checked, so anything besides 1 or 2 is stored as given.
    if (HasTile(x, y)) values[TileNumber(x, y) - 1] = value;
}

std::optional<TilesetFile> TilesetFile::Parse(std::string_view item, TileValues values, std::string* error) {
    const auto fail = [error](std::string why) -> std::optional<TilesetFile> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Only parts[0] (values) and parts[1] (name) are used.
    const std::vector<std::string_view> parts = SplitAll(item, '/');
    if (parts.size() < 2) return fail("The tileset has no \"/\" before its picture's name.");
    // Element 0 is the empty text before the first ":"; tile k is element k.
    const std::vector<std::string_view> pieces = SplitAll(parts[0], ':');
    // The count reported leaves out element 0, so "a:1:2/x" reports 2 values.
    if (pieces.size() < kTilesetTileCount + 1)
        return fail("The tileset holds " + std::to_string(pieces.size() - 1) + " tile values; it needs " +
                    std::to_string(kTilesetTileCount) + ".");
    TilesetFile tileset;
    // Value k sits at column k % 50, row k / 50; for example, k = 123 is column 23, row 2.
    for (int k = 0; k < kTilesetTileCount; ++k) {
        const std::string_view piece = pieces[static_cast<std::size_t>(k) + 1];
        if (values == TileValues::NumbersOnly && !IsWholeNumberText(piece))
            return fail("The value of the tile at column " + std::to_string(k % kTilesetColumns) + ", row " +
                        std::to_string(k / kTilesetColumns) + " is not a number: \"" + std::string(piece) + "\".");
        // With Lenient, a non-number reaches NumberOf and is stored as its leading number, or 0.
        tileset.values[static_cast<std::size_t>(k)] = ToInt16(NumberOf(piece));
    }
    tileset.pictureName = std::string(parts[1]);
    return tileset;
}

std::string TilesetFile::Build() const {
    std::string item;
    // This assumes one-digit values; longer values simply grow the string.
    item.reserve(kTilesetTileCount * 2 + 1 + pictureName.size());
    // Values are written in index order, each after ":", which is what Parse expects when it skips
    // element 0.
    for (int v : values) {
        item += ':';
        item += std::to_string(v);
    }
    item += '/';
    item += pictureName;
    return item;
}

std::string TilesetPictureNameFor(std::string_view tilesetFileName) {
    // When there is no ".", find gives npos and the whole name is kept: "forest" gives
    // "forest.bmp".
    return std::string(tilesetFileName.substr(0, tilesetFileName.find('.'))) + ".bmp";
}

std::optional<std::string> TilesetFilePathFor(std::string_view tilesetName) {
    // "forest.bmp" gives "\tilesets\forest.mvt"; a name of exactly four characters gives
    // "\tilesets\.mvt".
    if (tilesetName.size() < 4) return std::nullopt;
    return "\\tilesets\\" + std::string(tilesetName.substr(0, tilesetName.size() - 4)) + ".mvt";
}

std::string TilesetPicturePath(std::string_view pictureName) {
    return std::string(kTilesetsFolder) + "\\" + std::string(pictureName);
}

std::optional<TilesetFile> ParseTilesetFile(std::string_view bytes) {
    return ParseSingleItemRecord<TilesetFile>(bytes);
}

std::string FormatTilesetFile(const TilesetFile& tileset) { return FormatSingleItemFile(tileset.Build()); }

std::optional<TilesetFile> ReadTilesetFile(const std::filesystem::path& path, std::string* error, TileValues values,
                                           std::size_t limit) {
    // A file that gives no item stops here, before Parse runs.
    const std::optional<std::string> item = ReadSingleItemFile(path, limit, error);
    if (!item) return std::nullopt;
    return TilesetFile::Parse(*item, values, error);
}

bool WriteTilesetFile(const std::filesystem::path& path, const TilesetFile& tileset, std::string* error) {
    // An unfit field stops the write before anything is built.
    if (RefuseUnfit(UnfitField(tileset), error)) return false;
    return WriteSingleItemFile(path, tileset.Build(), error);
}

}  // namespace mv
