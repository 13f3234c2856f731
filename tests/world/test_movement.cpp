// The player's step: collision, NPCs, message and warp tiles, map edges.
#include <gtest/gtest.h>

#include <QListWidget>

#include "state/game_state.h"
#include "state/popup_box.h"
#include "tests/world/movement_fixture.h"
#include "world/key_codes.h"
#include "world/movement.h"

namespace mv::test {
namespace {

using K = PlayerStep::Kind;

// A 10 x 8 level (last column 9, last row 7): columns 0 to 4 walkable, the
// rest walls; a visible NPC on (2, 1), an invisible one on (2, 3), and a
// cell without map data on (1, 6).
GameState SmallLevel() {
    GameState g;
    LevelState& l = g.Level;
    // The size fields hold the last column and row, so 9 and 7 give the 10 × 8 cells the loop
    // fills.
    l.MapWidth = GameValue::Number(9);
    l.MapHeight = GameValue::Number(7);
    // Passability "1" is walkable and "2" is a wall for the step rules.
    for (int y = 0; y <= 7; ++y)
        for (int x = 0; x <= 9; ++x) l.MapPassability.Set(x, y, x < 5 ? "1" : "2");
    // An empty passability marks the cell without map data.
    l.MapPassability.Set(1, 6, "");
    // The field after the cell "2;1" is the sprite row. The next one, 1 for the guard and 0 for
    // the ghost, decides whether the NPC blocks or can be walked through.
    l.NPCGrid.Set(2, 1, "Guard:\\g.bmp::False:True:2;1:0:1:0:0:0:0:0:0");
    l.NPCGrid.Set(2, 3, "Ghost:\\g.bmp::False:True:2;3:0:0:0:0:0:0:0:0");
    return g;
}

TEST(PlayerStepRules, TargetCellsDecideTheStep) {
    // Each case gives a start cell, key, whether special tiles are off, the left edge's neighbour,
    // the expected kind, the move in 360 units per cell, and whether the NPC's events are due. For
    // example, Left from (3, 2) reaches the free cell (2, 2): Enter with moveX −360.
    const struct {
        const char* what;
        int x, y, key;
        bool tilesOff;
        std::string edgeLeft;
        K kind;
        int moveX, moveY;
        bool npcEvents;
    } cases[] = {
        {"a free cell is entered", 3, 2, kKeyLeft, false, "", K::Enter, -360, 0, false},
        {"a visible NPC blocks and its events are due", 2, 2, kKeyUp, false, "", K::Bump, 0, 0, true},
        {"an invisible NPC is walked through", 2, 2, kKeyDown, false, "", K::Enter, 0, 360, false},
        {"a wall blocks", 4, 2, kKeyRight, false, "", K::Bump, 0, 0, false},
        {"a cell without map data does nothing", 1, 5, kKeyDown, false, "", K::Nothing, 0, 0, false},
        {"special tiles off: through the wall", 4, 2, kKeyRight, true, "", K::WalkFree, 360, 0, false},
        {"special tiles off: through the NPC", 2, 2, kKeyUp, true, "", K::WalkFree, 0, -360, false},
        {"an edge without a neighbour keeps the player", 0, 2, kKeyLeft, false, "", K::EdgeStay, 0, 0, false},
        {"an edge with a neighbour leads there", 0, 2, kKeyLeft, false, "\\maps\\w.mvm", K::EdgeLeave, 0, 0, false},
        {"special tiles off: the edge does nothing", 0, 2, kKeyLeft, true, "\\maps\\w.mvm", K::Nothing, 0, 0, false},
        {"the last row is an edge", 3, 7, kKeyDown, false, "", K::EdgeStay, 0, 0, false},
        {"a key that is no arrow moves nothing", 2, 2, LetterKey('A'), false, "", K::Nothing, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh level for each case, so no setting leaks into the next one.
        GameState g = SmallLevel();
        g.Player.PlayerX = GameValue::Number(c.x);
        g.Player.PlayerY = GameValue::Number(c.y);
        g.Flags.SpecialTilesDisabled = c.tilesOff;
        // Only the left edge ever gets a neighbour; the bottom-edge case has none and stays.
        g.Level.EdgeMapLeft = c.edgeLeft;
        const PlayerStep s = PlanPlayerStep(g, c.key);
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.moveX, c.moveX);
        EXPECT_EQ(s.moveY, c.moveY);
        EXPECT_EQ(s.npcEvents, c.npcEvents);
    }
}

TEST(PlayerStepRules, EdgeArrivalIsOnTheFarSideInsideTheNewMap) {
    // MapSize here counts cells, so a map 25 rows high has its last row at 24.
    const auto size = [](int w, int h) {
        return std::optional<MapSize>(MapSize{GameValue::Number(w), GameValue::Number(h)});
    };
    // The arrival is "x;y": the far edge's row or column, with the other coordinate kept but
    // brought inside the new map, so column 30 becomes 17 in a map 18 columns wide.
    const struct {
        const char* what;
        MapEdge edge;
        int x, y;
        std::optional<MapSize> size;
        std::string arrival;
    } cases[] = {
        {"up into a map 25 rows high", MapEdge::Top, 4, 0, size(30, 25), "4;24"},
        {"down", MapEdge::Bottom, 4, 16, size(30, 25), "4;0"},
        {"left into a map 30 columns wide", MapEdge::Left, 0, 6, size(30, 25), "29;6"},
        {"right", MapEdge::Right, 17, 6, size(30, 25), "0;6"},
        {"down from column 30 into a map 18 columns wide", MapEdge::Bottom, 30, 16, size(18, 10), "17;0"},
        {"right from row 20 into a map 10 rows high", MapEdge::Right, 17, 20, size(18, 10), "0;9"},
        {"a size that is no number", MapEdge::Top, 4, 0, MapSize{GameValue::Text("x"), GameValue::Text("x")},
         "0;0"},
        {"no size read: the kept column stays", MapEdge::Bottom, 30, 16, std::nullopt, "30;0"},
        {"no size read at the top", MapEdge::Top, 4, 0, std::nullopt, "4;0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EdgeArrival(c.edge, c.x, c.y, c.size), c.arrival);
    }
}

class MovementTest : public MovementFixture {};

TEST_F(MovementTest, WallsBlockButTheirEventsStillFire) {
    MapFile map = SampleMap(20, 15);  // columns 0 to 9 walkable
    map.events = TileEvent("Wall", 10, 2) + TileEvent("Floor", 8, 2);
    Play("\\maps\\a.mvm", map);
    Place(9, 2);
    // From here the events a step queues are read through HeldBack.
    HoldEventScans();

    // Stepping into the wall keeps the player on column 9 but still holds back the wall cell's
    // events.
    main_->MoveChar(kKeyRight);
    EXPECT_EQ(X(), 9);
    EXPECT_EQ(HeldBack(), TileEvent("Wall", 10, 2));

    main_->MoveChar(kKeyLeft);
    EXPECT_EQ(X(), 8);
    EXPECT_EQ(Game().Player.SpriteLeft, 8 * 360);
    EXPECT_EQ(HeldBack(), TileEvent("Floor", 8, 2));
}

TEST_F(MovementTest, AVisibleNpcBlocksAndRunsItsEventsAnInvisibleOneIsWalkedThrough) {
    MapFile map = SampleMap(20, 15);
    // The guard's only event is a file that does not exist, so bumping into it shows the notice.
    NPCRecord guard = Npc("Guard", 3, 2);
    guard.events = "\\events\\gone.mve";
    NPCRecord ghost = Npc("Ghost", 1, 3);
    ghost.visible = "0";
    map.npcs = {guard, ghost};
    Play("\\maps\\a.mvm", map);
    Place(2, 2);

    main_->MoveChar(kKeyRight);
    EXPECT_EQ(X(), 2);
    ASSERT_TRUE(PopupBox::IsOpen());
    EXPECT_EQ(PopupBox::Get().text(), "The path: \\events\\gone.mve is missing!");
    EXPECT_EQ(PopupBox::Get().caption(), "NPC Error");
    PopupBox::Get().hide();

    // Down from (1, 2) is the invisible ghost's cell (1, 3), which is entered.
    Place(1, 2);
    main_->MoveChar(kKeyDown);
    EXPECT_EQ(Y(), 3);
    EXPECT_EQ(X(), 1);
}

TEST_F(MovementTest, MapEdgesLeadToTheNeighbouringMapsInsideThem) {
    MapFile a = SampleMap(20, 15);
    // The first field leads off the top edge and the fourth off the right, as used below.
    a.screenWarps = ScreenWarps{"\\maps\\tall.mvm", "", "", "\\maps\\small.mvm"};
    WriteMap("\\maps\\small.mvm", SampleMap(10, 8));
    WriteMap("\\maps\\tall.mvm", SampleMap(12, 25));
    Play("\\maps\\a.mvm", a);

    // Right from row 12 of the last column: column 0, and the row brought
    // into the 8 rows of the map on the right.
    Place(19, 12);
    // small.mvm has 8 rows, last row 7, so row 12 is brought down to 7 on column 0.
    main_->MoveChar(kKeyRight);
    EXPECT_EQ(Game().Level.CurrentMapPath, "\\maps\\small.mvm");
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(Y(), 7);

    Enter("\\maps\\a.mvm");
    Place(3, 0);
    // Up from row 0 arrives on row 24, the last row of the 25-row tall map, with the column kept.
    main_->MoveChar(kKeyUp);
    EXPECT_EQ(Game().Level.CurrentMapPath, "\\maps\\tall.mvm");
    EXPECT_EQ(X(), 3);
    EXPECT_EQ(Y(), 24);

    // No map on the left: the player stays.
    Place(0, 5);
    main_->MoveChar(kKeyLeft);
    EXPECT_EQ(Game().Level.CurrentMapPath, "\\maps\\tall.mvm");
    EXPECT_EQ(X(), 0);
}

TEST_F(MovementTest, AMissingEdgeMapKeepsThePlayerWithANotice) {
    MapFile a = SampleMap(20, 15);
    a.screenWarps = ScreenWarps{"\\maps\\none.mvm", "", "", ""};
    Play("\\maps\\a.mvm", a);
    Place(3, 0);
    // The top edge names a map that was never written, so the player stays on row 0 of a.mvm and a
    // notice opens.
    main_->MoveChar(kKeyUp);
    EXPECT_EQ(Game().Level.CurrentMapPath, "\\maps\\a.mvm");
    EXPECT_EQ(Y(), 0);
    ASSERT_TRUE(PopupBox::IsOpen());
    EXPECT_EQ(PopupBox::Get().caption(), "Map Missing");
}

TEST_F(MovementTest, AWarpTileTakesThePlayerToItsTarget) {
    MapFile a = SampleMap(20, 15);
    a.specialTiles = {SpecialTileRecord::Warp({2, 2}, "\\maps\\b.mvm", "4;5")};
    WriteMap("\\maps\\b.mvm", SampleMap(10, 8));
    Play("\\maps\\a.mvm", a);
    Place(1, 2);

    main_->MoveChar(kKeyRight);
    EXPECT_EQ(Game().Level.CurrentMapPath, "\\maps\\b.mvm");
    EXPECT_EQ(X(), 4);
    EXPECT_EQ(Y(), 5);
    // The warp flag is clear again once MoveChar returns; UpdateLevel redraws nothing while it is
    // set.
    EXPECT_FALSE(Game().Clock.WarpHappened);
}

TEST_F(MovementTest, AMessageTileHoldsTheCellsEventsButResumesNoOldActions) {
    MapFile a = SampleMap(20, 15);
    a.specialTiles = {SpecialTileRecord::Message({2, 2}, "A sign", "1", "Sign")};
    a.events = TileEvent("Under the sign", 2, 2);
    Play("\\maps\\a.mvm", a);
    // The message window stands in as open once the message has started.
    Game().Flags.Block.Open(Blocker::Message);
    // Unfinished actions from an older run are waiting when the sign is stepped on.
    Game().Message.leftoveractions = "*&Player Gold: += :100^1";
    Place(1, 2);

    main_->MoveChar(kKeyRight);
    EXPECT_EQ(X(), 2);
    // The sign starts a run and drops the old leftover actions, while the cell's own events are
    // still held.
    EXPECT_TRUE(Game().Message.eventinuse);
    EXPECT_EQ(Game().Message.leftoveractions, "");
    EXPECT_EQ(HeldBack(), TileEvent("Under the sign", 2, 2));
}

TEST_F(MovementTest, AMessageTileLeavesARunThatWaitsAsItWas) {
    MapFile a = SampleMap(20, 15);
    a.specialTiles = {SpecialTileRecord::Message({2, 2}, "A sign", "1", "Sign")};
    Play("\\maps\\a.mvm", a);
    Game().Flags.Block.Open(Blocker::Message);
    // Here a run is already in use, so its leftover actions must survive the sign.
    Game().Message.eventinuse = true;
    Game().Message.leftoveractions = "*queued^9";
    Place(1, 2);
    main_->MoveChar(kKeyRight);
    EXPECT_EQ(Game().Message.leftoveractions, "*queued^9");
}

TEST_F(MovementTest, WithSpecialTilesOffThePlayerWalksThroughEverything) {
    MapFile a = SampleMap(20, 15);
    a.screenWarps = ScreenWarps{"", "", "", "\\maps\\b.mvm"};
    a.events = TileEvent("Wall", 10, 2);
    a.specialTiles = {SpecialTileRecord::Warp({10, 2}, "\\maps\\b.mvm", "1;1")};
    WriteMap("\\maps\\b.mvm", SampleMap(10, 8));
    Play("\\maps\\a.mvm", a);
    Game().Flags.SpecialTilesDisabled = true;
    HoldEventScans();
    Place(9, 2);

    // The wall on column 10 is entered, and its event and the warp tile on it are skipped.
    main_->MoveChar(kKeyRight);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(HeldBack(), "");
    EXPECT_EQ(Game().Level.CurrentMapPath, "\\maps\\a.mvm");

    Place(19, 2);
    // The right edge's neighbour is ignored too, and the player stays on column 19.
    main_->MoveChar(kKeyRight);
    EXPECT_EQ(Game().Level.CurrentMapPath, "\\maps\\a.mvm");
    EXPECT_EQ(X(), 19);
}

TEST_F(MovementTest, ThePlayerHoldsHisNewCellFromTheMomentHeSteps) {
    // The cell stepped onto plays a scene with waits; the NPC tick and the
    // redraws run during it. A follower two cells beyond the new cell closes
    // in but does not walk onto the player, and the pile under him is the
    // one marked and listed.
    MapFile map = SampleMap(20, 15);
    map.events = "\xDCPace\xA3" "2;2\xA3\xA3*Player;:Wait(500):Wait(500);0^5";
    NPCRecord follower = Npc("Follower", 4, 2);
    follower.followsPlayer = "1";
    map.npcs = {follower};
    Play("\\maps\\a.mvm", map);
    Game().Level.PileGrid.Set(2, 2, "\x83Potion\xD6" "3\xA7" "2");
    Place(1, 2);

    main_->MoveChar(kKeyRight);
    ASSERT_EQ(X(), 2);
    // The follower starts on (4, 2) and stops on (3, 2), because (2, 2) already counts as the
    // player's while the scene there is still waiting.
    EXPECT_EQ(Game().Level.NPCGrid.Get(2, 2), "");
    EXPECT_EQ(Game().Level.NPCGrid.Get(3, 2).substr(0, 8), "Follower");
    // The list shows the pile on the player's new cell: one entry with its count.
    ASSERT_EQ(main_->lstGI->count(), 1);
    EXPECT_EQ(main_->lstGI->item(0)->text(), "Potion(3)");
}

}  // namespace
}  // namespace mv::test
