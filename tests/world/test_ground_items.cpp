/*
 * Tests read a cell's item pile into the list lines of the game window's lstGI, and check the
 * ground item icon drawn on the player's cell. PileLines and PileShowsIcon are checked on pile
 * text built from kPile, kKind and kItem pieces. The window tests write a 24 by 24 icon with its
 * mask into the game folder and give the player frames that are opaque only at their left edge.
 * This lets a pixel tell apart the floor, the icon and the player. UpdateLevel both lists and
 * draws, while RedrawGIs only composes.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>

#include <QListWidget>

#include "platform/graphics/bitmap_file.h"
#include "platform/system/text_encoding.h"
#include "state/game_state.h"
#include "state/textures.h"
#include "tests/world/world_view_fixture.h"
#include "world/ground_items.h"

namespace mv::test {
namespace {

using platform::Color;
using platform::Rgb;

const std::string kPile = "\x83";   // "ƒ"
const std::string kKind = "\xA7";   // "§"
const std::string kItem = "\xD6";   // "Ö"

// Builds one equipment record of kind 1; its line reads name, a dash, type, then durability and
// the last field in brackets, as in "Long Sword-Sword (100/87)".
std::string Equipment(const std::string& type, const std::string& name, const std::string& durability,
                      const std::string& other) {
    return kPile + type + ":" + name + ":12:" + durability + "/bonus/\\images\\weapons\\w.bmp#" + other + "^1" +
           kKind + "1";
}
// Builds one item record of kind 2, its fields split by kItem; it lists as name with uses in
// brackets, as in "Potion(3)".
std::string Item(const std::string& name, const std::string& uses) {
    return kPile + name + kItem + uses + kItem + "Heals" + kItem + "1" + kKind + "2";
}

struct LinesCase {
    const char* name;
    std::string pile;
    std::vector<std::string> lines;
};

void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

class PileLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(PileLinesTest, ListsEquipmentAndItemsInPileOrder) {
    EXPECT_EQ(PileLines(GetParam().pile), GetParam().lines);
    // In every case the icon shows only when at least one line is listed.
    EXPECT_EQ(PileShowsIcon(GetParam().pile), !GetParam().lines.empty());
}

// Pieces are split on kPile: empty pieces, kind 3 and a piece with no kKind list nothing. A kind 1
// or 2 record with fields missing lists what it has with empty gaps, as "- (/)" and "Bare()".
INSTANTIATE_TEST_SUITE_P(
    Cases, PileLinesTest,
    testing::Values(
        LinesCase{"Empty", "", {}},
        LinesCase{"SwordThenPotion",
                  Equipment("Sword", "Long Sword", "100", "87") + Item("Potion", "3"),
                  {"Long Sword-Sword (100/87)", "Potion(3)"}},
        LinesCase{"OtherKindsAndEmptyPiecesAreSkipped",
                  kPile + kPile + "Rock" + kKind + "3" + Item("Herb", "1") + kPile + "NoKind",
                  {"Herb(1)"}},
        LinesCase{"ShortEntriesListWhatTheyHave", kPile + kKind + "1" + kPile + "Bare" + kKind + "2",
                  {"- (/)", "Bare()"}},
        LinesCase{"OnlyUnlistedKinds", kPile + "Rock" + kKind + "3", {}},
        // The record ends at the last "#", as the inventory reads it.
        LinesCase{"HashesInANameABonusOrAPicture",
                  kPile + "Sword:Blade #2:5:20/|Might #1:0:2/\\images\\rapier#1.bmp#20^1" + kKind + "1",
                  {"Blade #2-Sword (20/20)"}}),
    [](const testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

// A colour that neither the floor nor the player frames use, so any pixel of it shows the icon was
// drawn.
const Color kIcon = Rgb(250, 200, 0);

class GroundItemsViewTest : public WorldViewFixture {
protected:
    void SetUp() override {
        WorldViewFixture::SetUp();
        WriteIcon();
        // The player's frames are opaque only in their four leftmost columns.
        Textures& t = GameTextures();
        // In the twelve frames, picdirneg is black only where picdirorig is red in columns 0 to 3
        // and white elsewhere. A red pixel there means the player was drawn over whatever lies
        // below.
        for (int k = 0; k < 12; ++k) {
            t.picdirorig[k] = platform::NewPicture(24, 48);
            t.picdirneg[k] = platform::NewPicture(24, 48, Rgb(255, 255, 255));
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 4; ++x) {
                    platform::SetPixel(t.picdirorig[k], x, y, Rgb(200, 0, 0));
                    platform::SetPixel(t.picdirneg[k], x, y, Rgb(0, 0, 0));
                }
        }
    }

    // The icon covers its cell but for the two top rows.
    void WriteIcon() {
        // The left half is the picture and the right half its mask. The top two rows are black in
        // the picture and white in the mask, so they show the floor beneath.
        platform::Picture icon = platform::NewPicture(48, 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                platform::SetPixel(icon, x, y, y < 2 ? Rgb(0, 0, 0) : kIcon);
                platform::SetPixel(icon, 24 + x, y, y < 2 ? Rgb(255, 255, 255) : Rgb(0, 0, 0));
            }
        const auto file = folder_ / "images" / "grounditems.bmp";
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(platform::SaveBitmap(icon, file));
    }

    std::vector<std::string> Listed() const {
        std::vector<std::string> lines;
        // Lines are turned back into the byte form that PileLines and the expected strings use, so
        // a line from a byte pile compares equal.
        for (int i = 0; i < main_->lstGI->count(); ++i) lines.push_back(platform::ToWin1252(main_->lstGI->item(i)->text()));
        return lines;
    }
};

TEST_F(GroundItemsViewTest, ThePileUnderThePlayerIsMarkedAndListed) {
    // The player at (20, 15) of a 40 x 30 map: his cell is at (192, 216).
    Game().Level.PileGrid.Set(20, 15, Equipment("Sword", "Long Sword", "100", "87") + Item("Potion", "3"));
    Game().Level.PileGrid.Set(21, 15, Item("Elsewhere", "1"));
    main_->UpdateLevel(0, 0);

    EXPECT_EQ(Listed(), (std::vector<std::string>{"Long Sword-Sword (100/87)", "Potion(3)"}));
    EXPECT_EQ(Shown(192 + 12, 216 + 12), kIcon);
    EXPECT_EQ(Shown(192 + 12, 216 + 23), kIcon);
    EXPECT_EQ(Shown(192 + 12, 216), kFloor);       // the icon's transparent rows
    EXPECT_EQ(Shown(192 + 1, 216 + 12), Rgb(200, 0, 0));  // the player stays over the icon
    EXPECT_EQ(Shown(192 + 1, 216 - 12), Rgb(200, 0, 0));
    // View x 228 is the centre of cell (21, 15), whose pile must not be drawn.
    EXPECT_EQ(Shown(216 + 12, 216 + 12), kFloor);  // piles elsewhere are not drawn
}

TEST_F(GroundItemsViewTest, AnEmptyCellListsNothingAndDrawsNothing) {
    main_->lstGI->addItem(QStringLiteral("stale"));
    // UpdateLevel clears the stale line rather than adding to it.
    main_->UpdateLevel(0, 0);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(Shown(192 + 12, 216 + 12), kFloor);
}

TEST_F(GroundItemsViewTest, ByNightThePileCellIsUnshadedAndThePlayerStillOnTop) {
    // Only the left 433 columns are painted with the shade colour (8, 10, 36).
    platform::Picture night = platform::NewPicture(867, 410);
    for (int y = 0; y < 410; ++y)
        for (int x = 0; x < 433; ++x) platform::SetPixel(night, x, y, Rgb(8, 10, 36));  // negative all black
    main_->nightoriginal = night;
    Game().Player.dayn = GameValue::Truth(false);
    Game().Level.MapNight = GameValue::Number(1);
    Game().Level.PileGrid.Set(20, 15, Item("Potion", "3"));
    main_->UpdateLevel(0, 0);
    // The pile cell keeps its floor and icon unshaded. The player's half above it, in a cell with
    // no pile, is shaded, as is the corner at (0, 0).
    EXPECT_EQ(Shown(192 + 12, 216), kFloor);
    EXPECT_EQ(Shown(192 + 12, 216 + 12), kIcon);
    EXPECT_EQ(Shown(192 + 1, 216 + 12), Rgb(200, 0, 0));
    EXPECT_EQ(Shown(192 + 1, 216 - 12), Rgb(8, 10, 36));  // his upper half is in the shaded cell above
    EXPECT_EQ(Shown(0, 0), Rgb(8, 10, 36));
}

TEST_F(GroundItemsViewTest, TheIconIsReadOnceAndAMissingFileDrawsNoIcon) {
    Game().Level.PileGrid.Set(20, 15, Item("Potion", "3"));
    // Without the file the list still fills, and the cell shows only floor.
    std::filesystem::remove(folder_ / "images" / "grounditems.bmp");
    main_->UpdateLevel(0, 0);
    EXPECT_EQ(Shown(192 + 12, 216 + 12), kFloor);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Potion(3)"}));

    WriteIcon();
    main_->UpdateLevel(0, 0);
    EXPECT_EQ(Shown(192 + 12, 216 + 12), kIcon);
    // Once read, the icon no longer depends on the file.
    std::filesystem::remove(folder_ / "images" / "grounditems.bmp");
    // After one read the icon is kept, so removing the file again changes nothing.
    main_->UpdateLevel(0, 0);
    EXPECT_EQ(Shown(192 + 12, 216 + 12), kIcon);
}

TEST_F(GroundItemsViewTest, CalledAloneItDrawsOffScreenAtTheLastDrawsWindow) {
    // Column 38 minus the first window column 23 is 15, and row 29 minus 14 is 15, so the pile's
    // cell lies at view (360, 360).
    PlacePlayer(38, 29);  // window columns 23 to 40, rows 14 to 30
    main_->UpdateLevel(0, 0);
    Game().Level.PileGrid.Set(38, 29, Item("Potion", "3"));
    // RedrawGIs alone draws into the composed picture that the last UpdateLevel laid out. The
    // shown view changes only with the next UpdateLevel.
    main_->RedrawGIs();
    EXPECT_EQ(Composed(360 + 12, 360 + 12), kIcon);
    EXPECT_EQ(Shown(360 + 12, 360 + 12), kFloor);  // visible with the next draw only
    main_->UpdateLevel(0, 0);
    EXPECT_EQ(Shown(360 + 12, 360 + 12), kIcon);
}

TEST_F(GroundItemsViewTest, RedrawsKeepTheSelectedLineWhileThePileStaysTheSame) {
    Game().Level.PileGrid.Set(20, 15, Item("Potion", "3") + Item("Herb", "1"));
    main_->UpdateLevel(0, 0);
    main_->lstGI->setCurrentRow(1);
    // A second draw of the same pile keeps row 1 selected.
    main_->UpdateLevel(0, 0);
    EXPECT_EQ(main_->lstGI->currentRow(), 1);

    Game().Level.PileGrid.Set(20, 15, Item("Potion", "3"));
    // When the pile shrinks, RedrawGIs rebuilds the list to the single remaining line.
    main_->RedrawGIs();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Potion(3)"}));
}

}  // namespace
}  // namespace mv::test
