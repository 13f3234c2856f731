// What a window does not show takes no key on a real desktop, where the
// window manager activates the windows and Tab comes through the X server:
// the creators window's list state, the event editor under its creator and
// the battle's items under its weapons. Each Tab and Backtab stops only at
// what the window shows, the arrows check no option out of sight, and the
// keys typed while the creators window moves reach the box it opens.
#include <string>
#include <vector>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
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

// Lets the creators window's page switch run to its end.
void SettleSwitch(MiscCreators& creators) {
    for (int ms = 0; ms < 200 && creators.Animating(); ++ms) platform::AdvanceVirtualClock(1);
}

// The item page's edit area cancelled and the page closed, the level editor
// left free and hidden.
void CancelAndClose(MiscCreators& creators, LevelMaker& editor) {
    creators.cmdCItems_Click(10);  // Cancel
    SettleSwitch(creators);
    creators.cmdCItems_Click(3);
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
    SettleSwitch(creators);
    ASSERT_TRUE(SettlesActive(&creators));
    ASSERT_TRUE(Type("Ember Salve"));
    EXPECT_TRUE(WaitFor([&] { return creators.txtICInput[0]->text() == QStringLiteral("Ember Salve"); }, 10000))
        << creators.txtICInput[0]->text().toStdString();
    creators.cmdCItems_Click(10);  // Cancel
    SettleSwitch(creators);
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

// "Ember Salve" typed with real keys, 60 ms a key, at once after a click on
// the item page's Create, while the page widens: it lands whole in the name
// box once the edit area has opened, and the Space between the words does
// not press Create again.
TEST_F(KeysInSightTest, WordsTypedWhileThePageWidensLandWholeInTheNameBox) {
    LevelMaker& editor = OpenLevelEditorWithCreators();
    MiscCreators& creators = MiscCreators::Get();
    editor.mnuToolsItemCreator_Click();
    ASSERT_TRUE(SettlesActive(&creators));
    int creates = 0;
    const QMetaObject::Connection counted =
        QObject::connect(creators.cmdCItems[0], &QPushButton::clicked, [&creates] { ++creates; });
    ASSERT_TRUE(Click(creators.cmdCItems[0]));
    ASSERT_TRUE(WaitFor([&] { return creators.Animating(); }));
    QProcess typing;
    typing.start(QStringLiteral("xdotool"),
                 {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("Ember Salve")});
    ASSERT_TRUE(typing.waitForStarted());
    // The page moves a step now and then while the keys come, and is still
    // on its way when the last one has come.
    for (int steps = 0; typing.state() != QProcess::NotRunning;) {
        WaitFor([] { return false; }, 50);
        if (steps < 12) {
            platform::AdvanceVirtualClock(1);
            ++steps;
        }
    }
    ASSERT_TRUE(WindowManagerRoundTrip());
    EXPECT_TRUE(creators.Animating()) << "the page had widened before the last key";
    SettleSwitch(creators);
    EXPECT_TRUE(WaitFor([&] { return creators.txtICInput[0]->text() == QStringLiteral("Ember Salve"); }, 5000))
        << creators.txtICInput[0]->text().toStdString();
    EXPECT_EQ(creates, 1) << "a key pressed Create again";
    QObject::disconnect(counted);
    CancelAndClose(creators, editor);
}

// The item page closed by the window manager while Create opens its edit
// area, then opened again from the Tools menu: it is in its edit state, and
// a Space goes into its name box, opening no save dialog.
TEST_F(KeysInSightTest, APageClosedDuringCreateOpensAgainWithTheKeysOnItsNameBox) {
    LevelMaker& editor = OpenLevelEditorWithCreators();
    MiscCreators& creators = MiscCreators::Get();
    editor.mnuToolsItemCreator_Click();
    ASSERT_TRUE(SettlesActive(&creators));
    ASSERT_TRUE(Click(creators.cmdCItems[0]));
    ASSERT_TRUE(WaitFor([&] { return creators.Animating(); }));
    platform::AdvanceVirtualClock(3);
    ASSERT_TRUE(CloseByWindowManager(&creators));
    ASSERT_TRUE(WaitFor([&] { return !creators.isVisible(); }));
    ASSERT_TRUE(SettlesActive(&editor));
    SettleSwitch(creators);
    editor.mnuToolsItemCreator_Click();
    ASSERT_TRUE(SettlesActive(&creators));
    ASSERT_TRUE(PressKeys("space"));
    EXPECT_TRUE(WaitFor([&] { return creators.txtICInput[0]->text() == QStringLiteral(" "); }, 5000))
        << "the focus is on " << ControlName(QApplication::focusWidget());
    CancelAndClose(creators, editor);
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
