// The action editors that take files: the Warp editor's map, the Object
// manipulation editor's "Change Image" picture and the Combat editor's two
// event fields, each asked with its own dialog and refusal, and the Combat
// editor's enemy choice.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>

#include "creators/content_lists.h"
#include "formats/action_records.h"
#include "tests/editor/events/event_creator_fixture.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;
using platform::DialogKind;

// Each test gets the event editor of a new map with one action frame open; the content lists are
// copied here before a test changes them and written back in TearDown, so an EnemyList set by one
// test never reaches the next.
class ActionEditorFiles : public EventCreatorFixture {
protected:
    void SetUp() override {
        EventCreatorFixture::SetUp();
        held_ = Content();
        // Files the scripted open dialogs hand back later; all lie inside the scratch folder,
        // unlike Outside().
        WriteMap("\\maps\\cave.mvm", SampleMap(8, 6));
        WritePicture("\\images\\npcs\\guard.bmp", 144, 192);
        WriteFile("\\events\\lost.mve", "x");
        WriteFile("\\events\\won.mve", "x");
        WriteFile("\\events\\feast.mve", "x");
    }
    void TearDown() override {
        // Restored before the base TearDown runs.
        Content() = held_;
        EventCreatorFixture::TearDown();
    }
    // The chooser button picks the action frame, as the tests use it: 4 opens Warp, 2 Object
    // Manip. and 6 Combat.
    EventCreator& OpenEditor(int chooserButton) {
        EventCreator& c = OpenEvents();
        c.cmdcreate_Click();
        c.txteventname->setText(QStringLiteral("Test"));
        c.cmdaddevent_Click();
        c.cmdactions_Click(chooserButton);
        return c;
    }
    // One level above the scratch folder, so the editor sees a path outside its program folder.
    std::string Outside() const { return (folder_.parent_path() / "mv_outside_action_file.bmp").string(); }
    // The dialog most recently shown; each test reads it right after the click that raised it.
    const platform::ShownDialog& Last() const { return dialogs_->shown().back(); }

    ContentLists held_;
};

// The chosen file is kept relative to the program folder with backslashes: Full("maps/cave.mvm")
// shows as "\maps\cave.mvm", in the text and in its tooltip.
TEST_F(ActionEditorFiles, WarpBrowseAsksForALevelFileAndRefusesOneOutsideTheProgramFolder) {
    EventCreator& c = OpenEditor(4);  // "Warp"
    ASSERT_TRUE(c.WarpFrame->isVisible());
    dialogs_->AnswerOpen(Full("maps/cave.mvm"));
    c.cmdbrowsewarp_Click();
    const platform::ShownDialog& dialog = Last();
    EXPECT_EQ(dialog.kind, DialogKind::OpenFile);
    EXPECT_EQ(dialog.file.title, "Choose Level File");
    EXPECT_EQ(dialog.file.filter, "Morvane Maps (*.mvm)|*.mvm");
    EXPECT_EQ(B(c.txttarglev->text()), "\\maps\\cave.mvm");
    EXPECT_EQ(B(c.txttarglev->toolTip()), "\\maps\\cave.mvm");

    // The answers are queued in the order the dialogs come: first the open dialog, then the
    // refusal message that follows it.
    dialogs_->AnswerOpen(Outside()).AnswerMessage(DialogAnswer::Ok);
    c.cmdbrowsewarp_Click();
    EXPECT_EQ(Last().text, "Please don't work with '.mvm' files outside of the 'Morvane' directory");
    EXPECT_EQ(Last().title, "Morvane");
    EXPECT_EQ(B(c.txttarglev->text()), "\\maps\\cave.mvm");
}

TEST_F(ActionEditorFiles, ChangeImageStoresThePictureChosenInTheLoadNpcImageDialog) {
    EventCreator& c = OpenEditor(2);  // "Object Manip."
    ASSERT_TRUE(c.MoveFrame->isVisible());
    // The step is chosen in the right-hand list first; cmdMoveSel_Click(1) then asks for its
    // picture.
    SelectLine(c.lstMoveActs[1], "Change Image");

    dialogs_->AnswerOpen(Full("images/npcs/guard.bmp"));
    c.cmdMoveSel_Click(1);
    const platform::ShownDialog& dialog = Last();
    EXPECT_EQ(dialog.kind, DialogKind::OpenFile);
    EXPECT_EQ(dialog.file.title, "Load NPC Image");
    // Checked as a substring because the full start folder depends on the scratch folder's place.
    EXPECT_NE(dialog.file.startFolder.find("images\\npcs"), std::string::npos) << dialog.file.startFolder;
    EXPECT_EQ(ListLines(c.lstMoveActs[0]), (std::vector<std::string>{"Change Image(\\images\\npcs\\guard.bmp)"}));

    // Cancelled, or a picture outside the program folder: nothing added.
    dialogs_->CancelFile(DialogKind::OpenFile);
    // A cancelled dialog and a refused file both leave the one step added above.
    c.cmdMoveSel_Click(1);
    dialogs_->AnswerOpen(Outside()).AnswerMessage(DialogAnswer::Ok);
    c.cmdMoveSel_Click(1);
    EXPECT_EQ(Last().text, "You can only use files from your 'Morvane' folder!");
    EXPECT_EQ(c.lstMoveActs[0]->count(), 1);

    // Done turns the step list into the action text, which holds the step line exactly as listed.
    c.cmdMove_Click(0);
    EXPECT_EQ(c.edit.EventActionsText, "*Player;:Change Image(\\images\\npcs\\guard.bmp);200^5");
}

TEST_F(ActionEditorFiles, CombatEditorBrowsesForBothEventFieldsAndStartsOnTheFirstEnemy) {
    // Two records split by ",,"; "\Goblin:Warrior:10" is listed as "Goblin-Warrior".
    Content().EnemyList = "\\Goblin:Warrior:10,,\\Orc:Mage:5,,";
    EventCreator& c = OpenEditor(6);  // "Combat"
    ASSERT_TRUE(c.CombatFrame->isVisible());
    std::vector<std::string> buttons;
    // The button order fixes the indices of cmdCombat_Click used below: 0 browses for death, 1 for
    // victory, 2 is Done, 3 is Cancel.
    for (const QPushButton* b : c.CombatFrame->findChildren<QPushButton*>()) buttons.push_back(B(b->text()));
    EXPECT_EQ(buttons, (std::vector<std::string>{"Browse", "Browse", "Done", "Cancel"}));
    ASSERT_EQ(ListLines(c.lstEnemies), (std::vector<std::string>{"Goblin-Warrior", "Orc-Mage"}));
    EXPECT_EQ(c.lstEnemies->currentRow(), 0) << "a new action starts on the first enemy";

    // Two files for "Player Death" are joined by ", "; one for "Player Victory".
    dialogs_->AnswerOpen(Full("events/lost.mve"));
    c.cmdCombat_Click(0);
    EXPECT_EQ(Last().file.title, "Browse for Event File");
    EXPECT_EQ(Last().file.filter, "Morvane Event File (*.mve)|*.mve");
    dialogs_->AnswerOpen(Full("events/feast.mve"));
    // A second death file is appended to the first, not put in its place.
    c.cmdCombat_Click(0);
    dialogs_->AnswerOpen(Full("events/won.mve"));
    c.cmdCombat_Click(1);
    EXPECT_EQ(B(c.txtPDeath->text()), "\\events\\lost.mve, \\events\\feast.mve");
    EXPECT_EQ(B(c.txtPDeath->toolTip()), B(c.txtPDeath->text()));
    EXPECT_EQ(B(c.txtPLife->text()), "\\events\\won.mve");

    // A file outside the program folder leaves the field as it was.
    dialogs_->AnswerOpen(Outside()).AnswerMessage(DialogAnswer::Ok);
    c.cmdCombat_Click(1);
    EXPECT_EQ(Last().text, "You can only use files from your 'Morvane' folder!");
    EXPECT_EQ(B(c.txtPLife->text()), "\\events\\won.mve");

    c.cmdCombat_Click(2);  // "Done"
    EXPECT_FALSE(c.CombatFrame->isVisible());
    // Done empties the list rather than leaving the old entries in it.
    EXPECT_EQ(c.lstEnemies->count(), 0) << "the enemy list is read again when the editor next opens";
    // The action text holds the chosen enemy, then the death files, then the victory file,
    // separated by ";".
    EXPECT_EQ(c.edit.EventActionsText,
              "*Goblin-Warrior;\\events\\lost.mve, \\events\\feast.mve;\\events\\won.mve^6");
}

TEST_F(ActionEditorFiles, CombatDoneWithoutAnEnemyIsRefused) {
    Content().EnemyList.clear();
    EventCreator& c = OpenEditor(6);  // "Combat"
    EXPECT_EQ(c.lstEnemies->count(), 0);
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    // With no enemy to choose, Done stays in the frame and writes no action text; only Cancel
    // leaves, and it clears the busy flag.
    c.cmdCombat_Click(2);  // "Done"
    EXPECT_EQ(Last().text, "You forgot to select an enemy!");
    EXPECT_EQ(Last().title, "Morvane");
    EXPECT_TRUE(c.CombatFrame->isVisible());
    EXPECT_EQ(c.edit.EventActionsText, "");
    c.cmdCombat_Click(3);  // "Cancel"
    EXPECT_FALSE(c.CombatFrame->isVisible());
    EXPECT_FALSE(c.edit.EventCreatorBusy);
}

}  // namespace
}  // namespace mv::test
