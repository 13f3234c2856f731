// The NPC tick: wandering with scripted draws, following, evading, refused
// steps and the blocked-axis flags.
#include <gtest/gtest.h>

#include "formats/separated_fields.h"
#include "platform/system/random.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "tests/world/movement_fixture.h"
#include "world/npc_movement.h"
#include "world/npc_records.h"

namespace mv::test {
namespace {

// An in-game NPC record on (x, y) with the flags given as "1"/"0" texts.
std::string NpcAt(const std::string& name, int x, int y, const std::string& visible, const std::string& wanders,
                  const std::string& follows = "0", const std::string& evades = "0", const std::string& row = "0") {
    return std::to_string(y) + ":" + std::to_string(x) + ":\\p.bmp:" + row + ":0:" + visible + ":" + wanders + ":" +
           name + ":" + follows + ":0:" + evades + ":0:1";
}

// The NPC's editor record for the grid, matching NpcAt.
std::string GridRecordAt(const std::string& name, int x, int y) {
    return name + ":\\p.bmp:\\events\\e.mve:False:True:" + std::to_string(x) + ";" + std::to_string(y) +
           ":0:1:0:0:0:0:0:1";
}

class NpcTickRules : public testing::Test {
protected:
    void SetUp() override {
        platform::ClearRandomScript();
        l.MapWidth = GameValue::Number(9);
        l.MapHeight = GameValue::Number(9);
        for (int y = 0; y <= 9; ++y)
            for (int x = 0; x <= 9; ++x) l.MapPassability.Set(x, y, "1");
        PlacePlayer(8, 6);
    }
    void TearDown() override { platform::ClearRandomScript(); }

    void PlacePlayer(int x, int y) {
        p.PlayerX = GameValue::Number(x);
        p.PlayerY = GameValue::Number(y);
    }
    void Add(const std::string& name, int x, int y, const std::string& visible, const std::string& wanders,
             const std::string& follows = "0", const std::string& evades = "0") {
        l.MapNPCs += ";" + NpcAt(name, x, y, visible, wanders, follows, evades);
        l.NPCGrid.Set(x, y, GridRecordAt(name, x, y));
    }
    // The cell of the named NPC in MapNPCs.
    std::string CellOf(const std::string& name) const {
        for (std::string_view r : SplitSkippingEmpty(l.MapNPCs, ';')) {
            const auto f = FieldsOf(r, ':', map_npc::kFieldCount);
            if (f[map_npc::kName] == name) return f[map_npc::kColumn] + "," + f[map_npc::kRow];
        }
        return "gone";
    }

    LevelState l;
    PlayerState p;
    NpcSteering s;
};

TEST_F(NpcTickRules, AWandererStepsByItsTwoDraws) {
    const struct {
        std::vector<double> draws;
        std::string cell;
    } cases[] = {
        {{0.6}, "5,5"},        // more than one half: it keeps its place
        {{0.5, 0.25}, "5,4"},  // up
        {{0.1, 0.5}, "5,6"},   // down
        {{0.1, 0.75}, "4,5"},  // left
        {{0.1, 0.76}, "6,5"},  // right
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        l.MapNPCs.clear();
        l.NPCGrid.ClearAll();
        Add("Wanderer", 5, 5, "1", "1");
        platform::ScriptRandom(c.draws);
        MoveMapNPCs(l, p, s);
        EXPECT_EQ(CellOf("Wanderer"), c.cell);
        EXPECT_EQ(platform::ScriptedDrawsLeft(), 0u);
    }
}

TEST_F(NpcTickRules, AStepTurnsTheNpcInBothRecordsAndMovesItsGridRecord) {
    Add("Wanderer", 5, 5, "1", "1");
    platform::ScriptRandom({0.1, 0.1});  // up
    MoveMapNPCs(l, p, s);
    EXPECT_EQ(l.MapNPCs, ";4:5:\\p.bmp:1:0:1:1:Wanderer:0:0:0:0:1");
    EXPECT_EQ(l.NPCGrid.Get(5, 5), "");
    EXPECT_EQ(l.NPCGrid.Get(5, 4), "Wanderer:\\p.bmp:\\events\\e.mve:False:True:5;4:1:1:1:0:0:0:0:1");
}

TEST_F(NpcTickRules, FollowersCloseTheLargerDistanceEvadersStepAwayOnTheNearerAxis) {
    // Player on (8, 6), both NPCs on (5, 5) in turn: dx 3 > dy 1.
    Add("Follower", 5, 5, "1", "0", "1");
    MoveMapNPCs(l, p, s);
    EXPECT_EQ(CellOf("Follower"), "6,5");

    l.MapNPCs.clear();
    l.NPCGrid.ClearAll();
    Add("Evader", 5, 5, "1", "0", "0", "1");
    MoveMapNPCs(l, p, s);
    EXPECT_EQ(CellOf("Evader"), "5,4");
    EXPECT_EQ(platform::UnscriptedDraws(), 0u);
}

TEST_F(NpcTickRules, OnlyVisibleMoversMoveAndWanderingComesFirst) {
    Add("Hidden", 1, 1, "0", "1", "1", "1");
    Add("Still", 2, 2, "1", "0");
    Add("Both", 3, 3, "1", "1", "1");
    platform::ScriptRandom({0.1, 0.4});  // "Both" wanders: down
    MoveMapNPCs(l, p, s);
    EXPECT_EQ(CellOf("Hidden"), "1,1");
    EXPECT_EQ(CellOf("Still"), "2,2");
    EXPECT_EQ(CellOf("Both"), "3,4");
}

TEST_F(NpcTickRules, ARefusedStepSteersTheNextFollowerToTheOtherAxis) {
    // A wanderer in the last column draws "Right" and is refused.
    Add("Wanderer", 9, 2, "1", "1");
    // A follower that would close its larger distance horizontally.
    Add("Follower", 2, 5, "1", "0", "1");
    platform::ScriptRandom({0.1, 0.9});
    const auto met = MoveMapNPCs(l, p, s);
    EXPECT_TRUE(met.empty());
    EXPECT_EQ(CellOf("Wanderer"), "9,2");
    EXPECT_EQ(CellOf("Follower"), "2,6");  // stepped down instead, towards the player's row
    EXPECT_FALSE(s.HorizontalBlocked);     // cleared by the follower's choice
}

TEST_F(NpcTickRules, WallsAndOtherNpcsRefuseTheFirstToComeTakesTheCell) {
    l.MapPassability.Set(4, 1, "2");
    Add("IntoWall", 4, 2, "1", "1");
    Add("First", 6, 1, "1", "1");
    Add("Second", 6, 3, "1", "1");
    platform::ScriptRandom({0.1, 0.1, 0.1, 0.4, 0.1, 0.1});  // up, down, up
    MoveMapNPCs(l, p, s);
    EXPECT_EQ(CellOf("IntoWall"), "4,2");
    EXPECT_TRUE(s.VerticalBlocked);
    EXPECT_EQ(CellOf("First"), "6,2");
    EXPECT_EQ(CellOf("Second"), "6,3");
    // A refused NPC keeps its sprite row.
    EXPECT_NE(l.MapNPCs.find(";3:6:\\p.bmp:0:"), std::string::npos);
}

TEST_F(NpcTickRules, AFollowerNextToThePlayerStaysAndItsEventsAreDue) {
    Add("Follower", 7, 6, "1", "0", "1");
    const auto met = MoveMapNPCs(l, p, s);
    ASSERT_EQ(met.size(), 1u);
    EXPECT_EQ(met[0], (CellPosition{7, 6}));
    EXPECT_EQ(CellOf("Follower"), "7,6");
    EXPECT_TRUE(s.HorizontalBlocked);

    // The refused axis sends it along the other one on the next tick; in
    // the player's own row a coin chooses the way.
    platform::ScriptRandom({0.3});
    EXPECT_TRUE(MoveMapNPCs(l, p, s).empty());
    EXPECT_EQ(CellOf("Follower"), "7,7");
    EXPECT_FALSE(s.HorizontalBlocked);
}

// An NPC that meets the player runs its events in its turn, on the whole
// list as it stands then; the NPCs after it step where those events left
// the player and the NPCs.
TEST_F(NpcTickRules, AMeetingIsHandledInItsTurnAndTheNpcsAfterItSeeWhatItChanged) {
    PlacePlayer(2, 2);
    Add("Fa", 3, 2, "1", "1");
    Add("Fb", 2, 3, "1", "1");
    Add("Fc", 7, 7, "1", "0", "1");
    platform::ScriptRandom({0.1, 0.7, 0.1, 0.1});  // Fa left, onto the player; Fb up
    std::vector<std::string> listsSeen;
    const auto met = MoveMapNPCs(l, p, s, [&](CellPosition npc) {
        EXPECT_EQ(npc, (CellPosition{3, 2}));
        listsSeen.push_back(l.MapNPCs);
        // The events push the player away and stop the follower.
        PlacePlayer(1, 2);
        l.MapNPCs = ";2:3:\\p.bmp:0:0:1:1:Fa:0:0:0:0:1;3:2:\\p.bmp:0:0:1:1:Fb:0:0:0:0:1"
                    ";7:7:\\p.bmp:0:0:1:0:Fc:0:0:0:0:1";
        return true;
    });
    ASSERT_EQ(listsSeen.size(), 1u);
    // Every NPC is in the list the events see, the later ones not moved yet.
    EXPECT_EQ(listsSeen[0], ";2:3:\\p.bmp:0:0:1:1:Fa:0:0:0:0:1;3:2:\\p.bmp:0:0:1:1:Fb:0:0:0:0:1"
                            ";7:7:\\p.bmp:0:0:1:0:Fc:1:0:0:0:1");
    EXPECT_EQ(met, (std::vector<CellPosition>{{3, 2}}));
    // Fb steps onto the cell the player has left; Fc no longer follows.
    EXPECT_EQ(CellOf("Fb"), "2,2");
    EXPECT_EQ(CellOf("Fc"), "7,7");
    EXPECT_EQ(l.MapNPCs.find(":Fc:1:"), std::string::npos);
    EXPECT_EQ(platform::ScriptedDrawsLeft(), 0u);

    // Events that end the tick (another map, another game) leave the list
    // as they made it.
    l.MapNPCs.clear();
    l.NPCGrid.ClearAll();
    Add("Fb", 2, 3, "1", "1");
    Add("Fx", 9, 9, "1", "1");
    PlacePlayer(2, 2);
    platform::ScriptRandom({0.1, 0.1});  // Fb up, onto the player; Fx draws nothing
    EXPECT_EQ(MoveMapNPCs(l, p, s, [&](CellPosition) {
                  l.MapNPCs = ";1:1:\\q.bmp:0:0:1:0:Other:0:0:0:0:1";
                  return false;
              }).size(),
              1u);
    EXPECT_EQ(l.MapNPCs, ";1:1:\\q.bmp:0:0:1:0:Other:0:0:0:0:1");
    EXPECT_EQ(platform::UnscriptedDraws(), 0u);
}

TEST_F(NpcTickRules, RecordsAreCarriedWithThirteenFields) {
    l.MapNPCs = ";1:1:\\p.bmp:0:0:0:0:Long:0:0:0:0:1:extra:more;;";
    MoveMapNPCs(l, p, s);
    EXPECT_EQ(l.MapNPCs, ";1:1:\\p.bmp:0:0:0:0:Long:0:0:0:0:1");
}

TEST_F(NpcTickRules, OnlyTheFourDirectionsAreSteps) {
    const std::string npc = NpcAt("N", 2, 2, "1", "1");
    l.NPCGrid.Set(2, 2, GridRecordAt("N", 2, 2));
    EXPECT_EQ(MoveNPCDir(l, p, s, npc, "up"), NpcStep::NoStep);
    EXPECT_EQ(l.NextMapNPCs, "");
    EXPECT_EQ(MoveNPCDir(l, p, s, npc, "Left"), NpcStep::Moved);
    // Without its own record in the grid the NPC is carried over where it is.
    EXPECT_EQ(MoveNPCDir(l, p, s, NpcAt("Lost", 5, 5, "1", "1"), "Left"), NpcStep::Refused);
    EXPECT_EQ(l.NPCGrid.Get(4, 5), "");
}

// The tick of the game window.
class NpcTimerTest : public MovementFixture {};

TEST_F(NpcTimerTest, TheTickMovesOnlyWhileTheMapIsFree) {
    MapFile map = SampleMap(20, 15);
    NPCRecord wanderer = Npc("Wanderer", 3, 3);
    wanderer.wanders = "1";
    map.npcs = {wanderer};
    Play("\\maps\\a.mvm", map);
    const std::string before = Game().Level.MapNPCs;

    for (auto block : {+[] { Game().Flags.Block.Open(Blocker::Message); }, +[] { Game().Flags.InCombat = true; },
                       +[] { Game().Message.eventinuse = true; }}) {
        block();
        platform::ScriptRandom({0.1, 0.1});
        main_->NPCWander_Timer();
        EXPECT_EQ(Game().Level.MapNPCs, before);
        Game().Flags.Block.Close(Blocker::Message);
        Game().Flags.InCombat = Game().Message.eventinuse = false;
    }
    platform::ScriptRandom({0.1, 0.1});
    main_->NPCWander_Timer();
    EXPECT_NE(Game().Level.MapNPCs, before);
    EXPECT_EQ(Game().Level.NPCGrid.Get(3, 2).substr(0, 8), "Wanderer");
}

TEST_F(NpcTimerTest, ANpcThatMeetsThePlayerRunsItsEventsAfterTheTick) {
    MapFile map = SampleMap(20, 15);
    NPCRecord follower = Npc("Follower", 3, 2);
    follower.followsPlayer = "1";
    follower.events = "\\events\\gone.mve";
    map.npcs = {follower};
    Play("\\maps\\a.mvm", map);
    Place(2, 2);
    main_->NPCWander_Timer();
    ASSERT_TRUE(PopupBox::IsOpen());
    EXPECT_EQ(PopupBox::Get().caption(), "NPC Error");
    EXPECT_EQ(Game().Level.NPCGrid.Get(3, 2).substr(0, 8), "Follower");
    EXPECT_TRUE(main_->npcSteering.HorizontalBlocked);
}

TEST_F(NpcTimerTest, WhatTheEventsOfANpcThatMetThePlayerChangeInTheNpcsStays) {
    // The follower's event turns it round. Run inside the tick, before the
    // tick's new NPC list is in place, the turn would be written over.
    MapFile map = SampleMap(20, 15);
    map.events = "\xDCGreet\xA3-2;-2\xA3\xA3*Follower;:Change Sprite(3);0^5";
    NPCRecord follower = Npc("Follower", 3, 2);
    follower.followsPlayer = "1";
    follower.events = "Greet";
    map.npcs = {follower};
    Play("\\maps\\a.mvm", map);
    Place(2, 2);
    main_->NPCWander_Timer();
    ASSERT_FALSE(PopupBox::IsOpen());
    const std::vector<std::string_view> record = SplitSkippingEmpty(Game().Level.MapNPCs, ';');
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(PieceAt(record[0], ':', 7), "Follower");
    EXPECT_EQ(PieceAt(record[0], ':', 3), "3");
}

// An NPC meets the player only where he stands when its turn comes: the
// events of one earlier in the list may have moved him away.
TEST_F(NpcTimerTest, ALaterNpcMeetsThePlayerOnlyWhereTheEventsOfAnEarlierOneLeftHim) {
    MapFile map = SampleMap(20, 15);
    map.events = "\xDCPush\xA3-2;-2\xA3\xA3*Player;:Move Left;0^5"
                 "\xDCPay\xA3-2;-2\xA3\xA3*&Player Gold: += :1000^1";
    NPCRecord fa = Npc("Fa", 3, 2);
    fa.wanders = "1";
    fa.events = "Push";
    NPCRecord fb = Npc("Fb", 2, 3);
    fb.wanders = "1";
    fb.events = "Pay";
    map.npcs = {fa, fb};
    Play("\\maps\\a.mvm", map);
    Place(2, 2);
    Game().Player.PlayerGold = GameValue::Number(0);
    platform::ScriptRandom({0.1, 0.7, 0.1, 0.1});  // Fa left, onto the player; Fb up
    main_->NPCWander_Timer();
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(Y(), 2);
    EXPECT_EQ(Game().Player.PlayerGold.asNumber(), 0) << "Fb's event ran for a player two cells away";
    EXPECT_EQ(Game().Level.NPCGrid.Get(2, 2).substr(0, 3), "Fb:");
    EXPECT_EQ(Game().Level.NPCGrid.Get(3, 2).substr(0, 3), "Fa:");
    EXPECT_EQ(platform::ScriptedDrawsLeft(), 0u);
}

}  // namespace
}  // namespace mv::test
