// The event editor's list when the level editor replaces the level: a new
// map leaves it empty, a loaded map lists the loaded events.
#include <gtest/gtest.h>

#include <QListWidget>

#include "formats/map_file.h"
#include "tests/editor/events/event_creator_fixture.h"

namespace mv::test {
namespace {

using EventListOnLevelChange = EventCreatorFixture;

TEST_F(EventListOnLevelChange, ANewMapEmptiesTheListAndALoadListsTheLoadedEvents) {
    NewMap("20", "20");
    EventCreator& c = OpenEvents();
    CreateGoldEvent(c, "Door", "5");
    c.cmdclose_Click();
    ASSERT_EQ(ListLines(c.lsteventlist), (std::vector<std::string>{"Door - 0, 0"}));

    NewMap("20", "20");
    EXPECT_EQ(LevelEvents(), "");
    EXPECT_TRUE(ListLines(c.lsteventlist).empty());

    MapFile map = SampleMap(20, 20);
    map.events = "\xDC" "Well\xA3" "12;13\xA3\xA3*&Player Gold: += :1^1\xDC" "Gate\xA3-1;-1\xA3\xA3*&Player Gold: += :2^1";
    WriteMap("\\maps\\two.mvm", map);
    dialogs_->AnswerOpen(Full("maps/two.mvm"));
    editor_->mnuMapLoad_Click();
    EXPECT_EQ(ListLines(c.lsteventlist), (std::vector<std::string>{"Well - 12, 13", "Gate - Player Enters"}));
    EXPECT_EQ(c.lsteventlist->currentRow(), -1);
}

}  // namespace
}  // namespace mv::test
