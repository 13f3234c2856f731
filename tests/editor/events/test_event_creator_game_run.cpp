// One event composed in the event editor with all nine kinds of action, on a
// new map saved by the level editor, then played: the game's event engine
// runs it on the virtual clock, the dialogs and the battle answered by the
// test, and each action's effect is checked.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>

#include "combat/battle_screen.h"
#include "formats/action_records.h"
#include "platform/system/clock.h"
#include "state/game_state.h"
#include "tests/editor/events/event_creator_fixture.h"
#include "world/key_codes.h"

namespace mv::test {
namespace {

class EventCreatorGameRun : public EventCreatorFixture {
protected:
    void SetUp() override {
        EventCreatorFixture::SetUp();
        WriteFile("\\config\\equip lists\\equiplist.mvc", "\",Sword:Short Sword:5:20//\"\r\n");
        WriteFile("\\config\\enemy lists\\enemylist.mvc", "\"\\Goblin:Warrior:10,,\\Orc:Mage:5,,\"\r\n");
        WriteMap("\\maps\\cave.mvm", SampleMap(8, 6));
    }

    void Add(EventCreator& c, int chooserButton) {
        c.cmdaddevent_Click();
        ASSERT_TRUE(c.actionsframe->isVisible());
        c.cmdactions_Click(chooserButton);
    }
    // The nine actions, each through its editor, in the order of the
    // editor's action codes.
    void ComposeAllNine(EventCreator& c) {
        AddGold(c, "5");

        Add(c, 3);  // "Message"
        c.txtmessagesource->setText(QStringLiteral("Guard"));
        c.txtmessage->setPlainText(QStringLiteral("Halt!"));
        c.cmdokmessage_Click();

        Add(c, 4);  // "Warp"
        dialogs_->AnswerOpen(Full("maps/cave.mvm"));
        c.cmdbrowsewarp_Click();
        c.txttargxy[0]->setText(QStringLiteral("2"));
        c.txttargxy[1]->setText(QStringLiteral("3"));
        c.cmdokwarp_Click();

        Add(c, 1);  // "Shop": one article of the equipment list at its proposed price
        c.cmdshop_Click(0);
        ASSERT_EQ(c.addarticlelist->count(), 1);
        c.addarticlelist->setCurrentRow(0);
        c.addarticlelist_Click();
        EXPECT_FALSE(c.txtprice->text().isEmpty());
        c.cmdshop_Click(5);
        EXPECT_EQ(c.articlelist->count(), 1);
        c.txtshopname->setText(QStringLiteral("Bazaar"));
        c.txtwelcome->setText(QStringLiteral("Welcome!"));
        c.cmdshop_Click(3);

        Add(c, 2);  // "Object Manip."
        EXPECT_EQ(c.txtObjName->currentText(), QStringLiteral("Player"));
        SelectLine(c.lstMoveActs[1], "Move Right");
        c.cmdMoveSel_Click(1);
        c.txtDelay->setText(QStringLiteral("1"));
        c.cmdMove_Click(0);

        Add(c, 6);  // "Combat"
        ASSERT_EQ(c.lstEnemies->count(), 2);
        c.lstEnemies->setCurrentRow(0);
        c.cmdCombat_Click(2);  // "Done"

        Add(c, 8);  // "Multimedia Manip."
        dialogs_->AnswerOpen(Full("sfx/field.mid"));
        c.cmdMM_Click(0);
        TheActionWillNotRun();
        c.cmdMM_Click(2);

        Add(c, 7);  // "Get Input", with one answer that carries on
        c.txtAMessage->setText(QStringLiteral("Ready?"));
        c.cmdGUI_Click(0);
        c.txtAnswer[0]->setText(QStringLiteral("Yes"));
        c.txtAnswer[1]->setText(QStringLiteral("Index"));
        c.cmdGUI_Click(6);
        TheActionWillNotRun();
        c.cmdGUI_Click(2);

        Add(c, 10);  // "Journal Entry"
        c.txtJE[0]->setText(QStringLiteral("Quest"));
        c.txtJE[1]->setText(QStringLiteral("Find the key"));
        c.txtJE[2]->setText(QStringLiteral("&KeyFound"));
        TheActionWillNotRun();
        c.cmdJE_Click(0);
    }
    // An action put behind the Combat is told that it will not run.
    void TheActionWillNotRun() { dialogs_->AnswerMessage(platform::DialogAnswer::Ok); }
    // Moves the action at `from` to `to` with the list's Up and Down.
    static void MoveAction(EventCreator& c, int from, int to) {
        while (from != to) {
            c.lstevents->setCurrentRow(from);
            c.cmdMoveAction_Click(from > to ? 1 : 0);
            from += from > to ? -1 : 1;
            ASSERT_EQ(c.lstevents->currentRow(), from);
        }
    }

    bool Shown(QWidget* w) const { return w != nullptr && !w->isHidden(); }
    void CloseMessage() {
        ASSERT_TRUE(Shown(main_->MessageFrame));
        for (int i = 0; i < 20 && Shown(main_->MessageFrame); ++i) {
            platform::AdvanceVirtualClock(5000);
            main_->Form_KeyDown(kKeySpace, 0);
        }
        ASSERT_FALSE(Shown(main_->MessageFrame)) << "the message did not close";
    }
    // Enters the saved map and steps onto the event's tile (3, 4).
    void StepOntoTheEvent() {
        Game().Player.PlayerName = GameValue::Text("Ayla");
        Game().Player.PlayerGold = GameValue::Number(0);
        Game().Player.JournalText.clear();
        Enter("\\maps\\made.mvm");
        ASSERT_EQ(Game().Level.CurrentMapPath, "\\maps\\made.mvm");
        Game().Flags.GameRunning = true;
        Place(2, 4);
        main_->MoveChar(kKeyRight);
    }
    // The actions that come before the warp and the battle, answered as a
    // player does.
    void PlayTheFirstSeven() {
        GameState& g = Game();
        EXPECT_EQ(g.Player.PlayerGold.asNumber(), 7);  // the edited Change Variable
        const JournalEntry entry{"Quest", "Find the key", "KeyFound"};
        EXPECT_EQ(g.Player.JournalText, "\xA3" + entry.Build());
        EXPECT_EQ(g.Level.musicpath, "\\sfx\\field.mid");
        EXPECT_EQ(X(), 4) << "the Player moved one tile right";
        EXPECT_EQ(Y(), 4);
        CloseMessage();
        ASSERT_TRUE(Shown(main_->ShopFrame));
        main_->lblshop_Click(3);  // "Leave Shop(C)"
        ASSERT_TRUE(Shown(main_->PromptFrame));
        ASSERT_EQ(main_->lstAnswers->count(), 1);
        main_->lstAnswers->setCurrentRow(0);
        main_->lstAnswers->item(0)->setSelected(true);
        main_->lblAnswer_Click();
        EXPECT_EQ(g.Player.UserVariables.text(), "|Custom Answer=0");
    }
};

TEST_F(EventCreatorGameRun, AnEventOfAllNineActionKindsPlaysAsComposed) {
    NewMap("20", "20");
    editor_->ctile_Click(0);
    ClickMap(1, 1);  // the start

    EventCreator& c = OpenEvents();
    c.cmdcreate_Click();
    c.txteventname->setText(QStringLiteral("Everything"));
    c.cmdsetptt_Click();
    ClickMap(3, 4);
    ComposeAllNine(c);
    ASSERT_EQ(c.lstevents->count(), 9);

    // Edited, reordered and one removed, as an author would: the gold
    // raised to 7, the effects that need no answer first. A Warp and a
    // battle each end the run, so the first play warps and the second, with
    // the two swapped, fights.
    c.lstevents->setCurrentRow(0);
    c.cmdeditevent_Click();
    c.txtvarvalue->setText(QStringLiteral("7"));
    c.cmdokvar_Click();
    TheActionWillNotRun();
    AddGold(c, "1000");
    c.lstevents->setCurrentRow(9);
    c.cmdremoveevent_Click();
    MoveAction(c, 8, 1);  // Journal
    MoveAction(c, 7, 2);  // Multimedia
    MoveAction(c, 6, 3);  // Object manipulation
    TheActionWillNotRun();  // the Combat moves up over the Warp
    MoveAction(c, 5, 8);  // Warp to the end
    MoveAction(c, 6, 7);  // Combat after Get Input
    MoveAction(c, 8, 7);  // and the Warp before it
    std::vector<std::string> codes;
    for (const auto& action : ActionList::Parse(c.edit.EventActionsText).actions) codes.emplace_back(action.Code());
    ASSERT_EQ(codes, (std::vector<std::string>{"1", "9", "7", "5", "2", "4", "8", "3", "6"}));
    c.cmddoneevent_Click();
    c.cmdclose_Click();
    dialogs_->AnswerSave(Full("maps/made.mvm"));
    editor_->mnuMapSaveAs_Click();
    ASSERT_FALSE(editor_->LChanged);

    StepOntoTheEvent();
    PlayTheFirstSeven();
    GameState& g = Game();
    EXPECT_EQ(g.Level.CurrentMapPath, "\\maps\\cave.mvm");
    EXPECT_EQ(X(), 2);
    EXPECT_EQ(Y(), 3);
    EXPECT_FALSE(g.Battle.EventBattle) << "nothing runs after the Warp";

    // The battle before the Warp: the second play fights it.
    OpenEvents();
    c.lsteventlist->setCurrentRow(0);
    c.cmdedit_Click();
    TheActionWillNotRun();
    MoveAction(c, 7, 8);
    c.cmddoneevent_Click();
    c.cmdclose_Click();
    editor_->mnuMapSave_Click();

    StepOntoTheEvent();
    PlayTheFirstSeven();
    EXPECT_TRUE(g.Battle.EventBattle);
    EXPECT_EQ(g.Battle.BattleEnemyList, "Goblin-Warrior");
    BattleScreen::Get().result = BattleResult::Victory;
    g.Player.PlayerHP = GameValue::Number(10);
    BattleScreen::Get().Form_KeyDown(32, 0);
    EXPECT_FALSE(g.Flags.InCombat);
    EXPECT_EQ(g.Level.CurrentMapPath, "\\maps\\made.mvm") << "the battle ends the run";
}

}  // namespace
}  // namespace mv::test
