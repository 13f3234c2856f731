/*
 * Checks the tileset rules without a window. The tests cover how a chosen name becomes a tileset
 * file and picture name, where a picked block starts, how TilesetWork edits tiles and tracks
 * changes, and how tilesets are written, read and searched for in a folder. The fixture tests work
 * in AssetFolder's folder through Under, WriteFile and ReadBytes, with paths written with
 * backslashes. A write leaves a .mvt values file with a .bmp picture beside it, and reading both
 * back rebuilds the same work.
 */
#include <gtest/gtest.h>

#include "creators/tileset_rules.h"
#include "platform/graphics/bitmap_file.h"
#include "tests/creators/asset_folder.h"

namespace mv {
namespace {

using platform::Rgb;

class TilesetRules : public test::AssetFolder {};

// Gives a single-coloured picture the size of one tile.
platform::Picture Block(platform::Color color) { return platform::NewPicture(kTilePixels, kTilePixels, color); }

TEST(TilesetNames, PictureIsNamedAfterTheWholeNameAndMapsFindTheFile) {
    struct Case {
        const char* chosen;
        const char* file;
        const char* picture;
    };
    // .mvt is added unless the name already ends in it, in any letter case. The picture takes the
    // file name with its last extension replaced by .bmp, so "cave.txt" becomes cave.txt.mvt and
    // cave.txt.bmp.
    const Case cases[] = {
        {"a.one.mvt", "a.one.mvt", "a.one.bmp"},  // a.one and a.two no longer share a picture
        {"a.two.mvt", "a.two.mvt", "a.two.bmp"},
        {"forest", "forest.mvt", "forest.bmp"},  // saved without the extension: it is added
        {"Forest.MVT", "Forest.MVT", "Forest.bmp"},
        {"cave.txt", "cave.txt.mvt", "cave.txt.bmp"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = WithTilesetExtension(std::filesystem::path("/x/tilesets") / c.chosen);
        EXPECT_EQ(file.filename().string(), c.file) << c.chosen;
        EXPECT_EQ(TilesetPictureNameOf(file.filename().string()), c.picture) << c.chosen;
    }
}

TEST(TilesetNames, LoadedTilesetIsComparedWithoutLetterCase) {
    EXPECT_TRUE(IsLoadedTileset("Forest.mvt", "forest.MVT"));
    EXPECT_FALSE(IsLoadedTileset("forest.mvt", "forest2.mvt"));
}

TEST(TilesetBlocks, SnappedOrCentredOnTheCursor) {
    // Snapped, x rounds down to a multiple of 24 (47 to 24, 48 to 48). Not snapped, the block is
    // centred on x, 47 − 12 = 35, and it can start off the picture: 5 − 12 = −7.
    EXPECT_EQ(BlockOrigin(47, true), 24);
    EXPECT_EQ(BlockOrigin(48, true), 48);
    EXPECT_EQ(BlockOrigin(47, false), 35);
    EXPECT_EQ(BlockOrigin(5, false), -7);
}

TEST(TilesetWorkTest, PasteWritesOneTileAndKeepsPassability) {
    TilesetWork work;
    work.SetPassable(3, 4, false);
    // Changing passability counts as a change.
    ASSERT_TRUE(work.changed());
    work.PasteTile(Block(Rgb(200, 10, 10)), 3, 4);
    EXPECT_EQ(work.value(3, 4), kTileImpassable);
    const platform::Picture& p = work.picture();
    // Tile (3, 4) covers pixels x 72–95 and y 96–119; the checks one past each edge find black.
    EXPECT_EQ(platform::GetPixel(p, 72, 96), Rgb(200, 10, 10));
    EXPECT_EQ(platform::GetPixel(p, 95, 119), Rgb(200, 10, 10));
    EXPECT_EQ(platform::GetPixel(p, 71, 96), Rgb(0, 0, 0));
    EXPECT_EQ(platform::GetPixel(p, 96, 119), Rgb(0, 0, 0));
    EXPECT_EQ(platform::GetPixel(p, 72, 120), Rgb(0, 0, 0));
    work.SetPassable(3, 4, true);
    EXPECT_EQ(work.value(3, 4), kTilePassable);
}

// A tile a file gave 0 (or any value other than 1 and 2) takes the brush's
// value like any other: the author can repair it.
TEST(TilesetWorkTest, TheBrushSetsATileWhateverItHeld) {
    TilesetFile file = TilesetFile::Blank("t.bmp");
    // 0 and 7 are neither the passable nor the impassable value.
    file.setValue(0, 0, 0);
    file.setValue(1, 0, 0);
    file.setValue(2, 0, 7);
    TilesetWork work;
    work.Replace(file, platform::NewPicture(kTilesetPicturePixels, kTilesetPicturePixels));
    work.SetPassable(0, 0, false);
    work.SetPassable(1, 0, true);
    work.SetPassable(2, 0, false);
    EXPECT_EQ(work.value(0, 0), kTileImpassable);
    EXPECT_EQ(work.value(1, 0), kTilePassable);
    EXPECT_EQ(work.value(2, 0), kTileImpassable);
    EXPECT_TRUE(work.changed());

    TilesetWork untouched;
    // Column 50 and column −1 lie outside the 50 by 50 tiles, so these calls change nothing, not
    // even the changed flag.
    untouched.SetPassable(50, 0, false);
    untouched.SetPassable(-1, 3, false);
    EXPECT_FALSE(untouched.changed());
}

TEST_F(TilesetRules, SaveThenLoadGivesTheSameTilesAndTheSamePictureBytes) {
    TilesetWork work;
    work.PasteTile(Block(Rgb(1, 2, 3)), 0, 0);
    work.PasteTile(Block(Rgb(90, 80, 70)), 49, 49);
    work.SetPassable(1, 0, false);
    std::string error;
    ASSERT_TRUE(WriteTilesetWork(work, Under("\\tilesets\\a.one.mvt"), &error)) << error;
    // The picture file holds exactly the 24-bit bitmap encoding of the work's picture.
    EXPECT_EQ(ReadBytes("\\tilesets\\a.one.bmp"), platform::EncodeBitmap24(work.picture()));
    const std::string file = ReadBytes("\\tilesets\\a.one.mvt");
    // The file opens with a quote, then tiles (0, 0), (1, 0) and (2, 0): 1, then 2 for the one
    // made impassable, then 1.
    EXPECT_EQ(file.substr(0, 7), "\":1:2:1");
    // The file ends with the picture's name, a closing quote and CRLF.
    EXPECT_EQ(file.substr(file.size() - 13), "/a.one.bmp\"\r\n");

    const std::optional<ReadTileset> read = ReadTilesetForEditing(Under("\\tilesets\\a.one.mvt"), &error);
    ASSERT_TRUE(read) << error;
    TilesetWork loaded;
    loaded.Replace(read->file, read->picture);
    EXPECT_EQ(loaded.picture(), work.picture());
    EXPECT_EQ(loaded.ToFile("x"), work.ToFile("x"));
    // A freshly loaded tileset counts as unchanged.
    EXPECT_FALSE(loaded.changed());
}

TEST_F(TilesetRules, AFailedSaveLeavesTheOldPictureWithItsOwnPassabilities) {
    TilesetWork old;
    old.PasteTile(Block(Rgb(255, 0, 0)), 0, 0);
    old.SetPassable(0, 0, false);
    ASSERT_TRUE(WriteTilesetWork(old, Under("\\tilesets\\forest.mvt"), nullptr));
    const std::string picture = ReadBytes("\\tilesets\\forest.bmp");
    const std::string values = ReadBytes("\\tilesets\\forest.mvt");
    // A read-only values file makes the next write fail.
    std::filesystem::permissions(Under("\\tilesets\\forest.mvt"), std::filesystem::perms::owner_read);
    // Counting the files shows whether the failed write leaves any file behind.
    const auto filesBefore = std::distance(std::filesystem::directory_iterator(Under("\\tilesets")), {});

    TilesetWork changed;
    changed.PasteTile(Block(Rgb(0, 0, 255)), 0, 0);
    std::string error;
    EXPECT_FALSE(WriteTilesetWork(changed, Under("\\tilesets\\forest.mvt"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBytes("\\tilesets\\forest.bmp"), picture);
    EXPECT_EQ(ReadBytes("\\tilesets\\forest.mvt"), values);
    // Both old files keep their bytes, and the folder holds as many files as before.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Under("\\tilesets")), {}), filesBefore);
}

TEST_F(TilesetRules, TwoTilesetsSharingTheFirstPartOfTheirNamesKeepTheirOwnPictures) {
    TilesetWork one, two;
    one.PasteTile(Block(Rgb(255, 0, 0)), 0, 0);
    two.PasteTile(Block(Rgb(0, 0, 255)), 0, 0);
    ASSERT_TRUE(WriteTilesetWork(one, Under("\\tilesets\\a.one.mvt"), nullptr));
    ASSERT_TRUE(WriteTilesetWork(two, Under("\\tilesets\\a.two.mvt"), nullptr));
    const auto first = ReadTilesetForEditing(Under("\\tilesets\\a.one.mvt"), nullptr);
    ASSERT_TRUE(first);
    // a.one's picture is still red after a.two is written, since each picture is named after the
    // whole name.
    EXPECT_EQ(platform::GetPixel(first->picture, 0, 0), Rgb(255, 0, 0));
}

TEST_F(TilesetRules, AnotherTilesetNamingThePictureIsFound) {
    WriteFile("\\tilesets\\old.mvt", FormatTilesetFile(TilesetFile::Blank("A.bmp")));
    WriteFile("\\tilesets\\a.mvt", FormatTilesetFile(TilesetFile::Blank("a.bmp")));
    // old.mvt names "A.bmp" and is found for "a.bmp" despite the letter case; a.mvt, given as the
    // tileset being saved, is left out.
    const auto owner = OtherTilesetOfPicture(Under("\\tilesets"), "a.bmp", Under("\\tilesets\\a.mvt"));
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->filename(), "old.mvt");
    EXPECT_FALSE(OtherTilesetOfPicture(Under("\\tilesets"), "b.bmp", Under("\\tilesets\\a.mvt")));
}

// Looking through the folder reads no file further than a tileset's item
// can be: one whose item runs a gigabyte (sparse) is passed over unread,
// while a tileset followed by anything, however long, is found.
TEST_F(TilesetRules, LookingThroughTheFolderReadsATilesetOnlyAsFarAsItsItem) {
    // The values follow an opening quote with nothing closing the item, then zeros run up to a
    // gigabyte, so the item never ends within what is read.
    WriteFile("\\tilesets\\huge.mvt", "\"" + TilesetFile::Blank("a.bmp").Build());
    std::filesystem::resize_file(Under("\\tilesets\\huge.mvt"), std::uintmax_t{1} << 30);
    WriteFile("\\tilesets\\a.mvt", FormatTilesetFile(TilesetFile::Blank("a.bmp")));
    EXPECT_FALSE(OtherTilesetOfPicture(Under("\\tilesets"), "a.bmp", Under("\\tilesets\\a.mvt")));

    // A complete item followed by zeros up to a gigabyte is still found.
    WriteFile("\\tilesets\\noted.mvt", FormatTilesetFile(TilesetFile::Blank("a.bmp")));
    std::filesystem::resize_file(Under("\\tilesets\\noted.mvt"), std::uintmax_t{1} << 30);
    const auto owner = OtherTilesetOfPicture(Under("\\tilesets"), "a.bmp", Under("\\tilesets\\a.mvt"));
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->filename(), "noted.mvt");
}

TEST_F(TilesetRules, DamagedTilesetOrMissingPictureIsRefusedWithAReason) {
    WriteFile("\\tilesets\\short.mvt", "\":1:1:1/short.bmp\"\r\n");
    WriteFile("\\tilesets\\nopic.mvt", FormatTilesetFile(TilesetFile::Blank("nopic.bmp")));
    // Too few values, a picture that is not there, and no file at all each fail with a reason.
    for (const char* name : {"\\tilesets\\short.mvt", "\\tilesets\\nopic.mvt", "\\tilesets\\absent.mvt"}) {
        std::string error;
        EXPECT_FALSE(ReadTilesetForEditing(Under(name), &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

}  // namespace
}  // namespace mv
