/*
 * Tests for a tileset record: a colon-led list of one value per tile, a slash, then the picture
 * name. Blank gives every tile 1, and setValue and value address tiles by column and row in a
 * 50-by-50 grid. Build and Parse convert the item, while FormatTilesetFile and ParseTilesetFile
 * wrap it as one quoted item ended by CR LF. Parsing can refuse non-numeric values or read them
 * leniently, and the path helpers map between tileset file names and picture names.
 */
#include <gtest/gtest.h>

#include "formats/separated_fields.h"
#include "formats/tileset_file.h"

namespace mv {
namespace {

// The value list of a tileset in which every tile has the value 1 except
// those given.
std::string ValueList(const std::vector<std::pair<int, int>>& twos = {}) {
    std::string list;
    for (int k = 0; k < kTilesetTileCount; ++k) {
        bool two = false;
        // TileNumber counts from 1 row by row, so tile (x, y) sits at loop index TileNumber(x, y)
        // - 1; for (1, 0) that is index 1, the second value.
        for (auto [x, y] : twos) two = two || TileNumber(x, y) - 1 == k;
        list += two ? ":2" : ":1";
    }
    return list;
}

TEST(TilesetFile, ABlankTilesetIsAllPassable) {
    const TilesetFile blank = TilesetFile::Blank("forest.bmp");
    const std::string item = blank.Build();
    EXPECT_EQ(item, ValueList() + "/forest.bmp");
    // 2500 values of ":1" make 5000 characters, followed by the slash and the ten-character
    // picture name.
    EXPECT_EQ(item.size(), 5000u + 1u + 10u);
}

TEST(TilesetFile, GoldenFileWithOneImpassableTile) {
    TilesetFile tileset = TilesetFile::Blank("forest.bmp");
    tileset.setValue(1, 0, kTileImpassable);
    const std::string bytes = FormatTilesetFile(tileset);
    EXPECT_EQ(bytes, "\"" + ValueList({{1, 0}}) + "/forest.bmp\"\r\n");
    // Tile (1, 0) is the second value, so after the opening quote the list reads :1 and then :2.
    EXPECT_EQ(bytes.substr(0, 9), "\":1:2:1:1");
    const std::optional<TilesetFile> back = ParseTilesetFile(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, tileset);
    EXPECT_EQ(FormatTilesetFile(*back), bytes);
}

TEST(TilesetFile, ValuesRunRowByRow) {
    TilesetFile tileset = TilesetFile::Blank("t.bmp");
    tileset.setValue(1, 0, 7);
    tileset.setValue(0, 1, 8);
    tileset.setValue(49, 49, 9);
    const std::string item = tileset.Build();
    const std::string values(PieceAt(item, '/', 0));
    // The list starts with a colon, so piece 0 is empty and the value of tile number n is piece n.
    // Tile (0, 1) is number 51 because a row holds 50 tiles.
    EXPECT_EQ(PieceAt(values, ':', 0), "");    // the empty text before the first ":"
    EXPECT_EQ(PieceAt(values, ':', 2), "7");   // the second value: tile (1, 0)
    EXPECT_EQ(PieceAt(values, ':', 51), "8");  // the 51st: tile (0, 1)
    EXPECT_EQ(PieceAt(values, ':', 2500), "9");  // the 2500th: tile (49, 49)
    EXPECT_EQ(TileNumber(0, 0), 1);
    EXPECT_EQ(TileNumber(49, 49), 2500);
}

TEST(TilesetFile, UnreadableItemsFail) {
    const std::string values = ValueList();
    // Dropping the last two characters removes one ":1", leaving 2499 values, one short of the
    // full grid.
    const std::string fewer = values.substr(0, values.size() - 2);  // 2499 values
    EXPECT_FALSE(TilesetFile::Parse(values));               // no "/"
    EXPECT_FALSE(TilesetFile::Parse(fewer + "/t.bmp"));     // too few values
    EXPECT_FALSE(TilesetFile::Parse(""));
    EXPECT_FALSE(TilesetFile::Parse("/t.bmp"));
    EXPECT_FALSE(ParseTilesetFile(""));
    EXPECT_FALSE(ParseTilesetFile("\"\"\r\n"));
}

TEST(TilesetFile, ExtraValuesAndPartsAreIgnored) {
    const std::optional<TilesetFile> extra = TilesetFile::Parse(ValueList() + ":2:2/t.bmp/more");
    ASSERT_TRUE(extra);
    // Values beyond the 2500th and parts after the picture name are dropped, so tile (49, 49)
    // keeps its 1 and the picture name is the second slash piece.
    EXPECT_EQ(extra->value(49, 49), 1);
    EXPECT_EQ(extra->pictureName, "t.bmp");

    // substr(2) drops the first ":1", so the list still holds 2500 values. The first value " 2.5
    // ", spaces included, is accepted and rounded half to even, giving 2.
    const std::optional<TilesetFile> fraction = TilesetFile::Parse(": 2.5 " + ValueList().substr(2) + "/t.bmp");
    ASSERT_TRUE(fraction);
    EXPECT_EQ(fraction->value(0, 0), 2);  // a whole number, halves to even
}

// A value that is not a number is refused where the values are painted and
// edited with, naming the tile; where they are never consulted it is read
// for its leading number, 0 when it has none.
TEST(TilesetFile, AValueThatIsNotANumberIsRefusedOrReadLeniently) {
    // Each case spoils one value: the second, the last (left empty before the slash) or the first
    // (given a trailing letter). NumbersOnly fails with an error naming the column and row, while
    // Lenient gives the tile its leading number, 0 or 4.
    const std::string list = ValueList();
    const struct {
        std::string item;
        const char* named;
        int x, y, lenient;
    } cases[] = {
        {list.substr(0, 2) + ":x" + list.substr(4) + "/t.bmp", "column 1, row 0 is not a number: \"x\"", 1, 0, 0},
        {list.substr(0, list.size() - 2) + ":/t.bmp", "column 49, row 49 is not a number: \"\"", 49, 49, 0},
        {":4x" + list.substr(2) + "/t.bmp", "column 0, row 0 is not a number: \"4x\"", 0, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        std::string error;
        EXPECT_FALSE(TilesetFile::Parse(c.item, TileValues::NumbersOnly, &error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        // The file reader refuses each spoiled item as well, so reading a file applies the strict
        // rule.
        EXPECT_FALSE(ParseTilesetFile("\"" + c.item + "\"\r\n"));

        const std::optional<TilesetFile> lenient = TilesetFile::Parse(c.item, TileValues::Lenient);
        ASSERT_TRUE(lenient);
        EXPECT_EQ(lenient->value(c.x, c.y), c.lenient);
    }
}

TEST(TilesetFile, OutsideTheTilesNothingIsReadOrWritten) {
    TilesetFile tileset = TilesetFile::Blank("t.bmp");
    // Writes outside columns and rows 0 to 49 change nothing, and reads there give 0.
    tileset.setValue(50, 0, 2);
    tileset.setValue(-1, 3, 2);
    EXPECT_EQ(tileset, TilesetFile::Blank("t.bmp"));
    EXPECT_EQ(tileset.value(0, 50), 0);
    EXPECT_EQ(tileset.value(-1, -1), 0);
}

TEST(TilesetFile, PictureAndFileNames) {
    const std::vector<std::pair<std::string, std::string>> pictures = {
        {"forest.mvt", "forest.bmp"}, {"my.big.mvt", "my.bmp"}, {"plain", "plain.bmp"},
        {"a.one.mvt", "a.bmp"},       {"a.two.mvt", "a.bmp"},   {".mvt", ".bmp"},
    };
    // The picture name keeps the text before the first dot and adds .bmp, so "my.big.mvt" gives
    // "my.bmp". A name with no dot gets .bmp appended whole.
    for (const auto& [file, picture] : pictures) EXPECT_EQ(TilesetPictureNameFor(file), picture) << file;

    EXPECT_EQ(TilesetFilePathFor("default.mvt"), "\\tilesets\\default.mvt");
    EXPECT_EQ(TilesetFilePathFor("forest.bmp"), "\\tilesets\\forest.mvt");
    EXPECT_EQ(TilesetFilePathFor(".mvt"), "\\tilesets\\.mvt");
    // A name with an extension has that extension replaced by .mvt under \tilesets\, whatever it
    // was. A name without a dot gives no path.
    EXPECT_FALSE(TilesetFilePathFor("abc"));
    EXPECT_EQ(TilesetPicturePath("forest.bmp"), "\\tilesets\\forest.bmp");
}

}  // namespace
}  // namespace mv
