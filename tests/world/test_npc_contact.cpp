// One NPC: the events it refers to (CheckNPCs) and the Move action's
// scripted changes (MoveNPC).
#include <gtest/gtest.h>

#include "formats/event_records.h"
#include "formats/saved_event_file.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "tests/world/movement_fixture.h"
#include "world/npc_change.h"
#include "world/npc_events.h"

namespace mv::test {
namespace {

class NpcEventsTest : public MovementFixture {
protected:
    // Named events live on cell (−2, −2). The padded " Greet " is never picked, because a
    // reference takes the first event of its trimmed name.
    void SetUp() override {
        MovementFixture::SetUp();
        LevelState& l = Game().Level;
        l.CellEvents.Set(-2, -2, CalledEvent("Greet") + CalledEvent(" Greet ") + CalledEvent("Bye"));
    }
    static void NpcWithEvents(const std::string& references) {
        // The third field is the comma-separated reference list; the cell 4;4 matches where the
        // NPC stands.
        Game().Level.NPCGrid.Set(4, 4, "Guard:\\g.bmp:" + references + ":False:True:4;4:0:1:0:0:0:0:0:0");
    }
    void SaveEvent(const std::string& path, const std::string& name) {
        // substr(1) drops the first character of the called-event text before parsing, and the
        // saved file then holds just that one event.
        EventRecord e = EventRecord::Parse(CalledEvent(name).substr(1));
        WriteFile(path, FormatSavedEventFile(e));
    }
};

TEST_F(NpcEventsTest, NamesComeFirstThenSavedEventFiles) {
    SaveEvent("\\events\\door.mve", "Door");
    // References resolve in list order: a path loads its saved event file, a name gives the first
    // event with that name, and the repeated Greet is added twice.
    NpcWithEvents("Greet, \\events\\door.mve,  Greet ");
    const NpcEvents e = GatherNpcEvents(Game().Level, 4, 4);
    EXPECT_TRUE(e.run);
    EXPECT_EQ(e.notice, "");
    // The first event of a name only, once per reference.
    EXPECT_EQ(e.events, CalledEvent("Greet") + CalledEvent("Door") + CalledEvent("Greet"));
}

TEST_F(NpcEventsTest, NothingRunsWithoutAnNpcOrReferences) {
    // No NPC stands on (4, 4) yet.
    EXPECT_FALSE(GatherNpcEvents(Game().Level, 4, 4).run);
    NpcWithEvents("");
    const NpcEvents e = GatherNpcEvents(Game().Level, 4, 4);
    EXPECT_FALSE(e.run);
    EXPECT_EQ(e.notice, "");
}

TEST_F(NpcEventsTest, AFaultyReferenceStopsAllOfTheNpcsEvents) {
    // An event file that exists but is empty.
    WriteFile("\\events\\empty.mve", "");
    const struct {
        std::string references;
        std::string notice;
    } cases[] = {
        {"Bye, \\events\\gone.mve", "The path: \\events\\gone.mve is missing!"},
        {"Bye,  \\events\\empty.mve", "There was an error calling the event:   \\events\\empty.mve"},
        {"Bye, \\..\\outside.mve", "The path: \\..\\outside.mve is missing!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.references);
        // The good reference Bye comes first, yet nothing runs. The empty-file notice keeps the
        // reference's own leading spaces.
        NpcWithEvents(c.references);
        const NpcEvents e = GatherNpcEvents(Game().Level, 4, 4);
        EXPECT_FALSE(e.run);
        EXPECT_EQ(e.notice, c.notice);
    }
    // A grid record with only two fields has no reference list and yields a notice with an empty
    // reference.
    Game().Level.NPCGrid.Set(4, 4, "Stub:\\g.bmp");
    EXPECT_EQ(GatherNpcEvents(Game().Level, 4, 4).notice, "There was an error calling the event: ");
}

TEST_F(NpcEventsTest, TheNoticeGoesUpUnderItsCaption) {
    NpcWithEvents("\\events\\gone.mve");
    HoldEventScans();
    // With the notice up, no events are held back.
    main_->CheckNPCs(4, 4);
    ASSERT_TRUE(PopupBox::IsOpen());
    EXPECT_EQ(PopupBox::Get().caption(), "NPC Error");
    EXPECT_EQ(HeldBack(), "");
    PopupBox::Get().hide();

    NpcWithEvents("Bye");
    HoldEventScans();
    main_->CheckNPCs(4, 4);
    EXPECT_EQ(HeldBack(), CalledEvent("Bye"));
}

// MoveNPC on a 10 x 10 level with the NPC "Guard" on (2, 2).
class MoveNpcTest : public testing::Test {
protected:
    void SetUp() override {
        l.MapWidth = GameValue::Number(9);
        l.MapHeight = GameValue::Number(9);
        l.NPCGrid.Set(2, 2, "Guard:\\g.bmp:Greet:False:True:2;2:0:1:0:0:0:0:0:1");
    }
    // A change to cell (x, y) with the given sprite row: visible, not wandering, with a new image
    // and the other options off.
    NpcChange To(int x, int y, int sprite) const {
        NpcChange c;
        c.Newx = GameValue::Number(x);
        c.Newy = GameValue::Number(y);
        c.Sprite = GameValue::Number(sprite);
        c.TVisible = GameValue::Number(1);
        c.TWanders = GameValue::Number(0);
        c.ImagePath = GameValue::Text("\\g2.bmp");
        c.FPlayer = c.FWarp = c.EPlayer = c.NPCAnim = GameValue::Number(0);
        c.NPCAnimSprite = GameValue::Text("1");
        return c;
    }
    // The in-game record starts with row, then column, image and sprite row, so moving to (3, 2)
    // turns 2:2 into 2:3.
    const std::string guard = "2:2:\\g.bmp:0:5:1:0:Guard:0:0:0:0:1";
    LevelState l;
};

TEST_F(MoveNpcTest, AFreeCellTakesTheNpc) {
    EXPECT_EQ(MoveNPC(l, guard, To(3, 2, 3)), "2:3:\\g2.bmp:3:5:1:0:Guard:0:0:0:0:1");
    EXPECT_EQ(l.NPCGrid.Get(2, 2), "");
    // The grid record moves to the new cell with the new image, cell text 3;2 and sprite row 3.
    EXPECT_EQ(l.NPCGrid.Get(3, 2), "Guard:\\g2.bmp:Greet:False:True:3;2:3:1:0:0:0:0:0:1");
}

TEST_F(MoveNpcTest, TurningInPlaceWritesTheNewRowIntoBothRecords) {
    EXPECT_EQ(MoveNPC(l, guard, To(2, 2, 2)), "2:2:\\g2.bmp:2:5:1:0:Guard:0:0:0:0:1");
    EXPECT_EQ(l.NPCGrid.Get(2, 2), "Guard:\\g2.bmp:Greet:False:True:2;2:2:1:0:0:0:0:0:1");
}

TEST_F(MoveNpcTest, AHeldCellOrOneOffTheMapKeepsTheNpcButTakesTheOtherChanges) {
    l.NPCGrid.Set(2, 1, "Other:\\o.bmp::False:True:2;1:0:0:0:0:0:0:0:0");
    const struct {
        const char* what;
        int x, y;
    } cases[] = {{"another NPC, even an invisible one", 2, 1},
                 {"above the top row", 2, -1},
                 {"past the last column", 10, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset on each pass, since every earlier pass rewrote the sprite row.
        l.NPCGrid.Set(2, 2, "Guard:\\g.bmp:Greet:False:True:2;2:0:1:0:0:0:0:0:1");
        // Blocked or off the map, the NPC keeps its cell, but the new image and sprite row 1 still
        // apply.
        EXPECT_EQ(MoveNPC(l, guard, To(c.x, c.y, 1)), "2:2:\\g2.bmp:1:5:1:0:Guard:0:0:0:0:1");
        EXPECT_EQ(l.NPCGrid.Get(2, 2), "Guard:\\g2.bmp:Greet:False:True:2;2:1:1:0:0:0:0:0:1");
    }
    EXPECT_EQ(l.NPCGrid.Get(2, 1).substr(0, 5), "Other");
    EXPECT_EQ(l.NPCGrid.Get(10, 2), "");
}

TEST_F(MoveNpcTest, NothingToChange) {
    EXPECT_EQ(MoveNPC(l, "", To(3, 2, 3)), "");
    // An NPC whose own cell holds no record is left as it is.
    const std::string lost = "7:7:\\g.bmp:0:5:1:0:Lost:0:0:0:0:1";
    // With no grid record on (7, 7), the text comes back unchanged and nothing is written to (7,
    // 6).
    EXPECT_EQ(MoveNPC(l, lost, To(7, 6, 1)), lost);
    EXPECT_EQ(l.NPCGrid.Get(7, 6), "");
}

}  // namespace
}  // namespace mv::test
