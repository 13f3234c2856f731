// The window manager's close (close(), as the close box and Alt+F4 send it)
// of each tool window of the level editor, in each state the window can be
// closed in: it ends as the window's own Close or Cancel does, leaves
// nothing held, and every command of the editor beneath works afterwards.
#include <gtest/gtest.h>

#include <ostream>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>

#include "creators/asset_tools_menus.h"
#include "creators/cc_main.h"
#include "creators/content_lists.h"
#include "creators/misc_creators.h"
#include "creators/npc_figure.h"
#include "creators/reg_vantor.h"
#include "creators/tileset_creator.h"
#include "editor/events/event_creator.h"
#include "editor/map/level_maker.h"
#include "editor/objects/creators_hooks.h"
#include "platform/system/clock.h"
#include "tests/creators/list_folder.h"
#include "tests/state/game_fixture.h"
#include "tests/tools/level_editor_beside_game.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;
using platform::DialogKind;

// A tool window and the state it is closed in.
enum class Closed {
    EventList,
    // Create has been pressed and a name typed.
    EventBeingMade,
    // An action's frame is open and the creator is marked busy.
    EventActionFrameOpen,
    ItemPage,
    EquipmentPage,
    TilesetCreator,
    // A name has been typed and a new race is being named.
    VantorWithNameAndNewRace,
    // A new figure has its walk animation running.
    NpcCreatorWalking,
};

// Gives each state the name used both in test names and in gtest's printed parameters; the empty
// string is reached only by a value outside the enum.
const char* Name(Closed c) {
    switch (c) {
        case Closed::EventList: return "EventList";
        case Closed::EventBeingMade: return "EventBeingMade";
        case Closed::EventActionFrameOpen: return "EventActionFrameOpen";
        case Closed::ItemPage: return "ItemPage";
        case Closed::EquipmentPage: return "EquipmentPage";
        case Closed::TilesetCreator: return "TilesetCreator";
        case Closed::VantorWithNameAndNewRace: return "VantorWithNameAndNewRace";
        case Closed::NpcCreatorWalking: return "NpcCreatorWalking";
    }
    return "";
}
// gtest finds this through argument-dependent lookup and prints a parameter by its name.
void PrintTo(Closed c, std::ostream* os) { *os << Name(c); }

class ToolWindowClose : public GameFixture, public testing::WithParamInterface<Closed> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        MakeListFolders(folder_);
        // Writes the pictures the tool windows load: the 48 by 120 special pictures and, for every
        // NPC part, its empty and its default picture.
        WritePicture("\\images\\specialpics.bmp", 48, 120);
        for (std::size_t i = 0; i < kNpcPartCount; ++i)
            for (const char* stored : {kNpcEmptyPictures[i], kNpcDefaultPictures[i]}) WritePicture(stored);
        // Content is emptied before the creators are connected to the main window.
        Content() = {};
        ConnectCreators(*main_);
        ConnectAssetTools();
        editor_ = std::make_unique<LevelMaker>();
        editor_->game = main_.get();
        // EndProgram is replaced by a call that does nothing.
        editor_->EndProgram = [] {};
        editor_->Form_Load();
        editor_->show();
    }
    void TearDown() override {
        // Closes the editor and any tools still open before the game fixture ends.
        CloseLevelEditorAndTools(editor_);
        GameFixture::TearDown();
    }

    // Lets a creators page's widening run to its end.
    static void Settle() {
        MiscCreators* w = MiscCreators::Existing();
        // Advances the virtual clock one unit at a time, at most 200 times, until no creators
        // window exists or it stops animating.
        for (int i = 0; w && i < 200 && w->Animating(); ++i) platform::AdvanceVirtualClock(1);
    }

    // Opens the window in the state and returns it.
    QWidget* Open(Closed state) {
        LevelMaker& e = *editor_;
        switch (state) {
            case Closed::EventList:
            case Closed::EventBeingMade:
            // All three event states open the event list from the Events menu and go further only
            // as far as the state needs.
            case Closed::EventActionFrameOpen: {
                e.mnuevents_Click();
                EventCreator& c = *EventCreator::Existing();
                if (state == Closed::EventList) return &c;
                // cmdcreate starts a new event, which is then given a name.
                c.cmdcreate_Click();
                c.txteventname->setText(QStringLiteral("Ember"));
                if (state == Closed::EventActionFrameOpen) {
                    c.cmdaddevent_Click();
                    c.cmdactions_Click(0);  // "Change Variable"
                    EXPECT_TRUE(c.ChangeVarFrame->isVisible());
                    EXPECT_TRUE(c.edit.EventCreatorBusy);
                }
                return &c;
            }
            case Closed::ItemPage:
                e.mnuToolsItemCreator_Click();
                // The Item and Equipment pages both live in the one MiscCreators window; the
                // widening runs to its end so the close is not tested mid-animation.
                Settle();
                return MiscCreators::Existing();
            case Closed::EquipmentPage:
                e.mnuToolsMiscCreator_Click();
                Settle();
                return MiscCreators::Existing();
            case Closed::TilesetCreator:
                e.mnuMapTilesCreate_Click();
                return TilesetCreator::Existing();
            case Closed::VantorWithNameAndNewRace: {
                e.mnuFileCreateVantor_Click();
                RegVantor& v = *RegVantor::Existing();
                v.txtName->setText(QStringLiteral("Fen"));
                // Race button 0 shows the race frame, where the new race's name is typed.
                v.cmdRaces_Click(0);
                v.txtRName->setText(QStringLiteral("Elf"));
                return &v;
            }
            case Closed::NpcCreatorWalking: {
                e.mnuToolsNPC_Click();
                CCMain& npc = *CCMain::Existing();
                // mnuFileNew starts a new figure; checking chkAnimate and calling its click
                // handler starts the walk.
                npc.mnuFileNew_Click();
                npc.chkAnimate->setChecked(true);
                npc.chkAnimate_Click();
                // 200 units of the virtual clock move the walk to frame 1.
                platform::AdvanceVirtualClock(200);
                EXPECT_EQ(npc.figure.AniFrame, 1) << "the walk runs";
                return &npc;
            }
        }
        return nullptr;
    }

    // What the window's own Close or Cancel leaves, checked after the close.
    void ExpectLeftAsItsOwnClose(Closed state) {
        switch (state) {
            case Closed::EventList:
            case Closed::EventBeingMade:
            case Closed::EventActionFrameOpen: {
                EventCreator& c = *EventCreator::Existing();
                EXPECT_FALSE(c.edit.EventCreatorBusy);
                EXPECT_FALSE(c.edit.EditingEvent);
                EXPECT_FALSE(c.ChangeVarFrame->isVisibleTo(&c)) << "an action frame is left open";
                // The Events menu shows the list again, not the event left.
                editor_->mnuevents_Click();
                // The Events menu reopens the creator with its event frame hidden, and Close then
                // shuts it again.
                EXPECT_TRUE(c.isVisible());
                EXPECT_TRUE(c.eventcreatorframe->isHidden());
                c.cmdclose_Click();
                break;
            }
            case Closed::ItemPage:
            case Closed::EquipmentPage:
            case Closed::TilesetCreator: break;
            case Closed::VantorWithNameAndNewRace: {
                // Delivering deferred deletions makes sure a window deleted later is gone before
                // Existing is asked.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                EXPECT_EQ(RegVantor::Existing(), nullptr) << "Cancel unloads the window";
                editor_->mnuFileCreateVantor_Click();
                RegVantor& v = *RegVantor::Existing();
                // An empty name shows that the typed "Fen" went with the window.
                EXPECT_EQ(v.txtName->text(), QString()) << "the name typed before shows again";
                EXPECT_TRUE(v.RaceFrame->isHidden());
                v.cmdCancel_Click();
                break;
            }
            case Closed::NpcCreatorWalking: {
                CCMain& npc = *CCMain::Existing();
                EXPECT_FALSE(npc.AniTimer->Enabled()) << "the walk timer runs on";
                // A further 1000 units leave the frame at 0, so the walk neither runs on nor is
                // left mid-step.
                platform::AdvanceVirtualClock(1000);
                EXPECT_EQ(npc.figure.AniFrame, 0);
                EXPECT_FALSE(npc.mnuFileSave->isEnabled());
                EXPECT_TRUE(npc.picBG->isHidden());
                break;
            }
        }
    }

    // Each command of the level editor that waits while a tool is open
    // reaches its first dialog.
    void ExpectEditorCommandsWork() {
        // Each of the four commands must show its first dialog with the given title; a command
        // that shows none counts as refused.
        LevelMaker& e = *editor_;
        EXPECT_FALSE(e.setting) << "the editor still holds a tool open";
        e.LChanged = false;  // Load asks nothing before its dialog
        const struct {
            const char* name;
            void (LevelMaker::*run)();
            DialogKind kind;
            const char* title;
        } commands[] = {
            {"Save", &LevelMaker::mnuMapSave_Click, DialogKind::SaveFile, "Save 'Morvane' Map File"},
            {"Save As", &LevelMaker::mnuMapSaveAs_Click, DialogKind::SaveFile, "Save 'Morvane' Map File"},
            {"Load", &LevelMaker::mnuMapLoad_Click, DialogKind::OpenFile, "Load 'Morvane' Map File"},
            {"New Map", &LevelMaker::mnuMapNew_Click, DialogKind::MessageBox, "Yes or No?"},
        };
        for (const auto& c : commands) {
            SCOPED_TRACE(c.name);
            const std::size_t before = dialogs_->shown().size();
            // Each command gets one answer ready, No for a message box or a cancel for a file
            // dialog, so it returns after its first dialog.
            if (c.kind == DialogKind::MessageBox)
                dialogs_->AnswerMessage(DialogAnswer::No);
            else
                dialogs_->CancelFile(c.kind);
            (e.*c.run)();
            // Exactly one new dialog means the command ran. If none appeared, the unused answer is
            // dropped so the next command does not take it.
            if (dialogs_->shown().size() != before + 1) {
                ADD_FAILURE() << "refused";
                dialogs_->DropPendingAnswers();
                continue;
            }
            EXPECT_EQ(dialogs_->shown().back().title, c.title);
        }
    }

    std::unique_ptr<LevelMaker> editor_;
};

TEST_P(ToolWindowClose, EndsAsItsOwnCloseAndEveryEditorCommandWorksAfter) {
    // The close comes first, then the editor's commands, then the state checks, which reopen
    // windows; Return to Main comes last.
    QWidget* window = Open(GetParam());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    // close() goes through the window's close event and returns false if the window refuses it.
    EXPECT_TRUE(window->close()) << "the close was refused";
    EXPECT_FALSE(window->isVisible());
    ExpectEditorCommandsWork();
    ExpectLeftAsItsOwnClose(GetParam());
    // Last, as it leaves the editor for the game.
    editor_->mnuMapReturn_Click();
    EXPECT_FALSE(editor_->isVisible()) << "Return to Main refused";
    EXPECT_TRUE(main_->isVisible());
}

// Each state runs as its own test, named by Name.
INSTANTIATE_TEST_SUITE_P(EachToolWindow, ToolWindowClose,
                         testing::Values(Closed::EventList, Closed::EventBeingMade, Closed::EventActionFrameOpen,
                                         Closed::ItemPage, Closed::EquipmentPage, Closed::TilesetCreator,
                                         Closed::VantorWithNameAndNewRace, Closed::NpcCreatorWalking),
                         [](const testing::TestParamInfo<Closed>& info) { return std::string(Name(info.param)); });

}  // namespace
}  // namespace mv::test
