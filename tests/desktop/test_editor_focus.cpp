// The level editor on a real desktop: activating it while a tool window is
// open hands the focus to that tool window, the last open one of the
// creators window, the event editor and the tileset creator.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "creators/asset_tools_menus.h"
#include "creators/misc_creators.h"
#include "creators/tileset_creator.h"
#include "editor/events/event_creator.h"
#include "editor/map/level_maker.h"
#include "tests/desktop/desktop_fixture.h"

namespace mv::test {
namespace {

using EditorFocusTest = DesktopFixture;

TEST_F(EditorFocusTest, ActivatingTheEditorHandsTheFocusToTheLastOpenToolWindow) {
    ConnectCreators(*main_);
    ConnectAssetTools();
    // The editor lives as long as the program, as it does in the game (the
    // event editor keeps a reference to it).
    LevelMaker& editor = LevelMaker::Get();
    editor.game = main_.get();
    editor.EndProgram = [] {};
    editor.OpenFromGame();
    ASSERT_TRUE(WaitFor([&] { return editor.isActiveWindow(); })) << "the editor comes up active";
    EXPECT_TRUE(SettlesActive(&editor)) << "no tool open: the editor keeps the focus";

    // This game folder holds no content lists: the creators window says so
    // once for each of the four at its load (once in the program's life).
    if (MiscCreators::Existing() == nullptr)
        for (int i = 0; i < 4; ++i) dialogs_->AnswerMessage(platform::DialogAnswer::Ok);
    MiscCreators& creators = MiscCreators::Get();
    EventCreator& events = EventCreator::Get();
    TilesetCreator& tilesets = TilesetCreator::Get();
    struct Case {
        const char* open;
        std::vector<QWidget*> shown;
        QWidget* keeps;
    };
    const std::vector<Case> cases = {
        {"creators window", {&creators}, &creators},
        {"event editor", {&events}, &events},
        {"tileset creator", {&tilesets}, &tilesets},
        {"creators window and event editor", {&creators, &events}, &events},
        {"creators window and tileset creator", {&creators, &tilesets}, &tilesets},
        {"all three", {&creators, &events, &tilesets}, &tilesets},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        for (QWidget* tool : c.shown) tool->show();
        EXPECT_TRUE(HandsFocusOn(&editor, c.keeps));
        for (QWidget* tool : c.shown) tool->hide();
        ASSERT_TRUE(WaitFor([&] { return !c.keeps->isVisible(); }));
    }

    // With every tool closed the editor keeps the focus again.
    EXPECT_TRUE(HandsFocusOn(&editor, &editor));
    editor.setting = false;
    editor.hide();
}

// True once `tool` has the focus, for Qt and for the window manager, and
// lies above `editor`, and still so when the window manager has carried out
// everything the program asked of it; false when not within a few seconds.
bool OnTopWithTheFocus(QWidget* tool, QWidget* editor) {
    const auto onTop = [tool, editor] {
        return tool->isActiveWindow() && IsActiveOnDesktop(tool) && StackIndex(tool) > StackIndex(editor);
    };
    return WaitFor(onTop, 5000) && WindowManagerRoundTrip() && WindowManagerRoundTrip() && onTop();
}

// An Item Creator open over the maximised editor; the editor's own menu
// opened with a click on its title and closed with Escape, again and again:
// each time the creators window comes back on top with the focus.
TEST_F(EditorFocusTest, TheCreatorsWindowComesBackOnTopAfterEachMenuOfTheEditor) {
    LevelMaker& editor = OpenLevelEditorWithCreators();
    MiscCreators& creators = MiscCreators::Get();
    ASSERT_TRUE(editor.isMaximized());
    editor.mnuToolsItemCreator_Click();
    ASSERT_TRUE(WaitFor([&] { return creators.isVisible(); }));
    ASSERT_TRUE(OnTopWithTheFocus(&creators, &editor)) << "the Item Creator opened under the editor";

    QMenu* insert = nullptr;
    for (QMenu* menu : editor.menuBar->findChildren<QMenu*>())
        if (menu->title() == QStringLiteral("&Insert")) insert = menu;
    ASSERT_NE(insert, nullptr);
    const QPoint title = editor.menuBar->mapToGlobal(editor.menuBar->actionGeometry(insert->menuAction()).center());
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE("menu opened " + std::to_string(i) + " times");
        ASSERT_TRUE(Xdo("mousemove " + std::to_string(title.x()) + " " + std::to_string(title.y()) + " click 1"));
        ASSERT_TRUE(WaitFor([&] { return insert->isVisible(); }, 5000)) << "the Insert menu did not open";
        // The window manager carries out, while the menu is open, whatever the
        // program asked of it then, as it does while a player reads the menu.
        ASSERT_TRUE(WindowManagerRoundTrip() && WindowManagerRoundTrip());
        ASSERT_TRUE(insert->isVisible());
        ASSERT_TRUE(PressKeys("Escape"));
        ASSERT_TRUE(WaitFor([&] { return !insert->isVisible(); }, 5000)) << "the Insert menu did not close";
        EXPECT_TRUE(OnTopWithTheFocus(&creators, &editor));
    }

    creators.hide();
    editor.setting = false;
    editor.hide();
}

}  // namespace
}  // namespace mv::test
