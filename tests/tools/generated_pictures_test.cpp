// The generated pictures: sizes and layouts the game reads, masks that are
// exact negatives of their frames, and walk steps that really differ.
#include <gtest/gtest.h>

#include <QImage>

#include "formats/character_sheet.h"
#include "formats/record_line.h"
#include "formats/tileset_file.h"
#include "tests/tools/generated_folder.h"
#include "tools/assetgen/asset_paths.h"
#include "tools/assetgen/output_folder.h"

namespace mv::assetgen {
namespace {

using testing::Generated;

// Resolves the stored path inside the shared generated folder; QImage is null if the file cannot
// be read.
QImage Load(const std::string& storedPath) {
    return QImage(QString::fromStdString(Generated().File(storedPath).string()));
}

// Where the mask is not the exact negative of its frame, or "" when it is.
std::string MaskFault(const QImage& pic, int fx, int fy, int mx, int my, int w, int h) {
    // Scans row by row and reports only the first mismatch.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Masking with 0xFFFFFF drops the alpha byte, so only the colour is compared.
            uint32_t frame = pic.pixel(fx + x, fy + y) & 0xFFFFFF;
            uint32_t mask = pic.pixel(mx + x, my + y) & 0xFFFFFF;
            // The mask pixel must equal what MaskPixelFor gives for the matching frame pixel.
            if (mask != MaskPixelFor(frame))
                return "frame pixel (" + std::to_string(fx + x) + "," + std::to_string(fy + y) + ")";
        }
    return "";
}

// Compares whole pixel values, alpha included, unlike MaskFault and Blank.
bool SameCells(const QImage& pic, int ax, int ay, int bx, int by, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pic.pixel(ax + x, ay + y) != pic.pixel(bx + x, by + y)) return false;
    return true;
}

bool Blank(const QImage& pic, int x0, int y0, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((pic.pixel(x0 + x, y0 + y) & 0xFFFFFF) != 0) return false;
    return true;
}

TEST(GeneratedPictures, GenerationWritesEverythingAndIsRepeatable) {
    // The streamed message is evaluated only on failure, so front() is never taken on an empty
    // list.
    ASSERT_TRUE(Generated().report.failures.empty()) << Generated().report.failures.front();
    // A second generation into its own folder must match the first: the same sorted file list and
    // byte-equal files show the output is repeatable.
    std::filesystem::path again = testing::ScratchFolder("again");
    ContentReport second = GenerateProgramContent(again);
    EXPECT_TRUE(second.failures.empty());
    auto files = testing::FilesUnder(Generated().root);
    ASSERT_EQ(files, testing::FilesUnder(again));
    for (const auto& f : files)
        EXPECT_EQ(ReadFileBytes(Generated().root / f), ReadFileBytes(again / f)) << f << " differs between runs";
}

TEST(GeneratedPictures, FilesThatCannotBeWrittenAreReported) {
    // A plain file where the "images" folder belongs: nothing can go inside it.
    std::filesystem::path blocked = testing::ScratchFolder("blocked");
    // A plain file named "images" stands where the generator expects a folder.
    ASSERT_TRUE(WriteFileBytes(blocked / "images", "not a folder"));
    ContentReport report = GenerateProgramContent(blocked);
    ASSERT_FALSE(report.failures.empty());
    // The first failure must name the stored path of a file under "\images\".
    EXPECT_NE(report.failures.front().find("\\images\\"), std::string::npos) << report.failures.front();
    // Generation must carry on past the failure and still write files elsewhere.
    EXPECT_TRUE(std::filesystem::is_regular_file(blocked / "sfx" / "intro.mid"));  // the rest is still written
}

TEST(GeneratedPictures, CharacterSheetsHaveExactMasksAndDistinctWalkSteps) {
    struct Sheet {
        const char* path;
        bool walks;  // layers drawn the same in every step (heads, empty layers) do not
    };
    const Sheet sheets[] = {
        {paths::kDefaultBody, true},     {paths::kEmptyBody, false},     {paths::kChainMail, true},
        {paths::kMageRobe, true},        {paths::kDefaultHead, false},   {paths::kEmptyHead, false},
        {paths::kDefaultShield, true},   {paths::kDefaultBoots, true},   {paths::kEmptyBoots, false},
        {paths::kDefaultGloves, true},   {paths::kEmptyGloves, false},   {paths::kDefaultWeapon, false},
        {paths::kLongSword, true},       {paths::kNpcVillager, true},    {paths::kNpcVillageWoman, true},
        {paths::kNpcGuard, true},        {paths::kNpcShopkeeper, true},  {paths::kNpcElder, true},
        {paths::kNpcFarmer, true},       {paths::kNpcHermit, true},
    };
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.path);
        QImage pic = Load(s.path);
        ASSERT_EQ(pic.width(), kSheetWidth);
        ASSERT_EQ(pic.height(), kSheetHeight);
        for (int d = 0; d < kSheetDirections; ++d) {
            for (int step = 0; step < kSheetSteps; ++step) {
                // Every direction and step is checked, so a mask error is caught in any cell.
                SheetCell f = *SheetFrameCell(d, step), m = *SheetMaskCell(d, step);
                EXPECT_EQ(MaskFault(pic, f.x, f.y, m.x, m.y, f.width, f.height), "");
            }
            if (!s.walks) continue;
            // Steps 0, 1 and 2 are compared pairwise, so no two of them may be drawn the same.
            SheetCell s0 = *SheetFrameCell(d, 0), s1 = *SheetFrameCell(d, 1), s2 = *SheetFrameCell(d, 2);
            // Only the 24 by 48 pixel region at each cell's corner is compared.
            EXPECT_FALSE(SameCells(pic, s0.x, s0.y, s1.x, s1.y, 24, 48)) << "direction " << d;
            EXPECT_FALSE(SameCells(pic, s1.x, s1.y, s2.x, s2.y, 24, 48)) << "direction " << d;
            EXPECT_FALSE(SameCells(pic, s0.x, s0.y, s2.x, s2.y, 24, 48)) << "direction " << d;
        }
    }
    // An empty layer draws nothing at all.
    EXPECT_TRUE(Blank(Load(paths::kEmptyBody), 0, 0, 24, 48));
}

TEST(GeneratedPictures, MarkerGroundItemAndNightPicturesCarryTheirNegatives) {
    QImage markers = Load(paths::kSpecialPics);
    ASSERT_GE(markers.width(), 48);
    ASSERT_GE(markers.height(), 5 * 24);
    // Five markers sit in rows 24 pixels apart, each frame at x 0 and its mask at x 24; marker 2,
    // for example, has its frame at (0,48) and its mask at (24,48).
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(MaskFault(markers, 0, 24 * k, 24, 24 * k, 24, 24), "") << "marker " << k;
        EXPECT_FALSE(Blank(markers, 0, 24 * k, 24, 24)) << "marker " << k;
    }

    QImage ground = Load(paths::kGroundItems);
    ASSERT_GE(ground.width(), 48);
    // Only the first item is checked: its frame at (0,0), its mask at (24,0).
    EXPECT_EQ(MaskFault(ground, 0, 0, 24, 0, 24, 24), "");

    QImage night = Load(paths::kNight);
    // The night frame is 433 pixels wide at x 0, with its mask starting at x 434, so the picture
    // must be at least 867 wide.
    ASSERT_GE(night.width(), 434 + 433);
    ASSERT_GE(night.height(), 410);
    EXPECT_EQ(MaskFault(night, 0, 0, 434, 0, 433, 410), "");
    // Shaded somewhere, clear somewhere: the view is darkened, not blacked out.
    EXPECT_FALSE(Blank(night, 0, 0, 433, 410));
    EXPECT_FALSE(Blank(night, 434, 0, 433, 410));
}

TEST(GeneratedPictures, EveryBitmapIsTwentyFourBitAndTheTilesetFullSize) {
    int bitmaps = 0;
    for (const auto& f : testing::FilesUnder(Generated().root)) {
        if (f.extension() != ".bmp") continue;
        ++bitmaps;
        auto bytes = ReadFileBytes(Generated().root / f);
        // A BMP needs its 14-byte file header and 40-byte info header, 54 bytes together, before
        // any pixels.
        ASSERT_TRUE(bytes && bytes->size() > 54) << f;
        EXPECT_EQ(bytes->substr(0, 2), "BM") << f;
        // Offset 28 is the low byte of the info header's bit-count field.
        EXPECT_EQ(static_cast<unsigned char>((*bytes)[28]), 24) << f;
    }
    EXPECT_GT(bitmaps, 0);
    // The tileset picture must be square, kTilesetPicturePixels on each side.
    QImage tiles = Load(paths::kDefaultTilesetPicture);
    EXPECT_EQ(tiles.width(), kTilesetPicturePixels);
    EXPECT_EQ(tiles.height(), kTilesetPicturePixels);
}

}  // namespace
}  // namespace mv::assetgen
