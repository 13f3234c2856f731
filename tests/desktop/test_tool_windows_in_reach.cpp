// The level editor's tool windows within reach on a real desktop: every
// button of the event editor's frames can be clicked.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "editor/events/event_creator.h"
#include "editor/map/level_maker.h"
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

}  // namespace
}  // namespace mv::test
