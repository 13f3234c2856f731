// The Move action played by the game window on a small map: the player's
// walking steps through the window's own step (walls, NPCs, warps), the
// NPCs' steps through the scripted NPC change, pictures and the pauses on
// the virtual clock.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/system/clock.h"
#include "state/equipment_sheets.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "state/textures.h"
#include "tests/world/movement_fixture.h"
#include "world/npc_records.h"

namespace mv::test {
namespace {

class MoveActionTest : public MovementFixture {
protected:
    // A 20 x 15 map, columns 0 to 9 walkable: the Guard on (3, 2), the Cat
    // just below him on (3, 3), the Owl in the top left corner (0, 0), and a
    // warp tile on (6, 6) to another map.
    void SetUp() override {
        MovementFixture::SetUp();
        WriteMap("\\maps\\b.mvm", SampleMap(10, 8));
        StartAgain();
    }

    // A new game on the map as its file has it.
    void StartAgain() {
        MapFile map = SampleMap(20, 15);
        NPCRecord guard = Npc("Guard", 3, 2);
        guard.wanders = guard.followsPlayer = guard.warpFollow = guard.evadesPlayer = "1";
        map.npcs = {guard, Npc("Cat", 3, 3), Npc("Owl", 0, 0)};
        map.specialTiles = {SpecialTileRecord::Warp({6, 6}, "\\maps\\b.mvm", "4;5")};
        ResetGame();
        Play("\\maps\\a.mvm", map);
    }

    bool Move(const std::string& data) { return main_->MoveAction(data); }

    // The in-game record of the named NPC, split into its 13 fields.
    static std::vector<std::string> NpcFields(const std::string& name) {
        for (std::string_view r : SplitSkippingEmpty(Game().Level.MapNPCs, ';'))
            if (PieceAt(r, ':', map_npc::kName) == name) return FieldsOf(r, ':', map_npc::kFieldCount);
        return {};
    }
};

TEST_F(MoveActionTest, ThePlayerWalksWithTheWindowsStepStoppedByWallsAndNpcsAndPausesAfterEach) {
    Place(8, 5);
    Game().Player.PlayerFacing = 0;
    const auto start = platform::Now();
    EXPECT_TRUE(Move("Player;:Disable Player Controls :Move Right:Move Right:Move Up;200"));
    EXPECT_EQ(X(), 9);  // the second step meets the wall of column 10
    EXPECT_EQ(Y(), 4);
    EXPECT_EQ(Game().Player.PlayerFacing, 0);  // walking steps do not turn the player
    EXPECT_TRUE(Game().Flags.ControlsDisabled);
    EXPECT_EQ(platform::Now() - start, 4 * 200);

    // The Guard, visible, blocks the step onto his cell.
    Place(2, 2);
    EXPECT_TRUE(Move("Player;:Move Right;0"));
    EXPECT_EQ(X(), 2);
    EXPECT_FALSE(PopupBox::IsOpen());

    // With the special tiles off the player walks through him.
    EXPECT_TRUE(Move("Player;:Disable Special Tiles:Move Right:Enable Special Tiles;0"));
    EXPECT_EQ(X(), 3);
    EXPECT_FALSE(Game().Flags.SpecialTilesDisabled);
}

TEST_F(MoveActionTest, AWarpTakenByAWalkingStepEndsTheWholeRun) {
    Place(5, 6);
    EXPECT_FALSE(Move("Player;:Move Right:Disable Player Controls :Move Down;300"));
    EXPECT_EQ(Game().Level.CurrentMapPath, "\\maps\\b.mvm");
    EXPECT_EQ(X(), 4);
    EXPECT_EQ(Y(), 5);
    EXPECT_FALSE(Game().Flags.ControlsDisabled);  // the steps after the warp are dropped

    // The next Move action starts afresh on the new map.
    EXPECT_TRUE(Move("Player;:Move Left;0"));
    EXPECT_EQ(X(), 3);
}

TEST_F(MoveActionTest, PausesAndWaitsRunOnTheVirtualClock) {
    const struct {
        const char* data;
        std::int64_t ms;
    } cases[] = {
        {"Player;:Wait(500);200", 700},
        {"Player;:Look Up:Look Down;soon", 0},
        {"Player;;200", 0},
        {"Player;:Wait(-40):Wait(x);10", 20},
        {"Guard;:Wait(50):Look Left;100", 250},
        {"Nobody;:Wait(50):Look Left;100", 0},
        {"player;:Wait(50):Look Left;100", 0},  // not the player: no NPC of that name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const auto start = platform::Now();
        EXPECT_TRUE(Move(c.data));
        EXPECT_EQ(platform::Now() - start, c.ms);
    }
}

TEST_F(MoveActionTest, ChangeImageLoadsThePlayersPictureOnceAndKeepsGoingWithoutIt) {
    WritePicture("\\images\\npcs\\hero.bmp", 96, 128);
    PlayerState& p = Game().Player;
    Textures& t = GameTextures();

    // The argument is stored as written; the file is read with its blanks trimmed.
    EXPECT_TRUE(Move("Player;:Change Image( \\images\\npcs\\hero.bmp);0"));
    EXPECT_TRUE(p.PlayerUsesImage);
    EXPECT_EQ(p.PlayerImage, GameValue::Text(" \\images\\npcs\\hero.bmp"));
    EXPECT_EQ(t.picPNPC.width(), 96);

    // The same picture again is not read again; Default turns the
    // equipment drawing back on and keeps the path.
    t.picPNPC = QImage();
    EXPECT_TRUE(Move("Player;:Change Image(Default):Change Image( \\images\\npcs\\hero.bmp);0"));
    EXPECT_TRUE(p.PlayerUsesImage);
    EXPECT_TRUE(t.picPNPC.isNull());
    EXPECT_TRUE(Move("Player;:Change Image(Default);0"));
    EXPECT_FALSE(p.PlayerUsesImage);
    EXPECT_EQ(p.PlayerImage, GameValue::Text(" \\images\\npcs\\hero.bmp"));

    // A picture that cannot be read: the old path and picture stay (a save
    // keeps a path it can load), the scene goes on and no notice stops it.
    t.picPNPC = QImage(24, 48, QImage::Format_RGB32);
    EXPECT_TRUE(Move("Player;:Change Image(\\images\\npcs\\gone.bmp):Look Left;0"));
    EXPECT_EQ(p.PlayerImage, GameValue::Text(" \\images\\npcs\\hero.bmp"));
    EXPECT_EQ(t.picPNPC.width(), 24);
    EXPECT_EQ(p.PlayerFacing, 2);
    EXPECT_FALSE(PopupBox::IsOpen());
}

TEST_F(MoveActionTest, EachNpcStepChangesItsRecordAndTheGrid) {
    using namespace map_npc;
    WritePicture("\\images\\npcs\\cat.bmp");
    const struct {
        const char* npc;
        const char* step;
        std::map<std::size_t, std::string> changed;  // fields that differ afterwards
    } cases[] = {
        {"Guard", "Move Up", {{kRow, "1"}, {kSpriteRow, "1"}}},
        {"Guard", "Move Left", {{kColumn, "2"}, {kSpriteRow, "2"}}},
        {"Guard", "Move Right", {{kColumn, "4"}, {kSpriteRow, "3"}}},
        {"Guard", "Move Down", {{kSpriteRow, "0"}}},  // the Cat's cell: the Guard stays
        {"Owl", "Move Up", {{kSpriteRow, "1"}}},      // off the grid: refused
        {"Owl", "Move Left", {{kSpriteRow, "2"}}},
        {"Guard", "Look Right", {{kSpriteRow, "3"}}},
        {"Guard", "Hide", {{kVisible, "0"}}},
        {"Guard", "Start Animation", {{kAnimated, "1"}}},
        {"Guard", "Change Animation Column(2)", {{kAnimationColumn, "2"}}},
        {"Guard", "Change Sprite(5)", {{kSpriteRow, "5"}}},
        {"Guard", "Change Image(\\images\\npcs\\cat.bmp)", {{kPicture, "\\images\\npcs\\cat.bmp"}}},
        {"Guard", "Start Wandering", {{kFollowsPlayer, "0"}, {kWarpFollow, "0"}, {kEvadesPlayer, "0"}}},
        {"Guard", "Stop Wandering", {{kWanders, "0"}}},
        {"Guard", "Start Following Player", {{kWanders, "0"}, {kEvadesPlayer, "0"}}},
        {"Guard", "Stop Following Player", {{kFollowsPlayer, "0"}, {kWarpFollow, "0"}}},
        {"Guard", "Start Warp Follow", {{kWanders, "0"}, {kEvadesPlayer, "0"}}},
        {"Guard", "Stop Warp Follow", {{kWarpFollow, "0"}}},
        {"Guard", "Start Evading Player", {{kWanders, "0"}, {kFollowsPlayer, "0"}, {kWarpFollow, "0"}}},
        {"Guard", "Stop Evading Player", {{kEvadesPlayer, "0"}}},
        {"Guard", "Dance", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.npc) + " " + c.step);
        StartAgain();
        std::vector<std::string> expected = NpcFields(c.npc);
        for (const auto& [field, value] : c.changed) expected[field] = value;

        EXPECT_TRUE(Move(std::string(c.npc) + ";:" + c.step + ";0"));
        EXPECT_EQ(NpcFields(c.npc), expected);
        // The NPC stands in the grid where its record says, and nowhere else.
        const int x = std::stoi(expected[kColumn]);
        const int y = std::stoi(expected[kRow]);
        EXPECT_EQ(NPCRecord::Parse(Game().Level.NPCGrid.Get(x, y)).name, c.npc);
        EXPECT_EQ(NPCRecord::Parse(Game().Level.NPCGrid.Get(x, y)).spriteRow, expected[kSpriteRow]);
        if (std::string(c.step) == "Move Up" && std::string(c.npc) == "Guard") {
            EXPECT_EQ(Game().Level.NPCGrid.Get(3, 2), "");
        }
        EXPECT_EQ(NpcFields("Cat")[kRow], "3");
    }
}

TEST_F(MoveActionTest, ChangeImageShowsAnNpcsNewPictureAtOnceAndKeepsTheOldOneWhenItIsMissing) {
    using namespace map_npc;
    WritePicture("\\images\\npcs\\cat.bmp", 96, 128);
    const std::size_t guardSlot = std::stoul(NpcFields("Guard")[kSlot]);
    const std::size_t catSlot = std::stoul(NpcFields("Cat")[kSlot]);
    Textures& t = GameTextures();
    ASSERT_EQ(t.picNPCs.at(guardSlot).width(), 144);

    // The path is read with its blanks trimmed; only the Guard's own slot changes.
    EXPECT_TRUE(Move("Guard;:Change Image( \\images\\npcs\\cat.bmp);0"));
    EXPECT_EQ(NpcFields("Guard")[kPicture], " \\images\\npcs\\cat.bmp");
    EXPECT_EQ(t.picNPCs.at(guardSlot).width(), 96);
    EXPECT_EQ(t.picNPCs.at(catSlot).width(), 144);
    EXPECT_FALSE(PopupBox::IsOpen());

    // A missing picture: the usual notice, the path and picture stay, the
    // steps after it still play.
    EXPECT_TRUE(Move("Guard;:Change Image(\\images\\npcs\\gone.bmp):Look Left;0"));
    ASSERT_TRUE(PopupBox::IsOpen());
    EXPECT_EQ(PopupBox::Get().text(), MissingPictureNotice("\\images\\npcs\\gone.bmp"));
    EXPECT_EQ(PopupBox::Get().caption(), "NPC Error");
    EXPECT_EQ(NpcFields("Guard")[kPicture], " \\images\\npcs\\cat.bmp");
    EXPECT_EQ(NpcFields("Guard")[kSpriteRow], "2");
    EXPECT_EQ(t.picNPCs.at(guardSlot).width(), 96);
}

}  // namespace
}  // namespace mv::test
