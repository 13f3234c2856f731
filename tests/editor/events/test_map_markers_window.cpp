// The marks of events and piles the level editor's map keeps as the level
// changes: after every change the editor's handlers make (events, piles,
// NPCs, undo, size, load, new map) they are the marks a scan of the whole
// level finds, and the view shows them.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>

#include "editor/objects/object_tools.h"
#include "formats/map_file.h"
#include "tests/editor/events/event_creator_fixture.h"
#include "tests/editor/map/marked_scan.h"

namespace mv::test {
namespace {

class MapMarkers : public EventCreatorFixture {
protected:
    const EditorLevel& Level() const { return editor_->state.level; }
    // The event under edit gets its trigger tile from the map.
    void PickTrigger(EventCreator& c, int x, int y) {
        c.cmdsetptt_Click();
        ClickMap(x, y);
    }
};

TEST_F(MapMarkers, KeptMarksMatchAScanAfterEveryChange) {
    NewMap("40", "30");
    EXPECT_TRUE(LevelMarksMatchAScan(Level()));

    // Events: added, edited onto another tile, moved, removed and put back.
    EventCreator& c = OpenEvents();
    c.cmdcreate_Click();
    c.txteventname->setText(QStringLiteral("Door"));
    PickTrigger(c, 3, 4);
    AddGold(c, "5");
    c.cmddoneevent_Click();
    ASSERT_TRUE(Level().LevelEvents.Marks(3, 4));
    c.cmdcreate_Click();
    c.txteventname->setText(QStringLiteral("Chest"));
    PickTrigger(c, 5, 6);
    AddGold(c, "7");
    c.cmddoneevent_Click();
    EXPECT_TRUE(LevelMarksMatchAScan(Level()));

    c.lsteventlist->setCurrentRow(0);
    c.cmdedit_Click();
    PickTrigger(c, 7, 8);
    c.cmddoneevent_Click();
    EXPECT_FALSE(Level().LevelEvents.Marks(3, 4));
    EXPECT_TRUE(Level().LevelEvents.Marks(7, 8));
    EXPECT_TRUE(LevelMarksMatchAScan(Level()));

    c.lsteventlist->setCurrentRow(0);
    c.cmdMoveEvent_Click(1);
    EXPECT_TRUE(LevelMarksMatchAScan(Level()));
    c.lsteventlist->setCurrentRow(1);
    c.cmdremove_Click();
    EXPECT_FALSE(Level().LevelEvents.Marks(7, 8));
    EXPECT_TRUE(LevelMarksMatchAScan(Level()));
    c.cmdundoremove_Click();
    EXPECT_TRUE(Level().LevelEvents.Marks(7, 8));
    EXPECT_TRUE(LevelMarksMatchAScan(Level()));
    c.cmdclose_Click();

    // Piles: placed through the Insert menu, then removed.
    ObjectTools& t = editor_->tools;
    editor_->mnuInsertGI_Click();
    ClickMap(9, 2);
    t.txtVar->setText(QStringLiteral("&chest"));
    editor_->cmdGIs_Click(3);
    EXPECT_TRUE(Level().GroundPiles.Marks(9, 2));
    EXPECT_TRUE(LevelMarksMatchAScan(Level()));
    t.lstGIs->setCurrentRow(0);
    editor_->cmdGIs_Click(1);
    EXPECT_FALSE(Level().GroundPiles.Marks(9, 2));
    EXPECT_TRUE(LevelMarksMatchAScan(Level()));
    editor_->cmdGIs_Click(2);

    // An NPC, a painted cell and its undo, and a smaller level.
    editor_->state.level.LevelNPCs = BuildNPCList({Npc("Guard", 5, 6)});
    editor_->UpdateLevel();
    EXPECT_TRUE(LevelMarksMatchAScan(Level()));
    editor_->state.level.SetCell(5, 6, "24|0", "1");
    editor_->exeundo();
    EXPECT_TRUE(LevelMarksMatchAScan(Level()));
    editor_->txtlvlstats[0]->setText(QStringLiteral("20"));
    editor_->txtlvlstats[1]->setText(QStringLiteral("18"));
    editor_->cmdUpdate_Click();
    EXPECT_TRUE(LevelMarksMatchAScan(Level()));

    // A loaded map brings its own marks; a new map has none.
    MapFile map = SampleMap(30, 20);
    map.events = "\xDC" "Well\xA3" "12;13\xA3\xA3*&Player Gold: += :1^1";
    map.piles = {PileRecord{"&bag", {}, "14;15"}};
    WriteMap("\\maps\\marked.mvm", map);
    dialogs_->AnswerMessage(platform::DialogAnswer::No).AnswerOpen(Full("maps/marked.mvm"));
    editor_->mnuMapLoad_Click();
    ASSERT_EQ(Level().LevelEvents, map.events);
    EXPECT_FALSE(Level().LevelEvents.Marks(5, 6));
    EXPECT_TRUE(Level().LevelEvents.Marks(12, 13));
    EXPECT_TRUE(Level().GroundPiles.Marks(14, 15));
    EXPECT_TRUE(LevelMarksMatchAScan(Level()));
    NewMap("20", "20");
    EXPECT_FALSE(Level().LevelEvents.Marks(12, 13));
    EXPECT_FALSE(Level().GroundPiles.Marks(14, 15));
    EXPECT_TRUE(LevelMarksMatchAScan(Level()));
}

}  // namespace
}  // namespace mv::test
