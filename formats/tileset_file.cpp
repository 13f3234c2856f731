#include "formats/tileset_file.h"

#include "formats/numbers.h"
#include "formats/record_fit.h"
#include "formats/separated_fields.h"
#include "formats/single_item_file.h"

namespace mv {

namespace {

bool InTileset(int x, int y) { return x >= 0 && x < kTilesetColumns && y >= 0 && y < kTilesetRows; }

}  // namespace

TilesetFile TilesetFile::Blank(std::string pictureName) {
    TilesetFile tileset;
    tileset.values.fill(kTilePassable);
    tileset.pictureName = std::move(pictureName);
    return tileset;
}

int TilesetFile::value(int x, int y) const { return InTileset(x, y) ? values[TileNumber(x, y) - 1] : 0; }

void TilesetFile::setValue(int x, int y, int value) {
    if (InTileset(x, y)) values[TileNumber(x, y) - 1] = value;
}

std::optional<TilesetFile> TilesetFile::Parse(std::string_view item) {
    const std::vector<std::string_view> parts = SplitAll(item, '/');
    if (parts.size() < 2) return std::nullopt;
    // Element 0 is the empty text before the first ":"; tile k is element k.
    const std::vector<std::string_view> pieces = SplitAll(parts[0], ':');
    if (pieces.size() < kTilesetTileCount + 1) return std::nullopt;
    TilesetFile tileset;
    for (int k = 0; k < kTilesetTileCount; ++k) tileset.values[k] = ToInt16(NumberOf(pieces[k + 1]));
    tileset.pictureName = std::string(parts[1]);
    return tileset;
}

std::string TilesetFile::Build() const {
    std::string item;
    item.reserve(kTilesetTileCount * 2 + 1 + pictureName.size());
    for (int v : values) {
        item += ':';
        item += std::to_string(v);
    }
    item += '/';
    item += pictureName;
    return item;
}

std::string TilesetPictureNameFor(std::string_view tilesetFileName) {
    return std::string(tilesetFileName.substr(0, tilesetFileName.find('.'))) + ".bmp";
}

std::optional<std::string> TilesetFilePathFor(std::string_view tilesetName) {
    if (tilesetName.size() < 4) return std::nullopt;
    return "\\tilesets\\" + std::string(tilesetName.substr(0, tilesetName.size() - 4)) + ".mvt";
}

std::string TilesetPicturePath(std::string_view pictureName) { return "\\tilesets\\" + std::string(pictureName); }

std::optional<TilesetFile> ParseTilesetFile(std::string_view bytes) {
    return ParseSingleItemRecord<TilesetFile>(bytes);
}

std::string FormatTilesetFile(const TilesetFile& tileset) { return FormatSingleItemFile(tileset.Build()); }

std::optional<TilesetFile> ReadTilesetFile(const std::filesystem::path& path, std::size_t limit) {
    return ReadSingleItemRecord<TilesetFile>(path, limit);
}

bool WriteTilesetFile(const std::filesystem::path& path, const TilesetFile& tileset, std::string* error) {
    if (RefuseUnfit(UnfitField(tileset), error)) return false;
    return WriteSingleItemFile(path, tileset.Build(), error);
}

}  // namespace mv
