// The tool windows the level editor keeps in front of itself stay in front
// under the window manager: a click on the editor leaves them above it, and
// a question the editor asks while one is open is never hidden behind it.
#include <functional>
#include <string>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include "creators/asset_tools_menus.h"
#include "creators/cc_main.h"
#include "creators/npc_figure.h"
#include "creators/reg_vantor.h"
#include "creators/tileset_creator.h"
#include "editor/map/level_maker.h"
#include "tests/desktop/desktop_fixture.h"

namespace mv::test {
namespace {

class ToolsKeptInFrontTest : public DesktopFixture {
protected:
    void TearDown() override {
        CloseLevelEditorAndItsTools();
        DesktopFixture::TearDown();
    }

    // Clicks the window's title bar through the X server, as the author
    // brings a window forward.
    static bool ClickTitleBar(const QWidget* window) {
        const QRect whole = WholeWindowOnDesktop(window);
        const int top = ExtentsOf(window).top;
        if (whole.isEmpty() || top <= 0) return false;
        const QPoint title(whole.left() + whole.width() / 3, whole.top() + top / 2);
        return Xdo("mousemove " + std::to_string(title.x()) + " " + std::to_string(title.y()) + " click 1") &&
               WindowManagerRoundTrip() && WindowManagerRoundTrip();
    }

    // Answers the editor's question that comes up with `key` once the
    // checks have looked at it over `tool`, clicked on the editor and on
    // the tool in turn.
    static void CheckTheQuestionOver(LevelMaker& editor, QWidget* tool, const char* key) {
        QTimer::singleShot(0, [&editor, tool, key] {
            ASSERT_TRUE(WaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }));
            QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A failed check leaves no question open under the next test.
            const auto answered = qScopeGuard([&box] {
                if (box && box->isVisible()) box->done(QMessageBox::No);
            });
            ASSERT_TRUE(SettledOnDesktop(box));
            EXPECT_GT(StackIndex(box), StackIndex(tool)) << "the question opened behind the tool";
            for (const QWidget* clicked : {static_cast<const QWidget*>(&editor), static_cast<const QWidget*>(tool)}) {
                ASSERT_TRUE(ClickTitleBar(clicked));
                EXPECT_GT(StackIndex(box), StackIndex(tool))
                    << "a click on " << clicked->windowTitle().toStdString() << " hid the question behind the tool";
            }
            ASSERT_TRUE(Activate(box));
            ASSERT_TRUE(PressKeys(key));
            EXPECT_TRUE(WaitFor([&box] { return !box || !box->isVisible(); }, 10000));
        });
    }
};

TEST_F(ToolsKeptInFrontTest, AClickOnTheEditorLeavesEachToolInFrontAndNoQuestionBehindIt) {
    ConnectAssetTools();
    for (std::size_t i = 0; i < kNpcPartCount; ++i)
        for (const char* stored : {kNpcEmptyPictures[i], kNpcDefaultPictures[i]}) WritePicture(stored);
    LevelMaker& editor = OpenLevelEditorWithCreators();
    const RealDialogs real(dialogs_.get());
    const struct {
        const char* name;
        void (LevelMaker::*open)();
        QWidget* (*existing)();
        bool holdsTheEditor;  // the editor's commands wait for it (`setting`)
    } tools[] = {
        {"the vantor registration", &LevelMaker::mnuFileCreateVantor_Click,
         [] { return static_cast<QWidget*>(RegVantor::Existing()); }, false},
        {"the NPC picture creator", &LevelMaker::mnuToolsNPC_Click,
         [] { return static_cast<QWidget*>(CCMain::Existing()); }, false},
        {"the tileset creator", &LevelMaker::mnuMapTilesCreate_Click,
         [] { return static_cast<QWidget*>(TilesetCreator::Existing()); }, true},
    };
    for (const auto& t : tools) {
        SCOPED_TRACE(t.name);
        (editor.*t.open)();
        QWidget* tool = t.existing();
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(SettledOnDesktop(tool));
        EXPECT_EQ(TransientForOnDesktop(tool), editor.winId()) << "not tied to the editor";

        ASSERT_TRUE(ClickTitleBar(&editor));
        EXPECT_TRUE(IsActiveOnDesktop(&editor) || IsActiveOnDesktop(tool));
        EXPECT_GT(StackIndex(tool), StackIndex(&editor)) << "a click on the editor put the tool behind it";

        // Map > New Map: asked over the tool, or refused while the tool holds
        // the editor, which brings the tool forward.
        if (t.holdsTheEditor) {
            editor.mnuMapNew_Click();
            EXPECT_TRUE(WaitFor([tool] { return tool->isActiveWindow() && IsActiveOnDesktop(tool); }, 10000));
        } else {
            ASSERT_TRUE(Activate(&editor));
            CheckTheQuestionOver(editor, tool, "n");
            editor.mnuMapNew_Click();
            EXPECT_TRUE(WaitFor([&editor] { return editor.isActiveWindow() && IsActiveOnDesktop(&editor); }, 10000))
                << "the editor did not get the keys back";
        }
        EXPECT_GT(StackIndex(tool), StackIndex(&editor));
        EXPECT_FALSE(editor.mapsetup->isVisible());
    }
}

}  // namespace
}  // namespace mv::test
