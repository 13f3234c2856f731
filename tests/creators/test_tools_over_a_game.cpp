// The NPC creator and the vantor registration window stay open when the
// level editor gives the screen back to the game, so a game can be loaded
// and played beside them. Every dialog they show is a pause of that game:
// with a second of game time under each, nothing of the game moves, and the
// game goes on once the dialog is gone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "creators/cc_main.h"
#include "creators/npc_figure.h"
#include "creators/reg_vantor.h"
#include "platform/system/clock.h"
#include "state/game_state.h"
#include "tests/combat/dialog_hold_fixture.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;

// What the player does in a tool window, and the dialogs it shows.
enum class ToolStep { VantorBrowse, VantorBrowseRefused, VantorCreate, NpcLoadImage, NpcLoadImageRefused, NpcSave };

const char* Name(ToolStep s) {
    switch (s) {
        case ToolStep::VantorBrowse: return "VantorBrowse";
        case ToolStep::VantorBrowseRefused: return "VantorBrowseRefused";
        case ToolStep::VantorCreate: return "VantorCreate";
        case ToolStep::NpcLoadImage: return "NpcLoadImage";
        case ToolStep::NpcLoadImageRefused: return "NpcLoadImageRefused";
        case ToolStep::NpcSave: return "NpcSave";
    }
    return "";
}
void PrintTo(ToolStep s, std::ostream* os) { *os << Name(s); }

const char* const kFenLists[5] = {"\\config\\equip lists\\e.mvc", "\\config\\item lists\\i.mvc",
                                  "\\config\\skill lists\\s.mvc", "\\config\\enemy lists\\n.mvc",
                                  "\\maps\\meet.mvm"};

class ToolDialogOverAGame : public DialogHoldFixture, public testing::WithParamInterface<ToolStep> {
protected:
    void SetUp() override {
        DialogHoldFixture::SetUp();
        if (HasFatalFailure()) return;
        for (const auto* pictures : {&kNpcDefaultPictures, &kNpcEmptyPictures})
            for (const char* picture : *pictures) WritePicture(picture);
        WriteFile("\\config\\equip lists\\e.mvc", "");
    }
    void TearDown() override {
        delete RegVantor::Existing();
        delete CCMain::Existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DialogHoldFixture::TearDown();
    }

    // The game beside the guard, saved and loaded again with both tools open.
    void LoadTheGameBesideTheTools() {
        RegVantor::Open();
        CCMain::Open();
        PlayBesideTheGuard(Contact::Payment);
        dialogs_->AnswerSave(Full("saves/meet.mvs"));
        main_->mnuMainSave_Click();
        dialogs_->AnswerOpen(Full("saves/meet.mvs"));
        main_->mnuMainLoad_Click();
        ASSERT_EQ(Game().Level.CurrentMapPath, "\\maps\\meet.mvm") << Notice();
    }

    // Takes the step, answering its dialogs.
    void Take(ToolStep step) {
        const std::string outside = platform::FullPathText(scratch_.parent_path() / "elsewhere.bmp");
        RegVantor& vantor = *RegVantor::Existing();
        CCMain& npc = *CCMain::Existing();
        switch (step) {
            case ToolStep::VantorBrowse:
                dialogs_->AnswerOpen(Full("config/equip lists/e.mvc"));
                vantor.cmdLists_Click(0);
                break;
            case ToolStep::VantorBrowseRefused:
                dialogs_->AnswerOpen(outside).AnswerMessage(DialogAnswer::Ok);
                vantor.cmdLists_Click(0);
                break;
            case ToolStep::VantorCreate:
                vantor.txtName->setText("Fen");
                vantor.txtDescription->setPlainText("A marsh.");
                for (std::size_t i = 0; i < 5; ++i) vantor.txtLists[i]->setText(kFenLists[i]);
                vantor.cmdRaces_Click(0);
                vantor.txtRName->setText("Human");
                vantor.cmdRace_Click(1);
                for (QLineEdit* box : vantor.txtStats) box->setText("10");
                vantor.txtStatStart->setText("5");
                vantor.txtStatLev->setText("3");
                vantor.txtDefName->setText("Wren");
                dialogs_->AnswerSave(Full("vantors/fen.mvv")).AnswerMessage(DialogAnswer::Ok);
                ASSERT_TRUE(vantor.cmdDone_Click()) << dialogs_->shown().back().text;
                break;
            case ToolStep::NpcLoadImage:
                dialogs_->AnswerOpen(Full("images/npcs/guard.bmp"));
                npc.cmdBrowseChange_Click();
                break;
            case ToolStep::NpcLoadImageRefused:
                dialogs_->AnswerOpen(outside).AnswerMessage(DialogAnswer::Ok);
                npc.cmdBrowseChange_Click();
                break;
            case ToolStep::NpcSave:
                npc.mnuFileNew_Click();
                dialogs_->AnswerSave(Full("images/npcs/made.bmp"));
                ASSERT_TRUE(npc.mnuFileSave_Click());
                break;
        }
    }
};

TEST_P(ToolDialogOverAGame, NothingOfTheGameMovesUnderItsDialogs) {
    LoadTheGameBesideTheTools();
    ASSERT_FALSE(HasFatalFailure());
    const std::string before = GameNow(*main_);
    const std::size_t shownBefore = dialogs_->shown().size();
    std::vector<std::string> under;
    dialogs_->WhileShown([&] {
        platform::AdvanceVirtualClock(1000);
        under.push_back(GameNow(*main_));
    });
    Take(GetParam());
    dialogs_->WhileShown({});
    ASSERT_EQ(under.size(), dialogs_->shown().size() - shownBefore);
    ASSERT_FALSE(under.empty());
    for (const std::string& now : under) EXPECT_EQ(now, before) << "the game moved under a tool's dialog";
    EXPECT_EQ(GameNow(*main_), before);

    // Once the dialogs are gone the game goes on: the guard meets the player.
    platform::AdvanceVirtualClock(1000);
    EXPECT_GT(Game().Player.PlayerGold.asNumber(), 50);
}

INSTANTIATE_TEST_SUITE_P(EachToolDialog, ToolDialogOverAGame,
                         testing::Values(ToolStep::VantorBrowse, ToolStep::VantorBrowseRefused, ToolStep::VantorCreate,
                                         ToolStep::NpcLoadImage, ToolStep::NpcLoadImageRefused, ToolStep::NpcSave),
                         [](const testing::TestParamInfo<ToolStep>& info) { return std::string(Name(info.param)); });

}  // namespace
}  // namespace mv::test
