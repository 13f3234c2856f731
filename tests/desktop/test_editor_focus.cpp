// The level editor on a real desktop: activating it while a tool window is
// open hands the focus to that tool window, the last open one of the
// creators window, the event editor and the tileset creator.
#include <QApplication>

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

}  // namespace
}  // namespace mv::test
