// What a window does not show takes no key on a real desktop, where the
// window manager activates the windows and Tab comes through the X server:
// the creators window's list state, the event editor under its creator and
// the battle's items under its weapons. Each Tab and Backtab stops only at
// what the window shows, and the arrows check no option out of sight.
#include <string>
#include <vector>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "creators/misc_creators.h"
#include "editor/events/event_creator.h"
#include "editor/map/level_maker.h"
#include "platform/system/clock.h"
#include "platform/ui/in_sight.h"
#include "state/game_state.h"
#include "tests/desktop/desktop_fixture.h"
#include "tests/support/tab_walk.h"

namespace mv::test {
namespace {

using KeysInSightTest = DesktopFixture;

// Presses Tab (or Backtab) through the X server `presses` times from the
// focus `start` has, and names each stop the window does not show.
std::vector<std::string> StopsOutOfSightOnDesktop(QWidget* start, int presses) {
    std::vector<std::string> faults;
    for (const char* key : {"Tab", "shift+Tab"}) {
        start->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < presses; ++i) {
            QWidget* before = QApplication::focusWidget();
            if (!PressKeys(key)) return {"the key was not sent"};
            WaitFor([&] { return QApplication::focusWidget() != before; }, 500);
            QWidget* stop = QApplication::focusWidget();
            if (stop != nullptr && !Shows(stop))
                faults.push_back(std::string(key) + " stops out of sight at " +
                                 stop->metaObject()->className());
        }
    }
    return faults;
}

TEST_F(KeysInSightTest, TheCreatorsListStateAndTheEventCreatorKeepTheKeysInSight) {
    LevelMaker& editor = OpenLevelEditorWithCreators();
    MiscCreators& creators = MiscCreators::Get();
    editor.mnuToolsItemCreator_Click();
    ASSERT_TRUE(SettlesActive(&creators));
    EXPECT_EQ(StopsOutOfSightOnDesktop(creators.cmdCItems[3], 9), std::vector<std::string>{}) << "the item page";
    creators.cmdCItems_Click(3);

    EventCreator& events = EventCreator::Get();
    editor.mnuevents_Click();
    events.cmdcreate_Click();
    ASSERT_TRUE(SettlesActive(&events));
    EXPECT_EQ(StopsOutOfSightOnDesktop(events.txteventname, 12), std::vector<std::string>{}) << "the event creator";
    events.cmdcancelevent_Click();
    events.cmdclose_Click();
    editor.setting = false;
    editor.hide();
}

// Types the text with real keys into whatever has the focus.
bool Type(const std::string& text) { return Xdo("type --delay 20 \"" + text + "\""); }

// Words typed right after a click that opens something go into the box it
// opened: the item page's Create, and the event editor's Get Input action
// over the event's name. Nothing is pressed on the way (a dialog would fail
// the test), and the name keeps what was typed into it.
TEST_F(KeysInSightTest, WordsTypedAfterAClickGoIntoTheBoxItOpened) {
    LevelMaker& editor = OpenLevelEditorWithCreators();
    MiscCreators& creators = MiscCreators::Get();
    editor.mnuToolsItemCreator_Click();
    ASSERT_TRUE(SettlesActive(&creators));
    ASSERT_TRUE(Click(creators.cmdCItems[0]));  // Create
    ASSERT_TRUE(WaitFor([&] { return creators.Animating(); }));
    for (int ms = 0; ms < 200 && creators.Animating(); ++ms) platform::AdvanceVirtualClock(1);
    ASSERT_TRUE(SettlesActive(&creators));
    ASSERT_TRUE(Type("Ember Salve"));
    EXPECT_TRUE(WaitFor([&] { return creators.txtICInput[0]->text() == QStringLiteral("Ember Salve"); }, 10000))
        << creators.txtICInput[0]->text().toStdString();
    creators.cmdCItems_Click(10);  // Cancel
    for (int ms = 0; ms < 200 && creators.Animating(); ++ms) platform::AdvanceVirtualClock(1);
    creators.cmdCItems_Click(3);

    EventCreator& events = EventCreator::Get();
    editor.mnuevents_Click();
    ASSERT_TRUE(SettlesActive(&events));
    ASSERT_TRUE(Click(events.cmdcreate));
    ASSERT_TRUE(WaitFor([&] { return events.txteventname->hasFocus(); }));
    ASSERT_TRUE(Type("Gate"));
    ASSERT_TRUE(WaitFor([&] { return events.txteventname->text() == QStringLiteral("Gate"); }, 10000));
    ASSERT_TRUE(Click(events.cmdaddevent));
    ASSERT_TRUE(WaitFor([&] { return events.actionsframe->isVisible(); }));
    ASSERT_TRUE(Click(events.cmdactions[7]));  // Get Input
    ASSERT_TRUE(WaitFor([&] { return events.GUIFrame->isVisible(); }));
    ASSERT_TRUE(WindowManagerRoundTrip());
    ASSERT_TRUE(Type("Where to"));
    EXPECT_TRUE(WaitFor([&] { return events.txtAMessage->text() == QStringLiteral("Where to"); }, 10000))
        << events.txtAMessage->text().toStdString();
    EXPECT_EQ(events.txteventname->text(), QStringLiteral("Gate"));
    events.cmdcancelevent_Click();
    events.cmdclose_Click();
    editor.setting = false;
    editor.hide();
}

// In the event editor under its action chooser, which covers "Player Touchs
// Tile": a click on "Player Enters" and Up with real keys leave the covered
// trigger unchecked.
TEST_F(KeysInSightTest, TheArrowsCheckNoTriggerUnderTheActionChooser) {
    LevelMaker& editor = OpenLevelEditorWithCreators();
    EventCreator& events = EventCreator::Get();
    editor.mnuevents_Click();
    ASSERT_TRUE(test::Activate(&events));
    events.cmdcreate_Click();
    events.cmdaddevent_Click();
    ASSERT_TRUE(WaitFor([&] { return events.actionsframe->isVisible(); }));
    QRadioButton* enters = events.eventactops[1];
    const QPoint mark = enters->mapToGlobal(platform::SightPoint(enters));
    ASSERT_TRUE(Xdo("mousemove " + std::to_string(mark.x()) + " " + std::to_string(mark.y()) + " click 1"));
    ASSERT_TRUE(WaitFor([&] { return enters->isChecked() && enters->hasFocus(); }));
    ASSERT_TRUE(PressKeys("Up"));
    ASSERT_TRUE(WindowManagerRoundTrip());
    EXPECT_FALSE(events.eventactops[0]->isChecked()) << "Up checked the trigger under the chooser";
    EXPECT_TRUE(enters->isChecked());
    events.cmdcancelactions_Click();
    events.cmdcancelevent_Click();
    events.cmdclose_Click();
    editor.setting = false;
    editor.hide();
}

TEST_F(KeysInSightTest, TheBattlesItemsUnderItsWeaponsTakeNoKey) {
    Game().Player.PlayerItems = "/Tonic\xD6" "2\xD6\xD6\xD6" "1\xD6" "1";
    Game().Player.PlayerEquipment = "*Sword:Epee:6:8//#8^1";
    BattleScreen& b = StartBattle(false);
    b.UpdatePlayerStats();
    ASSERT_TRUE(SettlesActive(&b));
    ASSERT_TRUE(PressKeys("i w"));
    ASSERT_TRUE(WaitFor([&] { return b.EquipFrame->isVisible(); }));
    EXPECT_EQ(StopsOutOfSightOnDesktop(b.lstequipweap, 4), std::vector<std::string>{});
    ASSERT_TRUE(PressKeys("c c"));
    EXPECT_TRUE(WaitFor([&] { return b.itemframe->isHidden() && b.EquipFrame->isHidden(); }));
}

}  // namespace
}  // namespace mv::test
