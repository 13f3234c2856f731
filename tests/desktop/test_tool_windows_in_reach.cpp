// The level editor's tool windows within reach on a real desktop: every
// button of the event editor's frames can be clicked, and the NPC window
// opens with its title bar on the screen however it is opened.
#include <cstdlib>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "creators/misc_creators.h"
#include "editor/events/event_creator.h"
#include "editor/map/level_maker.h"
#include "platform/system/clock.h"
#include "platform/ui/picture_box.h"
#include "tests/desktop/desktop_fixture.h"
#include "tests/editor/events/event_editor_frames.h"
#include "tests/support/buttons_in_sight.h"

namespace mv::test {
namespace {

class ToolWindowsInReachTest : public DesktopFixture {
protected:
    static void CloseEditor(LevelMaker& editor) {
        editor.setting = false;
        editor.hide();
    }
};

// Where the window manager has put the window's frame, title bar included,
// once it has settled; empty while the window has no title bar.
QRect FrameOnDesktop(const QWidget* window) {
    if (!SettledOnDesktop(window)) return {};
    const FrameExtents e = ExtentsOf(window);
    if (e.top <= 0) return {};
    const QPoint place = PlaceOnDesktop(window);
    return QRect(place.x() - e.left, place.y() - e.top, window->width() + e.left + e.right,
                 window->height() + e.top + e.bottom);
}

TEST_F(ToolWindowsInReachTest, EveryButtonOfTheEventEditorsFramesCanBeClicked) {
    LevelMaker& editor = OpenLevelEditorWithCreators();
    EventCreator& c = EventCreator::Get();
    editor.mnuevents_Click();
    ASSERT_TRUE(SettledOnDesktop(&c));
    const QRect screen = QApplication::primaryScreen()->geometry();
    ForEachEventEditorFrame(c, [&](QGroupBox& frame, const std::string& name) {
        ASSERT_TRUE(frame.isVisible()) << name;
        ASSERT_TRUE(SettledOnDesktop(&c));
        EXPECT_TRUE(screen.contains(QRect(PlaceOnDesktop(&c), c.size()))) << name << " lies off the screen";
        EXPECT_EQ(ButtonsOutOfSight(frame), std::vector<std::string>{}) << name;
    });

    // "Add If": its OK, clicked on the screen, adds the condition.
    c.cmdcreate_Click();
    c.cmdaddif_Click();
    ASSERT_TRUE(SettledOnDesktop(&c));
    c.txtflagname->setText(QStringLiteral("&Gold"));
    c.txtflagvalue->setText(QStringLiteral("100"));
    QPushButton* ok = nullptr;
    for (QPushButton* b : c.addifframe->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("OK")) ok = b;
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(Click(ok));
    EXPECT_TRUE(WaitFor([&] { return c.lstif->count() == 1; }, 10000)) << "the click on OK did not reach it";
    EXPECT_FALSE(c.addifframe->isVisible());
    c.cmdcancelevent_Click();
    c.cmdclose_Click();
    CloseEditor(editor);
}

TEST_F(ToolWindowsInReachTest, TheNpcWindowOpensWithItsTitleBarOnTheScreen) {
    LevelMaker& editor = OpenLevelEditorWithCreators();
    MiscCreators& creators = MiscCreators::Get();
    const QRect screen = QApplication::primaryScreen()->availableGeometry();

    // Edit > NPCs.
    editor.mnuEditNPCs_Click();
    const QRect fromMenu = FrameOnDesktop(&creators);
    EXPECT_FALSE(fromMenu.isEmpty()) << "no title bar";
    EXPECT_TRUE(screen.contains(fromMenu)) << "opened from the Edit menu at " << fromMenu.x() << "," << fromMenu.y();
    creators.cmdNPCs_Click(3);  // Close
    ASSERT_TRUE(WaitFor([&] { return !creators.isVisible(); }));

    // Insert > NPC, then a click on the map: the window opens and widens to
    // its editing area, a step every millisecond.
    editor.mnuInsertNPC_Click();
    ASSERT_TRUE(WindowManagerRoundTrip());
    ASSERT_TRUE(Click(editor.showlevel));
    ASSERT_TRUE(WaitFor([&] { return creators.isVisible(); }));
    for (int ms = 0; ms < 100 && creators.lstNPCs->isEnabled(); ++ms) platform::AdvanceVirtualClock(1);
    ASSERT_FALSE(creators.lstNPCs->isEnabled()) << "the editing area did not open";
    const QRect fromMap = FrameOnDesktop(&creators);
    EXPECT_FALSE(fromMap.isEmpty()) << "no title bar";
    EXPECT_TRUE(screen.contains(fromMap)) << "opened from a click on the map at " << fromMap.x() << "," << fromMap.y();
    // Centred over the editor as from the menu (the window's first opening
    // knows its frame only from the editor's, a pixel or two aside): the page
    // is as high, and it widened about its middle.
    EXPECT_LE(std::abs(fromMap.top() - fromMenu.top()), 4) << fromMap.top() << " " << fromMenu.top();
    EXPECT_LE(std::abs(fromMap.center().x() - fromMenu.center().x()), 6) << fromMap.center().x() << " "
                                                                          << fromMenu.center().x();
    creators.cmdNPCs_Click(5);  // Cancel
    for (int ms = 0; ms < 100 && !creators.lstNPCs->isEnabled(); ++ms) platform::AdvanceVirtualClock(1);
    creators.cmdNPCs_Click(3);  // Close
    CloseEditor(editor);
}

}  // namespace
}  // namespace mv::test
