// Where the windows come back on a real desktop: a window hidden and shown
// again keeps its place, wherever the player moved it; a window opened over
// another is centred over it, page after page.
#include <QApplication>

#include <cstdlib>

#include <QGroupBox>

#include "creators/misc_creators.h"
#include "editor/map/level_maker.h"
#include "state/about_window.h"
#include "state/game_state.h"
#include "state/help_window.h"
#include "tests/desktop/desktop_fixture.h"

namespace mv::test {
namespace {

class WindowPlacesTest : public DesktopFixture {
protected:
    // Moves the window as a player's drag of its title bar does; its place then.
    static QPoint MoveOnDesktop(QWidget* window, int x, int y) {
        const QPoint before = PlaceOnDesktop(window);
        EXPECT_TRUE(Xdo("windowmove " + std::to_string(window->winId()) + " " + std::to_string(x) + " " +
                        std::to_string(y)));
        EXPECT_TRUE(WaitFor([&] { return PlaceOnDesktop(window) != before; }, 10000));
        EXPECT_TRUE(SettledOnDesktop(window));
        return PlaceOnDesktop(window);
    }
};

TEST_F(WindowPlacesTest, GameWindowComesBackWhereItWasFromTheLevelEditor) {
    ConnectLevelEditor(*main_);
    LevelMaker& editor = LevelMaker::Get();
    editor.EndProgram = [] {};
    Game().Flags.GameRunning = false;
    ASSERT_TRUE(SettledOnDesktop(main_.get()));
    const QPoint place = MoveOnDesktop(main_.get(), 180, 140);

    for (int trip = 1; trip <= 2; ++trip) {
        SCOPED_TRACE("trip " + std::to_string(trip));
        main_->mnuMainCreateCustom_Click();
        ASSERT_TRUE(WaitFor([&] { return editor.isVisible() && !main_->isVisible(); }));
        ASSERT_TRUE(SettledOnDesktop(&editor));
        editor.mnuMapReturn_Click();
        ASSERT_TRUE(WaitFor([&] { return main_->isVisible(); }));
        ASSERT_TRUE(SettledOnDesktop(main_.get()));
        EXPECT_EQ(PlaceOnDesktop(main_.get()), place);
    }
}

TEST_F(WindowPlacesTest, HelpAndAboutComeBackWhereThePlayerMovedThem) {
    for (QWidget* w : {static_cast<QWidget*>(&Help::Get()), static_cast<QWidget*>(&About::Get())}) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        w->show();
        ASSERT_TRUE(SettledOnDesktop(w));
        const QPoint place = MoveOnDesktop(w, 420, 260);
        w->hide();
        ASSERT_TRUE(WaitFor([w] { return StackIndex(w) < 0; }));
        w->show();
        ASSERT_TRUE(SettledOnDesktop(w));
        EXPECT_EQ(PlaceOnDesktop(w), place);
        w->hide();
    }
}

TEST_F(WindowPlacesTest, CreatorsWindowStaysCentredOverTheEditorFromPageToPage) {
    LevelMaker& editor = OpenLevelEditorWithCreators();
    MiscCreators& creators = MiscCreators::Get();
    const auto frameOf = [&](CreatorPage page) -> QWidget* {
        switch (page) {
            case CreatorPage::Items: return creators.CreateItemFrame;
            case CreatorPage::Equipment: return creators.EquipFrame;
            case CreatorPage::Skills: return creators.CreateSpellFrame;
            default: return creators.NPCFrame;
        }
    };
    const QPoint editorCentre = PlaceOnDesktop(&editor) + editor.rect().center();
    for (int round = 0; round < 2; ++round) {
        for (CreatorPage page : {CreatorPage::Items, CreatorPage::Equipment, CreatorPage::Skills, CreatorPage::NPCs,
                                 CreatorPage::Items}) {
            SCOPED_TRACE("page " + std::to_string(static_cast<int>(page)) + ", round " + std::to_string(round));
            creators.OpenPage(page);
            ASSERT_TRUE(SettledOnDesktop(&creators));
            const QPoint centre = PlaceOnDesktop(&creators) + creators.rect().center();
            // The window's frame is centred: its own area sits lower by half the title bar.
            EXPECT_LE(std::abs(centre.x() - editorCentre.x()), 4) << centre.x() << " " << editorCentre.x();
            EXPECT_LE(std::abs(centre.y() - editorCentre.y()), 20) << centre.y() << " " << editorCentre.y();
            creators.ClosePage(frameOf(page));
            ASSERT_TRUE(WaitFor([&] { return !creators.isVisible(); }));
        }
    }

    // "Set Location" hides the NPC page for a click on the map; it comes back where it was.
    creators.OpenPage(CreatorPage::NPCs);
    ASSERT_TRUE(SettledOnDesktop(&creators));
    const QPoint place = PlaceOnDesktop(&creators);
    creators.cmdNPCs_Click(6);
    ASSERT_TRUE(WaitFor([&] { return !creators.isVisible(); }));
    ASSERT_TRUE(WindowManagerRoundTrip());
    creators.NPCLocationPicked();
    ASSERT_TRUE(SettledOnDesktop(&creators));
    EXPECT_EQ(PlaceOnDesktop(&creators), place);
    creators.ClosePage(frameOf(CreatorPage::NPCs));
    editor.setting = false;
    editor.hide();
}

}  // namespace
}  // namespace mv::test
