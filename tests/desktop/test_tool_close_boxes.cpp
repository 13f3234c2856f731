// The window manager's close (Alt+F4) of the level editor's tool windows on
// a real desktop: each ends as its own Close or Cancel, and the editor's
// commands work afterwards.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

#include "creators/asset_tools_menus.h"
#include "creators/cc_main.h"
#include "creators/npc_figure.h"
#include "creators/reg_vantor.h"
#include "editor/events/event_creator.h"
#include "editor/map/level_maker.h"
#include "tests/desktop/desktop_fixture.h"

namespace mv::test {
namespace {

class ToolCloseBoxTest : public DesktopFixture {
protected:
    void TearDown() override {
        CloseLevelEditorAndItsTools();
        DesktopFixture::TearDown();
    }
};

TEST_F(ToolCloseBoxTest, EachToolEndsAsItsOwnCloseAndTheEditorSavesAfter) {
    ConnectAssetTools();
    for (std::size_t i = 0; i < kNpcPartCount; ++i)
        for (const char* stored : {kNpcEmptyPictures[i], kNpcDefaultPictures[i]}) WritePicture(stored);
    LevelMaker& editor = OpenLevelEditorWithCreators();

    // The event editor, with an event half made: it has no title bar, but
    // Alt+F4 reaches it.
    editor.mnuevents_Click();
    EventCreator& events = *EventCreator::Existing();
    events.cmdcreate_Click();
    events.txteventname->setText(QStringLiteral("Ember"));
    ASSERT_TRUE(SettledOnDesktop(&events));
    ASSERT_TRUE(CloseByWindowManager(&events));
    ASSERT_TRUE(WaitFor([&events] { return !events.isVisible(); }));
    EXPECT_FALSE(editor.setting) << "the editor still holds the event editor open";
    dialogs_->CancelFile(platform::DialogKind::SaveFile);
    editor.mnuMapSaveAs_Click();
    EXPECT_EQ(dialogs_->pendingAnswers(), 0u) << "Save As was refused";
    dialogs_->DropPendingAnswers();

    // The vantor registration window, a name typed: unloaded as Cancel does.
    editor.mnuFileCreateVantor_Click();
    QPointer<RegVantor> vantor = RegVantor::Existing();
    vantor->txtName->setText(QStringLiteral("Fen"));
    ASSERT_TRUE(CloseByWindowManager(vantor));
    ASSERT_TRUE(WaitFor([&vantor] { return vantor.isNull(); }));
    editor.mnuFileCreateVantor_Click();
    EXPECT_EQ(RegVantor::Existing()->txtName->text(), QString());
    RegVantor::Existing()->cmdCancel_Click();

    // The NPC picture creator walking: its walk stops as File > Close stops it.
    editor.mnuToolsNPC_Click();
    CCMain& npc = *CCMain::Existing();
    npc.mnuFileNew_Click();
    npc.chkAnimate->setChecked(true);
    npc.chkAnimate_Click();
    ASSERT_TRUE(CloseByWindowManager(&npc));
    ASSERT_TRUE(WaitFor([&npc] { return !npc.isVisible(); }));
    EXPECT_FALSE(npc.AniTimer->Enabled());
}

}  // namespace
}  // namespace mv::test
