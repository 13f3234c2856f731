// Warp and message tiles on the edited level: placing, editing, moving and
// deleting, the enter message at -1;-1, and the one special tile per cell.
#include <gtest/gtest.h>

#include "editor/objects/entry_text.h"
#include "editor/objects/message_tiles.h"
#include "editor/objects/warp_tiles.h"
#include "tests/editor/map/editor_folder.h"

namespace mv::test {
namespace {

// Writes one map under \maps and one outside it, so warp targets can be checked against files that
// do and don't exist, and starts each test on a fresh 100 by 40 level. lines_ collects the list
// lines that PlaceWarp and PlaceMessage append.
class SpecialTiles : public EditorFolder {
protected:
    void SetUp() override {
        EditorFolder::SetUp();
        // The files are written before NewState, so both exist when a target is looked up;
        // cave.mvm is the only target accepted in these tests.
        WriteFile("\\maps\\cave.mvm", "x\r\n");
        WriteFile("\\notes.mvm", "x\r\n");
        // The width 100 is what ClampToLevel clamps to further down ("250" becomes "100").
        level_ = NewState(100, 40).level;
    }
    // Fills the boxes the warp dialog would hold. x and y default to empty, which PlaceWarp stores
    // as 0, giving "0;0".
    WarpBoxes Target(const std::string& map, const std::string& x = "", const std::string& y = "") {
        WarpBoxes b;
        b.targetLevel = map;
        b.targetX = x;
        b.targetY = y;
        return b;
    }
    EditorLevel level_;
    std::vector<std::string> lines_;
};

// Each target is only checked for refusal; the last line shows that a refusal carries a title as
// well as its text.
TEST_F(SpecialTiles, WarpTargetMustBeAMapFileInTheMapsFolder) {
    const struct {
        const char* target;
        bool accepted;
    } cases[] = {
        {"\\maps\\cave.mvm", true},
        {"\\MAPS\\Cave.mvm", true},          // letter case does not matter
        {"\\maps\\..\\..\\x.mvm", false},    // leaves the program folder
        {"/etc/passwd", false},              // an absolute path
        {"\\notes.mvm", false},              // not in "\maps"
        {"maps\\cave.mvm", false},           // not relative to the program folder
        {"\\maps\\missing.mvm", false},      // no such map
        {"\\maps", false},
    };
    // !refused() turns the refusal into "accepted" so it can be compared with the table.
    for (const auto& c : cases) EXPECT_EQ(!WarpTargetRefusal(c.target).refused(), c.accepted) << c.target;
    EXPECT_EQ(WarpTargetRefusal("\\..\\x.mvm").title, "If you don't mind...");
}

// An empty target is reported before any path check, and a refused placement changes neither the
// boxes nor the level.
TEST_F(SpecialTiles, DoneStoresTheWarpWithItsArrivalAndRefusesAnEmptyTarget) {
    WarpBoxes empty = Target("", "", "-3");
    EXPECT_EQ(PlaceWarp(level_, "4;2", empty, lines_).text, "You forgot to enter a Target Level!");
    EXPECT_EQ(empty.targetY, "-3");  // the boxes stay as typed

    WarpBoxes escape = Target("\\maps\\..\\..\\x.mvm");
    // A target that climbs out of \maps is refused with kOutsideMapsFolder, and cell 4,2 stays
    // empty.
    EXPECT_EQ(PlaceWarp(level_, "4;2", escape, lines_).text, kOutsideMapsFolder);
    EXPECT_EQ(level_.SpecialTile.Get(4, 2), kNoSpecialTile);

    WarpBoxes boxes = Target("\\maps\\cave.mvm", "", "-3");
    ASSERT_FALSE(PlaceWarp(level_, "4;2", boxes, lines_).refused());
    EXPECT_EQ(level_.SpecialTile.Get(4, 2), kWarpTile);
    // The warp's cell is stored as "x;y", while its list line uses "x, y".
    EXPECT_EQ(level_.Warps.Get(4, 2).coords, "4;2");
    EXPECT_EQ(level_.Warps.Get(4, 2).targetMap, "\\maps\\cave.mvm");
    // The empty x box gives 0 and the y box "-3" also gives 0, so the stored position is "0;0".
    EXPECT_EQ(level_.Warps.Get(4, 2).targetPos, "0;0");
    EXPECT_EQ(lines_, std::vector<std::string>{"4, 2"});

    WarpBoxes sl = Target("\\maps\\cave.mvm", "SL", "7");
    ASSERT_FALSE(PlaceWarp(level_, "3;1", sl, lines_).refused());
    // A target coordinate that is no number, such as "SL", is kept as typed.
    EXPECT_EQ(level_.Warps.Get(3, 1).targetPos, "SL;7");
    // The list is in row order after a redraw: 3, 1 before 4, 2.
    EXPECT_EQ(RedrawWarpLines(level_), (std::vector<std::string>{"3, 1", "4, 2"}));
}

// Four ways onto an occupied cell are tried: typing a message, moving a warp, moving a message and
// placing a warp. Each is refused with kOneSpecialTile.
TEST_F(SpecialTiles, OneSpecialTilePerCellWhateverMovesThere) {
    WarpBoxes warp = Target("\\maps\\cave.mvm", "1", "1");
    ASSERT_FALSE(PlaceWarp(level_, "5;5", warp, lines_).refused());
    MessageBoxes msg{"6", "5", "John", "Hello", false};
    ASSERT_FALSE(PlaceMessage(level_, msg, lines_).refused());

    // A message typed onto the warp's cell, a warp moved onto the message,
    // a message moved onto the warp: each refused, nothing replaced.
    MessageBoxes onWarp{"5", "5", "", "Hi", false};
    EXPECT_EQ(PlaceMessage(level_, onWarp, lines_).text, kOneSpecialTile);
    WarpBoxes move = Target("\\maps\\cave.mvm", "0", "0");
    move.warpX = "6";
    move.warpY = "5";
    // The list line "5, 5" names the warp to edit, and warpX/warpY give its new cell.
    EXPECT_EQ(UpdateWarp(level_, "5, 5", false, move).text, kOneSpecialTile);
    MessageBoxes moveMsg{"5", "5", "John", "Hello", false};
    EXPECT_EQ(UpdateMessage(level_, "6, 5", false, moveMsg).text, kOneSpecialTile);
    WarpBoxes place = Target("\\maps\\cave.mvm");
    EXPECT_EQ(PlaceWarp(level_, "6;5", place, lines_).text, kOneSpecialTile);

    // After the four refusals both tiles and their data are as first placed.
    EXPECT_EQ(level_.SpecialTile.Get(5, 5), kWarpTile);
    EXPECT_EQ(level_.SpecialTile.Get(6, 5), kMessageTile);
    EXPECT_EQ(level_.Messages.Get(6, 5).text, "Hello");
    EXPECT_EQ(level_.Warps.Get(5, 5).targetPos, "1;1");
}

TEST_F(SpecialTiles, UpdateMovesOrKeepsTheWarpAndDeleteRemovesIt) {
    WarpBoxes warp = Target("\\maps\\cave.mvm", "1", "1");
    ASSERT_FALSE(PlaceWarp(level_, "5;5", warp, lines_).refused());

    WarpBoxes none;
    // With no line chosen and the flag true, the update reports that there are no warps.
    EXPECT_EQ(UpdateWarp(level_, "", true, none).text, "You have no warps to update!");
    WarpBoxes outside = Target("\\maps\\..\\..\\x.mvm", "2", "2");
    outside.warpX = "5";
    outside.warpY = "5";
    // The target is checked on update too, even when the warp stays in place.
    EXPECT_EQ(UpdateWarp(level_, "5, 5", false, outside).text, kOutsideMapsFolder);

    WarpBoxes same = Target("\\maps\\cave.mvm", "9", "SL");
    same.warpX = "5";
    same.warpY = "5";
    // Same cell: the warp stays and only its target changes, to "9;SL".
    ASSERT_FALSE(UpdateWarp(level_, "5, 5", false, same).refused());
    EXPECT_EQ(level_.SpecialTile.Get(5, 5), kWarpTile);
    EXPECT_EQ(level_.Warps.Get(5, 5).targetPos, "9;SL");

    WarpBoxes moved = Target("\\maps\\cave.mvm", "", "");
    moved.warpX = "7";
    moved.warpY = "-2";  // below 0 becomes 0
    // Moving clears the old cell and its warp data and redraws the list with only the new cell;
    // warpY "-2" lands on row 0.
    ASSERT_FALSE(UpdateWarp(level_, "5, 5", false, moved).refused());
    EXPECT_EQ(level_.SpecialTile.Get(5, 5), kNoSpecialTile);
    EXPECT_EQ(level_.SpecialTile.Get(7, 0), kWarpTile);
    EXPECT_EQ(RedrawWarpLines(level_), std::vector<std::string>{"7, 0"});
    EXPECT_TRUE(level_.Warps.Get(5, 5).targetMap.empty());

    std::string box = "250";
    // ClampToLevel rewrites the box in place: 250 is above the width 100, so the box becomes
    // "100".
    ClampToLevel(box, level_.width());
    EXPECT_EQ(box, "100");

    // DeleteWarp returns false when the line names no warp and true when it removed one.
    EXPECT_FALSE(DeleteWarp(level_, "1, 1"));
    EXPECT_TRUE(DeleteWarp(level_, "7, 0"));
    EXPECT_TRUE(RedrawWarpLines(level_).empty());
}

TEST_F(SpecialTiles, MessagesTheirRefusalsAndTheOneEnterMessage) {
    const struct {
        const char* source;
        const char* text;
        bool accepted;
    } texts[] = {
        {"John", "Line one\r\nand & #(name)", true},
        {"Jo/hn", "Hi", false},
        {"John", "a|b", false},
        {"John", "say \"hi\"", false},
        {"\"Jo\"", "Hi", false},
    };
    for (const auto& t : texts) {
        MessageBoxes b{"1", "1", t.source, t.text, false};
        // Each case works on a copy of level_, so an accepted message at 1,1 does not block the
        // next case with kOneSpecialTile.
        EditorLevel level = level_;
        EXPECT_EQ(!PlaceMessage(level, b, lines_).refused(), t.accepted) << t.source << " / " << t.text;
        // A refused message leaves no tile behind.
        EXPECT_EQ(level.SpecialTile.Get(1, 1), t.accepted ? kMessageTile : kNoSpecialTile);
    }
    MessageBoxes slash{"1", "1", "Jo/hn", "Hi", false};
    // The slash in the source is refused with kSpecialSymbols.
    EXPECT_EQ(PlaceMessage(level_, slash, lines_).text, kSpecialSymbols);

    // Empty boxes give cell 0, 0; "-2" becomes 0 for a touch message.
    MessageBoxes zero{"", "-2", "", "At the corner", false};
    ASSERT_FALSE(PlaceMessage(level_, zero, lines_).refused());
    EXPECT_EQ(level_.Messages.Get(0, 0).coords, "0;0");
    // A touch message stores activation "1"; the enter message below stores "2".
    EXPECT_EQ(level_.Messages.Get(0, 0).activation, "1");

    MessageBoxes enter{"3", "3", "Guide", "Welcome", false};
    // EntersOption readies the boxes for an enter message and sets x to "-1", so the 3,3 typed
    // before is dropped and the message goes to -1;-1.
    EntersOption(enter);
    EXPECT_EQ(enter.x, "-1");
    ASSERT_FALSE(PlaceMessage(level_, enter, lines_).refused());
    EXPECT_EQ(level_.Messages.Get(-1, -1).coords, "-1;-1");
    EXPECT_EQ(level_.Messages.Get(-1, -1).activation, "2");
    // Placing it sets HasEnterMessage to 1, and its list line "-1, -1" goes at the end of lines_.
    EXPECT_EQ(level_.HasEnterMessage, 1);
    EXPECT_EQ(lines_.back(), "-1, -1");

    MessageBoxes second{"", "", "", "Again", true};
    EntersOption(second);
    // While one enter message exists, a second is refused with kOneEnterMessage.
    EXPECT_EQ(PlaceMessage(level_, second, lines_).text, kOneEnterMessage);
    // Nor may an update turn the touch message into a second one.
    MessageBoxes turn{"", "", "", "At the corner", false};
    EntersOption(turn);
    EXPECT_EQ(UpdateMessage(level_, "0, 0", false, turn).text, kOneEnterMessage);

    // The enter message comes first in the list.
    EXPECT_EQ(RedrawMessageLines(level_), (std::vector<std::string>{"-1, -1", "0, 0"}));

    // The enter message made a touch message frees the place for a new one.
    MessageBoxes chosen;
    // ChooseMessage fills the boxes from the listed message and reports whether it found one;
    // entersLevel comes back set.
    ASSERT_TRUE(ChooseMessage(level_, "-1, -1", chosen));
    EXPECT_TRUE(chosen.entersLevel);
    // TouchOption turns the boxes back to a touch message and resets x to "0"; the test then
    // chooses 8,9.
    TouchOption(chosen);
    EXPECT_EQ(chosen.x, "0");
    chosen.x = "8";
    chosen.y = "9";
    // Updating the enter message into a touch message at 8,9 clears HasEnterMessage and the -1,-1
    // tile, and the text goes with it.
    ASSERT_FALSE(UpdateMessage(level_, "-1, -1", false, chosen).refused());
    EXPECT_EQ(level_.HasEnterMessage, 0);
    EXPECT_EQ(level_.SpecialTile.Get(-1, -1), kNoSpecialTile);
    EXPECT_EQ(level_.Messages.Get(8, 9).coords, "8;9");
    EXPECT_EQ(level_.Messages.Get(8, 9).text, "Welcome");
    // With the place free, second, still readied as an enter message, can now be placed.
    ASSERT_FALSE(PlaceMessage(level_, second, lines_).refused());
    // Deleting the enter message resets HasEnterMessage; a second delete finds nothing and returns
    // false.
    EXPECT_TRUE(DeleteMessage(level_, "-1, -1"));
    EXPECT_EQ(level_.HasEnterMessage, 0);
    EXPECT_FALSE(DeleteMessage(level_, "-1, -1"));
    MessageBoxes none;
    EXPECT_EQ(UpdateMessage(level_, "", true, none).text, "You have no messages to update!");
}

}  // namespace
}  // namespace mv::test
