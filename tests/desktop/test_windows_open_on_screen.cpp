// Where the level editor's tool windows open on a real desktop: each opening
// puts a window wholly on the screen, its title bar in sight above the
// editor, and at the same place as the first, however it was closed; the
// tools that open on their own come up centred over the editor's own area.
#include <cstdlib>
#include <functional>
#include <string>

#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QScreen>

#include "creators/asset_tools_menus.h"
#include "creators/cc_main.h"
#include "creators/misc_creators.h"
#include "creators/npc_figure.h"
#include "creators/reg_vantor.h"
#include "creators/tileset_creator.h"
#include "editor/map/level_maker.h"
#include "tests/desktop/desktop_fixture.h"

namespace mv::test {
namespace {

std::string Text(const QRect& r) {
    return std::to_string(r.width()) + " x " + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
           std::to_string(r.y());
}

class WindowsOpenOnScreenTest : public DesktopFixture {
protected:
    void TearDown() override {
        if (RegVantor* w = RegVantor::Existing()) delete w;
        if (LevelMaker* editor = LevelMaker::Existing()) {
            editor->setting = false;
            editor->hide();
        }
        DesktopFixture::TearDown();
    }

    // Opens a window three times, closing it after each opening, and
    // checks every opening: wholly on the screen with its frame, a title bar
    // above the editor, and at the first opening's place.
    void ExpectOpensInOnePlace(const char* name, const std::function<QWidget*()>& open,
                               const std::function<void(QWidget*)>& close, LevelMaker& editor, bool centred) {
        const QRect screen = QApplication::primaryScreen()->geometry();
        QRect first;
        for (int opening = 1; opening <= 3; ++opening) {
            SCOPED_TRACE(std::string(name) + ", opening " + std::to_string(opening));
            QWidget* window = open();
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(SettledOnDesktop(window));
            const QRect whole = WholeWindowOnDesktop(window);
            EXPECT_TRUE(screen.contains(whole)) << Text(whole) << " leaves the screen " << Text(screen);
            EXPECT_GT(ExtentsOf(window).top, 0) << "no title bar";
            EXPECT_GT(StackIndex(window), StackIndex(&editor)) << "under the level editor";
            if (opening == 1) first = whole;
            EXPECT_EQ(Text(whole), Text(first)) << "not where it opened first";
            if (centred) {
                const QPoint editorCentre = PlaceOnDesktop(&editor) + editor.rect().center();
                EXPECT_LE(std::abs(whole.center().x() - editorCentre.x()), 2) << Text(whole);
                EXPECT_LE(std::abs(whole.center().y() - editorCentre.y()), 2) << Text(whole);
            }
            const QPointer<QWidget> closed(window);  // a window closed may be deleted
            close(window);
            ASSERT_TRUE(WaitFor([&closed] { return closed.isNull() || StackIndex(closed) < 0; }));
            ASSERT_TRUE(WindowManagerRoundTrip());
        }
    }
};

TEST_F(WindowsOpenOnScreenTest, EveryToolWindowOpensWhollyOnTheScreenInOnePlace) {
    ConnectAssetTools();
    for (std::size_t i = 0; i < kNpcPartCount; ++i)
        for (const char* stored : {kNpcEmptyPictures[i], kNpcDefaultPictures[i]}) WritePicture(stored);
    LevelMaker& editor = OpenLevelEditorWithCreators();
    MiscCreators& creators = MiscCreators::Get();
    const struct {
        const char* name;
        void (LevelMaker::*open)();
        QGroupBox* MiscCreators::*page;
    } pages[] = {
        {"the item page", &LevelMaker::mnuToolsItemCreator_Click, &MiscCreators::CreateItemFrame},
        {"the equipment page", &LevelMaker::mnuToolsMiscCreator_Click, &MiscCreators::EquipFrame},
        {"the skill page", &LevelMaker::mnuToolsSpellCreator_Click, &MiscCreators::CreateSpellFrame},
        {"the NPC page", &LevelMaker::mnuEditNPCs_Click, &MiscCreators::NPCFrame},
    };
    for (const auto& page : pages) {
        // Closed by its own Close, then by the window manager's close box.
        int closings = 0;
        ExpectOpensInOnePlace(
            page.name,
            [&] {
                (editor.*page.open)();
                return static_cast<QWidget*>(&creators);
            },
            [&](QWidget* window) {
                if (++closings % 2 == 1) {
                    creators.ClosePage(creators.*page.page);
                } else {
                    ASSERT_TRUE(CloseByWindowManager(window));
                }
            },
            editor, false);
    }
    // The tools that open on their own, each opened and closed from the editor.
    const struct {
        const char* name;
        void (LevelMaker::*open)();
        QWidget* (*existing)();
        std::function<void()> close;
    } tools[] = {
        {"the vantor registration", &LevelMaker::mnuFileCreateVantor_Click,
         [] { return static_cast<QWidget*>(RegVantor::Existing()); }, [] { RegVantor::Existing()->cmdCancel_Click(); }},
        {"the NPC picture creator", &LevelMaker::mnuToolsNPC_Click,
         [] { return static_cast<QWidget*>(CCMain::Existing()); }, [] { CCMain::Existing()->mnuFileClose_Click(); }},
        {"the tileset creator", &LevelMaker::mnuMapTilesCreate_Click,
         [] { return static_cast<QWidget*>(TilesetCreator::Existing()); }, [&] { editor.mnuMapTilesCreate_Click(); }},
    };
    for (const auto& tool : tools) {
        ExpectOpensInOnePlace(
            tool.name,
            [&] {
                (editor.*tool.open)();
                return tool.existing();
            },
            [&](QWidget*) { tool.close(); }, editor, true);
    }
}

}  // namespace
}  // namespace mv::test
