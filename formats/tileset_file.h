#pragma once
// The tileset file (".mvt" in "\tilesets"): the passability of each of the
// 50 x 50 tiles of a 1200 x 1200 tileset picture, and the picture's name.
//
// One quoted item: for row y = 0..49 and, inside, column x = 0..49, ":" and the
// tile's value (1 passable, 2 impassable); then "/" and the bare file name of
// the picture in "\tilesets".
#include <array>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace mv {

inline constexpr int kTilesetColumns = 50;
inline constexpr int kTilesetRows = 50;
inline constexpr int kTilesetTileCount = kTilesetColumns * kTilesetRows;
inline constexpr int kTilePixels = 24;
inline constexpr int kTilesetPicturePixels = kTilesetColumns * kTilePixels;  // 1200
inline constexpr int kTilePassable = 1;
inline constexpr int kTileImpassable = 2;

// The longest tileset item read where the tools look through every tileset
// of the folder: the tileset creator writes 2500 one-digit values with their
// ":" and a file name, some 5 KB; a file whose item is longer is none of its
// tilesets and is read no further. What follows the item is never read.
inline constexpr std::size_t kTilesetFileMaxBytes = 64 * 1024;

// The tile's number, 1 to 2500: its position in the value list (x fastest).
constexpr int TileNumber(int x, int y) { return 1 + x + kTilesetColumns * y; }

// What a reader makes of a tile value that is not a number ("x", "4x", or
// nothing between two ":"). The tools that paint and edit with the values
// refuse the file, which no tool writes so; the game, which never consults
// the values, and a look through the folder for the tileset naming a picture
// read it leniently: its leading number, 0 when it has none.
enum class TileValues { NumbersOnly, Lenient };

struct TilesetFile {
    std::array<int, kTilesetTileCount> values{};  // index x + 50 y
    std::string pictureName;                       // bare file name in "\tilesets"

    // A tileset that was never edited: every tile passable.
    static TilesetFile Blank(std::string pictureName);

    // Whether (x, y) is one of the 50 x 50 tiles.
    static constexpr bool HasTile(int x, int y) { return x >= 0 && x < kTilesetColumns && y >= 0 && y < kTilesetRows; }
    // The value of tile (x, y); 0 outside the 50 x 50 tiles.
    int value(int x, int y) const;
    // Ignored outside the 50 x 50 tiles.
    void setValue(int x, int y, int value);

    // Reads the item. Fails without a "/", with fewer than 2500 values after
    // the leading ":" or, with NumbersOnly, with a value that is not a number
    // (`error`, when given, says which); values beyond 2500 and parts after a
    // second "/" are ignored. A number is stored as the nearest whole number.
    static std::optional<TilesetFile> Parse(std::string_view item, TileValues values = TileValues::NumbersOnly,
                                            std::string* error = nullptr);
    std::string Build() const;
    bool operator==(const TilesetFile&) const = default;
};

// The picture name a tileset saved as `tilesetFileName` gets: the text before
// the first "." and ".bmp" (forest.mvt: forest.bmp; my.big.mvt: my.bmp).
std::string TilesetPictureNameFor(std::string_view tilesetFileName);

// The file a map's tileset name refers to, relative to the program folder:
// "\tilesets\" and the name with its last four characters replaced by ".mvt".
// Nothing for a name shorter than four characters.
std::optional<std::string> TilesetFilePathFor(std::string_view tilesetName);

// The folder of every tileset picture, relative to the program folder.
inline constexpr const char* kTilesetsFolder = "\\tilesets";

// "\tilesets\" and the picture name.
std::string TilesetPicturePath(std::string_view pictureName);

std::optional<TilesetFile> ParseTilesetFile(std::string_view bytes);
std::string FormatTilesetFile(const TilesetFile& tileset);
// `limit`: a longer item gives no tileset and is not read (kTilesetFileMaxBytes
// where a whole folder is looked through). `error`, when given, says why a
// file gave no tileset.
std::optional<TilesetFile> ReadTilesetFile(const std::filesystem::path& path, std::string* error = nullptr,
                                           TileValues values = TileValues::NumbersOnly,
                                           std::size_t limit = std::numeric_limits<std::size_t>::max());
bool WriteTilesetFile(const std::filesystem::path& path, const TilesetFile& tileset, std::string* error = nullptr);

}  // namespace mv
