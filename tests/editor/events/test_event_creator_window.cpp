// The event editor window driven without a screen: opened from the level
// editor, events composed, edited, removed, restored and reordered, actions
// refused while one is edited, one event saved and loaded into another map,
// and every caption whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "creators/content_lists.h"
#include "editor/events/action_list_rules.h"
#include "editor/events/saved_event_io.h"
#include "editor/events/shop_rules.h"
#include "formats/action_records.h"
#include "formats/event_records.h"
#include "formats/single_item_file.h"
#include "platform/ui/in_sight.h"
#include "platform/ui/selected_line.h"
#include "tests/editor/events/event_creator_fixture.h"
#include "tests/editor/events/event_editor_frames.h"
#include "tests/support/buttons_in_sight.h"
#include "tests/support/label_fit.h"
#include "tests/support/tab_walk.h"
#include "tests/support/typing.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;
using platform::DialogKind;

class EventCreatorWindow : public EventCreatorFixture {};

// The shown option buttons and check boxes whose caption does not fit.
std::vector<std::string> MarkCaptionsCutOff(const QWidget& window) {
    std::vector<std::string> cut;
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !(qobject_cast<const QRadioButton*>(b) || qobject_cast<const QCheckBox*>(b))) continue;
        if (b->sizeHint().width() > b->width()) {
            cut.push_back(platform::ToWin1252(b->text()) + " needs " + std::to_string(b->sizeHint().width()) + " px, has " +
                          std::to_string(b->width()));
        }
    }
    return cut;
}

// How dark the darkest pixel of a button's mark box is drawn (0 black, 255 white).
int DarkestInMark(QAbstractButton* button, QStyle::SubElement indicator) {
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect box = button->style()->subElementRect(indicator, &option, button);
    const QImage image = button->grab().toImage();
    int darkest = 255;
    for (int y = box.top() + 3; y <= box.bottom() - 3; ++y) {
        for (int x = box.left() + 3; x <= box.right() - 3; ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}

TEST_F(EventCreatorWindow, OpensFromTheLevelEditorAndCommitsNewAndEditedEvents) {
    NewMap("20", "20");
    EventCreator& c = OpenEvents();
    EXPECT_TRUE(c.isVisible());
    EXPECT_TRUE(c.eventlistframe->isVisible());
    EXPECT_FALSE(c.eventcreatorframe->isVisible());
    EXPECT_TRUE(editor_->setting);
    EXPECT_EQ(c.width(), c.eventlistframe->width() + 2);

    // A tile event: the trigger tile picked on the map after "Set".
    c.cmdcreate_Click();
    ASSERT_TRUE(c.eventcreatorframe->isVisible());
    EXPECT_EQ(c.width(), c.eventcreatorframe->width() + 2);
    c.txteventname->setText(QStringLiteral("Door"));
    c.cmdsetptt_Click();
    EXPECT_FALSE(c.isVisible());
    ClickMap(3, 4);
    EXPECT_TRUE(c.isVisible());
    EXPECT_EQ(c.eventlabels[4]->text(), QStringLiteral("3, 4"));
    AddGold(c, "5");
    editor_->LChanged = false;
    c.cmddoneevent_Click();
    EXPECT_FALSE(c.eventcreatorframe->isVisible());
    EXPECT_TRUE(editor_->LChanged);
    EXPECT_EQ(LevelEvents(), "\xDC" "Door\xA3" "3;4\xA3\xA3*&Player Gold: += :5^1");
    EXPECT_EQ(ListLines(c.lsteventlist), (std::vector<std::string>{"Door - 3, 4"}));

    // A second event, then the first edited: renamed, it keeps its place.
    CreateGoldEvent(c, "Chest", "7");
    c.lsteventlist->setCurrentRow(0);
    c.cmdedit_Click();
    ASSERT_TRUE(c.eventcreatorframe->isVisible());
    EXPECT_EQ(c.txteventname->text(), QStringLiteral("Door"));
    EXPECT_EQ(ListLines(c.lstevents).size(), 1u);
    c.txteventname->setText(QStringLiteral("Gate"));
    c.cmddoneevent_Click();
    EXPECT_EQ(ListLines(c.lsteventlist), (std::vector<std::string>{"Gate - 3, 4", "Chest - 0, 0"}));

    // The "Events" menu while an event is open for editing, then a new event
    // of the same name: refused, and never a replacement of the edited one.
    c.lsteventlist->setCurrentRow(1);
    c.cmdedit_Click();
    editor_->mnuevents_Click();
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    CreateGoldEvent(c, "Gate", "1");
    EXPECT_EQ(dialogs_->shown().back().text, kDuplicateEventNameText);
    EXPECT_TRUE(c.eventcreatorframe->isVisible());
    c.txteventname->setText(QStringLiteral("Well"));
    c.cmddoneevent_Click();
    EXPECT_EQ(ListLines(c.lsteventlist), (std::vector<std::string>{"Gate - 3, 4", "Chest - 0, 0", "Well - 0, 0"}));

    c.cmdclose_Click();
    EXPECT_FALSE(c.isVisible());
    EXPECT_FALSE(editor_->setting);
}

TEST_F(EventCreatorWindow, AnActionAddedOrMovedBehindACombatIsToldItWillNotRun) {
    WriteFile("\\config\\enemy lists\\enemylist.mvc", "\"\\Orc:Warrior:5,,\"\r\n");
    EventCreator& c = OpenEvents();
    c.cmdcreate_Click();
    c.txteventname->setText(QStringLiteral("Ambush"));
    c.cmdaddevent_Click();
    c.cmdactions_Click(3);  // "Message"
    c.txtmessage->setPlainText(QStringLiteral("Orcs!"));
    c.cmdokmessage_Click();
    c.cmdaddevent_Click();
    c.cmdactions_Click(6);  // "Combat", last: nothing to tell
    ASSERT_EQ(c.lstEnemies->count(), 1);
    c.lstEnemies->setCurrentRow(0);
    c.cmdCombat_Click(2);
    EXPECT_TRUE(dialogs_->shown().empty());

    // Added behind the Combat: told, and kept as the author made it.
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    AddGold(c, "5");
    ASSERT_EQ(dialogs_->shown().size(), 1u);
    EXPECT_EQ(dialogs_->shown().back().text, kBehindCombatText);
    EXPECT_EQ(c.lstevents->count(), 3);

    // The gold moved up before the Combat: nothing to tell; the Combat moved
    // up over it again: told.
    c.lstevents->setCurrentRow(2);
    c.cmdMoveAction_Click(1);  // "Up"
    EXPECT_EQ(dialogs_->shown().size(), 1u);
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    c.lstevents->setCurrentRow(2);
    c.cmdMoveAction_Click(1);
    EXPECT_EQ(dialogs_->shown().size(), 2u);
    std::vector<std::string> codes;
    for (const auto& action : ActionList::Parse(c.edit.EventActionsText).actions) codes.emplace_back(action.Code());
    EXPECT_EQ(codes, (std::vector<std::string>{"2", "6", "1"}));
}

TEST_F(EventCreatorWindow, AClickedEventBecomesTheListsToolTip) {
    NewMap("20", "20");
    EventCreator& c = OpenEvents();
    CreateGoldEvent(c, "Door", "1");
    // A name longer than the list is wide, in the program's bytes.
    CreateGoldEvent(c, "The long way round past the caf\xE9", "2");
    const std::string entry = "The long way round past the caf\xE9 - 0, 0";
    ASSERT_EQ(ListLines(c.lsteventlist), (std::vector<std::string>{"Door - 0, 0", entry}));
    ClickLine(c.lsteventlist, 1);
    EXPECT_EQ(platform::ToWin1252(c.lsteventlist->toolTip()), entry);
    EXPECT_EQ(c.lsteventlist->currentRow(), 1);
}

// Each list of the window shows the line chosen, by a click or an arrow,
// whole as its tool tip.
TEST_F(EventCreatorWindow, EachListsToolTipFollowsTheChoice) {
    EventCreator& c = OpenEvents();
    const std::pair<const char*, QAbstractItemView*> lists[] = {
        {"lsteventlist", c.lsteventlist},     {"lstif", c.lstif},
        {"lstevents", c.lstevents},           {"lstAnswers", c.lstAnswers},
        {"lstMoveActs(0)", c.lstMoveActs[0]}, {"lstMoveActs(1)", c.lstMoveActs[1]},
        {"articlelist", c.articlelist},       {"lstEnemies", c.lstEnemies},
    };
    for (const auto& [name, list] : lists) ExpectTheToolTipFollowsTheChoice(list, name);
}

// Tab into a list marks its first line without choosing it: each command
// that acts on the list's selected line then does nothing.
TEST_F(EventCreatorWindow, AListTakenByTabHasNoLineForItsCommands) {
    NewMap("20", "20");
    Content().ItemList = "\xD7Tonic\xD6" "1\xD6\xD6\\e.mve\xD6" "1\xD6" "1\xD7" "Apple\xD6" "1\xD6\xD6\\e.mve\xD6" "1\xD6" "1";
    EventCreator& c = OpenEvents();
    CreateGoldEvent(c, "First", "1");
    CreateGoldEvent(c, "Second", "2");
    const std::string events = LevelEvents();
    auto tabInto = [&](QAbstractItemView* list) {
        list->clearFocus();
        GiveFocus(list, Qt::TabFocusReason);
        ASSERT_EQ(list->currentIndex().row(), 0);
        ASSERT_EQ(platform::SelectedRow(list), -1);
    };
    struct Case {
        const char* name;
        std::function<QAbstractItemView*()> open;  // fills the list, returns it
        std::function<void()> command;
        std::function<void()> nothingHappened;
    };
    const std::vector<std::string> eventLines = {"First - 0, 0", "Second - 0, 0"};
    std::string actions, conditions;
    const Case cases[] = {
        {"Remove", [&] { return c.lsteventlist; }, [&] { c.cmdremove_Click(); },
         [&] { EXPECT_EQ(LevelEvents(), events); EXPECT_EQ(ListLines(c.lsteventlist), eventLines); }},
        {"Edit", [&] { return c.lsteventlist; }, [&] { c.cmdedit_Click(); },
         [&] { EXPECT_FALSE(c.eventcreatorframe->isVisible()); }},
        {"Dwn", [&] { return c.lsteventlist; }, [&] { c.cmdMoveEvent_Click(1); },
         [&] { EXPECT_EQ(LevelEvents(), events); EXPECT_EQ(ListLines(c.lsteventlist), eventLines); }},
        {"conditions' Remove",
         [&] {
             c.cmdcreate_Click();
             for (const char* value : {"1", "2"}) {
                 c.cmdaddif_Click();
                 c.txtflagname->setText(QStringLiteral("&Key"));
                 c.txtflagvalue->setText(QString::fromLatin1(value));
                 c.cmdokflag_Click();
             }
             AddGold(c, "5");
             AddGold(c, "6");
             conditions = c.edit.EventIfs;
             actions = c.edit.EventActionsText;
             return c.lstif;
         },
         [&] { c.cmdremoveif_Click(); }, [&] { EXPECT_EQ(c.edit.EventIfs, conditions); EXPECT_EQ(c.lstif->count(), 2); }},
        {"Edit Action", [&] { return c.lstevents; }, [&] { c.cmdeditevent_Click(); },
         [&] { EXPECT_FALSE(c.edit.EditingAction); EXPECT_FALSE(c.ChangeVarFrame->isVisible()); }},
        {"Rem Action", [&] { return c.lstevents; }, [&] { c.cmdremoveevent_Click(); },
         [&] { EXPECT_EQ(c.edit.EventActionsText, actions); EXPECT_EQ(c.lstevents->count(), 2); }},
        {"actions' Down", [&] { return c.lstevents; }, [&] { c.cmdMoveAction_Click(0); },
         [&] { EXPECT_EQ(c.edit.EventActionsText, actions); }},
        {"answers' Remove",
         [&] {
             c.cmdaddevent_Click();
             c.cmdactions_Click(7);  // "Get Input"
             for (const char* answer : {"Yes", "No"}) {
                 c.cmdGUI_Click(0);
                 c.txtAnswer[0]->setText(QString::fromLatin1(answer));
                 c.cmdGUI_Click(6);
             }
             return c.lstAnswers;
         },
         [&] { c.cmdGUI_Click(1); }, [&] { EXPECT_EQ(c.lstAnswers->count(), 2); }},
        {"steps' <--",
         [&] {
             c.cmdGUI_Click(3);
             c.cmdaddevent_Click();
             c.cmdactions_Click(2);  // "Object Manip."
             for (const char* step : {"Move Up", "Look Left"}) {
                 ClickLineReading(c.lstMoveActs[1], step);
                 c.cmdMoveSel_Click(1);
             }
             return c.lstMoveActs[0];
         },
         [&] { c.cmdMoveSel_Click(0); },
         [&] { EXPECT_EQ(ListLines(c.lstMoveActs[0]), (std::vector<std::string>{"Move Up", "Look Left"})); }},
        {"steps' Down", [&] { return c.lstMoveActs[0]; }, [&] { c.cmdMoveSel_Click(3); },
         [&] { EXPECT_EQ(ListLines(c.lstMoveActs[0]), (std::vector<std::string>{"Move Up", "Look Left"})); }},
        {"articles' Remove",
         [&] {
             c.cmdMove_Click(1);
             c.cmdaddevent_Click();
             c.cmdactions_Click(1);  // "Shop"
             for (const char* item : {"Tonic", "Apple"}) {
                 c.cmdshop_Click(0);
                 c.optarticle[1]->click();
                 ClickLineReading(c.addarticlelist, item);
                 c.txtprice->setText(QStringLiteral("5"));
                 c.cmdshop_Click(5);
             }
             return c.articlelist;
         },
         [&] { c.cmdshop_Click(1); }, [&] { EXPECT_EQ(c.articlelist->count(), 2); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QAbstractItemView* list = k.open();
        tabInto(list);
        if (HasFatalFailure()) return;
        k.command();
        k.nothingHappened();
    }
}

TEST_F(EventCreatorWindow, AMessageKeepsEveryByteTyped) {
    NewMap("20", "20");
    EventCreator& c = OpenEvents();
    c.cmdcreate_Click();
    c.txteventname->setText(QStringLiteral("Sign"));
    c.cmdaddevent_Click();
    c.cmdactions_Click(3);  // "Message"
    c.txtmessagesource->setText(QStringLiteral("Guard"));
    c.txtmessage->setPlainText(platform::FromWin1252("Old\xA0Mill\n\x80 5"));
    c.cmdokmessage_Click();
    c.cmddoneevent_Click();
    EXPECT_NE(LevelEvents().find("Old\xA0Mill\r\n\x80 5"), std::string::npos) << LevelEvents();
}

TEST_F(EventCreatorWindow, RemoveUndoRemoveAndReorderingMarkTheLevelChanged) {
    NewMap("20", "20");
    EventCreator& c = OpenEvents();
    for (const char* name : {"A", "B", "C"}) CreateGoldEvent(c, name, "1");
    const auto pieces = LevelEventPieces(LevelEvents());
    ASSERT_EQ(pieces.size(), 3u);

    editor_->LChanged = false;
    c.lsteventlist->setCurrentRow(1);
    c.cmdremove_Click();
    EXPECT_TRUE(editor_->LChanged) << "Remove";
    EXPECT_EQ(LevelEventPieces(LevelEvents()), (std::vector<std::string>{pieces[0], pieces[2]}));
    EXPECT_TRUE(c.cmdundoremove->isEnabled());

    editor_->LChanged = false;
    c.cmdundoremove_Click();
    EXPECT_TRUE(editor_->LChanged) << "Undo Remove";
    EXPECT_EQ(LevelEventPieces(LevelEvents()), (std::vector<std::string>{pieces[0], pieces[2], pieces[1]}));
    EXPECT_FALSE(c.cmdundoremove->isEnabled());

    editor_->LChanged = false;
    c.lsteventlist->setCurrentRow(0);
    c.cmdMoveEvent_Click(1);  // "Dwn"
    EXPECT_TRUE(editor_->LChanged) << "Dwn";
    EXPECT_EQ(c.lsteventlist->currentRow(), 1);
    EXPECT_EQ(LevelEventPieces(LevelEvents()), (std::vector<std::string>{pieces[2], pieces[0], pieces[1]}));

    editor_->LChanged = false;
    c.cmdMoveEvent_Click(0);  // "Up"
    EXPECT_TRUE(editor_->LChanged) << "Up";
    EXPECT_EQ(LevelEventPieces(LevelEvents()), (std::vector<std::string>{pieces[0], pieces[2], pieces[1]}));

    // Up on the first entry moves nothing and changes nothing.
    editor_->LChanged = false;
    c.cmdMoveEvent_Click(0);
    EXPECT_FALSE(editor_->LChanged);

    // The removed event belongs to its level: a new map forgets it.
    c.lsteventlist->setCurrentRow(0);
    c.cmdremove_Click();
    c.cmdclose_Click();
    NewMap("20", "20");
    EXPECT_EQ(LevelEvents(), "");
    OpenEvents();
    EXPECT_FALSE(c.cmdundoremove->isEnabled());
    c.cmdundoremove_Click();
    EXPECT_EQ(LevelEvents(), "");
}

TEST_F(EventCreatorWindow, AddActionIsRefusedWhileAnActionIsEditedAndCancelLeavesNothingInEdit) {
    EventCreator& c = OpenEvents();
    c.cmdcreate_Click();
    c.txteventname->setText(QStringLiteral("Tip"));
    AddGold(c, "1");
    AddGold(c, "2");
    c.lstevents->setCurrentRow(0);
    c.cmdeditevent_Click();
    ASSERT_TRUE(c.ChangeVarFrame->isVisible());
    EXPECT_EQ(c.txtvarvalue->text(), QStringLiteral("1"));

    dialogs_->AnswerMessage(DialogAnswer::Ok);
    c.cmdaddevent_Click();
    EXPECT_EQ(dialogs_->shown().back().text, kFinishEditingText);
    EXPECT_FALSE(c.actionsframe->isVisible());
    EXPECT_TRUE(c.ChangeVarFrame->isVisible());

    // OK replaces the edited action in its place.
    c.txtvarvalue->setText(QStringLiteral("10"));
    c.cmdokvar_Click();
    EXPECT_FALSE(c.ChangeVarFrame->isVisible());
    EXPECT_EQ(c.edit.EventActionsText, "*&Player Gold: += :10^1*&Player Gold: += :2^1");

    // Cancel of the event closes the open action frame and the edit with it:
    // a later event's actions are added, never written over another's.
    c.lstevents->setCurrentRow(1);
    c.cmdeditevent_Click();
    ASSERT_TRUE(c.ChangeVarFrame->isVisible());
    c.cmdcancelevent_Click();
    EXPECT_FALSE(c.ChangeVarFrame->isVisible());
    EXPECT_FALSE(c.edit.EditingAction);
    c.cmdcreate_Click();
    c.txteventname->setText(QStringLiteral("Next"));
    AddGold(c, "3");
    EXPECT_EQ(c.edit.EventActionsText, "*&Player Gold: += :3^1");

    // Actions are removed and moved while none is edited.
    AddGold(c, "4");
    c.lstevents->setCurrentRow(1);
    c.cmdMoveAction_Click(1);  // "Up"
    EXPECT_EQ(c.edit.EventActionsText, "*&Player Gold: += :4^1*&Player Gold: += :3^1");
    c.lstevents->setCurrentRow(1);
    c.cmdremoveevent_Click();
    EXPECT_EQ(c.edit.EventActionsText, "*&Player Gold: += :4^1");
}

TEST_F(EventCreatorWindow, ASavedEventLoadsIntoAnotherMapAsANewEvent) {
    WriteFile("\\events\\.keep", "");
    EventCreator& c = OpenEvents();
    c.cmdcreate_Click();

    // Saving without a name is refused before any dialog.
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    c.cmdsaveevent_Click(0);
    EXPECT_EQ(dialogs_->shown().back().text, kNoEventNameText);

    c.txteventname->setText(QStringLiteral("Ambush"));
    c.eventactops[2]->click();  // "Call Activation"
    EXPECT_EQ(c.eventlabels[4]->text(), QStringLiteral("None"));
    EXPECT_FALSE(c.cmdsetptt->isEnabled());
    c.cmdaddif_Click();
    c.txtflagname->setText(QStringLiteral("&Player Gold"));
    c.ifops[0]->setChecked(true);
    c.txtflagvalue->setText(QStringLiteral("100"));
    c.cmdokflag_Click();
    AddGold(c, "-100");

    dialogs_->AnswerSave(Full("events/ambush.mve"));
    c.cmdsaveevent_Click(0);
    const platform::ShownDialog& save = dialogs_->shown().back();
    EXPECT_EQ(save.title, "Save 'Morvane' Event File");
    EXPECT_TRUE(save.file.overwritePrompt);
    const std::string record = "Ambush\xA3-2;-2\xA3\xF4&Player Gold:>=:100\xA3*&Player Gold: += :-100^1";
    EXPECT_EQ(ReadSingleItemFile(folder_ / "events/ambush.mve"), record);
    EXPECT_EQ(LevelEvents(), "");  // saving leaves the level alone
    c.cmdcancelevent_Click();
    c.cmdclose_Click();

    // Another map: loaded, then committed with Done as a new event.
    NewMap("20", "20");
    CreateGoldEvent(OpenEvents(), "Other", "1");
    c.lsteventlist->setCurrentRow(0);
    c.cmdedit_Click();
    dialogs_->AnswerOpen(Full("events/ambush.mve"));
    c.cmdsaveevent_Click(1);
    EXPECT_EQ(dialogs_->shown().back().title, "Load 'Morvane' Event File");
    EXPECT_EQ(c.txteventname->text(), QStringLiteral("Ambush"));
    EXPECT_TRUE(c.eventactops[2]->isChecked());
    EXPECT_EQ(c.eventlabels[4]->text(), QStringLiteral("None"));
    EXPECT_FALSE(c.cmdsetptt->isEnabled());
    EXPECT_EQ(ListLines(c.lstif), (std::vector<std::string>{"&Player Gold >= 100"}));
    EXPECT_EQ(ListLines(c.lstevents).size(), 1u);
    c.cmddoneevent_Click();
    EXPECT_EQ(LevelEventPieces(LevelEvents()).size(), 2u);
    EXPECT_EQ(LevelEventPieces(LevelEvents())[1], record);

    // A damaged file shows a notice and leaves the editor as it was.
    WriteFile("\\events\\broken.mve", "\"Half\xA3" "3;4\"\r\n");
    c.cmdcreate_Click();
    c.txteventname->setText(QStringLiteral("Kept"));
    dialogs_->AnswerOpen(Full("events/broken.mve")).AnswerMessage(DialogAnswer::Ok);
    c.cmdsaveevent_Click(1);
    EXPECT_EQ(dialogs_->shown().back().text.rfind(kLoadEventFailedText, 0), 0u);
    EXPECT_EQ(c.txteventname->text(), QStringLiteral("Kept"));
}

TEST_F(EventCreatorWindow, LoadEventClosesAnActionOpenInEditSoItsOkCannotWriteIntoTheLoadedEvent) {
    const EventRecord saved = EventRecord::Parse("Loaded\xA3-1;-1\xA3\xA3*Bob;Hi^2*Ann;Bye^2");
    ASSERT_TRUE(SaveEvent(folder_ / "events/loaded.mve", saved, nullptr));
    EventCreator& c = OpenEvents();
    c.cmdcreate_Click();
    c.txteventname->setText(QStringLiteral("Composed"));
    AddGold(c, "1");
    AddGold(c, "2");
    c.lstevents->setCurrentRow(1);
    c.cmdeditevent_Click();
    ASSERT_TRUE(c.ChangeVarFrame->isVisible());

    dialogs_->AnswerOpen(Full("events/loaded.mve"));
    c.cmdsaveevent_Click(1);
    EXPECT_EQ(c.txteventname->text(), QStringLiteral("Loaded"));
    EXPECT_FALSE(c.ChangeVarFrame->isVisible()) << "the open action editor closes";
    EXPECT_FALSE(c.edit.EditingAction);
    EXPECT_FALSE(c.edit.EventCreatorBusy);
    // Its OK, had it stayed reachable, must not replace the loaded second action.
    c.cmdokvar_Click();
    const auto actions = ActionList::Parse(c.edit.EventActionsText).actions;
    ASSERT_GE(actions.size(), 2u);
    EXPECT_EQ(actions[0].text, "Bob;Hi^2");
    EXPECT_EQ(actions[1].text, "Ann;Bye^2");
}

TEST_F(EventCreatorWindow, ASavedEventThatDoesNotFitIsRefusedAndNothingChanges) {
    NewMap("20", "20");
    // A fourth field separator, an event separator inside a message that
    // would split the event in two in the level's list, and tile triggers
    // that are no cell of this 20 x 20 level (the game would refuse the map).
    for (const char* record : {"Half\xA3" "3;4\xA3\xA3*Bob;Hi\xA3" "2",
                               "Split\xA3" "3;4\xA3\xA3*Bob;Hi \xDC" "there^2",
                               "Words\xA3" "abc;def\xA3\xA3*Bob;Hi^2",
                               "Wide\xA3" "4294967296;3\xA3\xA3*Bob;Hi^2",
                               "Far\xA3" "700;3\xA3\xA3*Bob;Hi^2"}) {
        SCOPED_TRACE(record);
        WriteFile("\\events\\unfit.mve", FormatSingleItemFile(record));
        EventCreator& c = OpenEvents();
        c.cmdcreate_Click();
        c.txteventname->setText(QStringLiteral("Kept"));
        AddGold(c, "3");
        const std::string actions = c.edit.EventActionsText;
        dialogs_->AnswerOpen(Full("events/unfit.mve")).AnswerMessage(DialogAnswer::Ok);
        c.cmdsaveevent_Click(1);
        EXPECT_EQ(dialogs_->shown().back().text.rfind(kLoadEventFailedText, 0), 0u);
        EXPECT_EQ(c.txteventname->text(), QStringLiteral("Kept"));
        EXPECT_EQ(c.edit.EventActionsText, actions);
        c.cmddoneevent_Click();
        EXPECT_EQ(ListLines(c.lsteventlist), (std::vector<std::string>{"Kept - 0, 0"}));
        c.lsteventlist->setCurrentRow(0);
        c.cmdremove_Click();
    }
}

// A notice over the event editor looks as it does over any other window:
// the editor's white captions stay on its own frames.
TEST_F(EventCreatorWindow, ANoticeOverTheEditorLooksAsOverAnyWindow) {
    EventCreator& c = OpenEvents();
    c.cmdcreate_Click();
    QWidget plain;
    plain.show();
    // The message boxes are children of the window they are shown over.
    auto labelOf = [](QWidget* over) {
        auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Morvane"),
                                    QStringLiteral("Please don't work with events outside the Morvane folder!"),
                                    QMessageBox::Ok, over);
        box->show();
        QLabel* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        EXPECT_NE(label, nullptr);
        const QColor text = label->palette().color(label->foregroundRole());
        const QImage image = label->grab().toImage();
        delete box;
        return std::pair{text, image};
    };
    const auto overEditor = labelOf(&c);
    const auto overPlain = labelOf(&plain);
    EXPECT_EQ(overEditor.first, overPlain.first);
    EXPECT_TRUE(overEditor.second == overPlain.second) << "the label is drawn differently over the editor";
    // The editor's own captions stay white.
    EXPECT_EQ(c.eventlabels[0]->palette().color(c.eventlabels[0]->foregroundRole()), QColor(Qt::white));
}

TEST_F(EventCreatorWindow, AddArticleShowsTheCreatorsOrderAndTakesAnEntryChosenWithTheKeys) {
    ContentLists& lists = Content();
    const ContentLists held = lists;
    lists.EquipList = ",Sword:Zweihander:9:60//,Axe:Hatchet:2:20//";
    lists.ItemList = "\xD7" "Tonic" "\xD6" "1" "\xD7" "Apple" "\xD6" "1";
    lists.SkillList = "/Zap:4:2:Dam:6/Mend:5:1:HP:4";
    EventCreator& c = OpenEvents();
    c.cmdcreate_Click();
    c.cmdaddevent_Click();
    c.cmdactions_Click(1);  // "Shop"
    c.cmdshop_Click(0);     // "Add"
    // Equipment and skills sorted as the creators' boxes show them; items in
    // the list's own order.
    EXPECT_EQ(ListLines(c.addarticlelist), (std::vector<std::string>{"Hatchet-Axe", "Zweihander-Sword"}));
    // Keys move the selection without a click: the entry is picked all the
    // same. The first Down picks the line the focus marked, the next one on.
    GiveFocus(c.addarticlelist, Qt::TabFocusReason);
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Down);
    EXPECT_EQ(B(c.txtprice->text()), ProposedEquipmentPrice("Sword:Zweihander:9:60//"));
    // A price typed into the box replaces the proposed one.
    ClickInto(c.txtprice);
    TypeText(QStringLiteral("100"));
    EXPECT_EQ(B(c.txtprice->text()), "100");
    c.optarticle[1]->click();
    EXPECT_EQ(ListLines(c.addarticlelist), (std::vector<std::string>{"Tonic", "Apple"}));
    c.optarticle[2]->click();
    EXPECT_EQ(ListLines(c.addarticlelist), (std::vector<std::string>{"Mend-HP", "Zap-Dam"}));
    GiveFocus(c.addarticlelist, Qt::TabFocusReason);
    PressKey(Qt::Key_Down);
    EXPECT_EQ(B(c.txtprice->text()), ProposedSkillPrice("Mend:5:1:HP:4"));
    lists = held;
}

// The article picked stays the line the list shows: a Ctrl+click on it or
// a click below the lines keeps it highlighted, and OK adds it by that line.
TEST_F(EventCreatorWindow, TheArticlePickedStaysTheLineShownAndAdded) {
    ContentLists& lists = Content();
    const ContentLists held = lists;
    lists.EquipList = ",Sword:Zweihander:9:60//,Axe:Hatchet:2:20//";
    EventCreator& c = OpenEvents();
    c.cmdcreate_Click();
    c.cmdaddevent_Click();
    c.cmdactions_Click(1);  // "Shop"
    c.cmdshop_Click(0);     // "Add"
    ClickLineReading(c.addarticlelist, "Zweihander-Sword");
    ClickLine(c.addarticlelist, 1, Qt::ControlModifier);
    EXPECT_EQ(platform::SelectedLine(c.addarticlelist), "Zweihander-Sword") << "after a Ctrl+click";
    EXPECT_TRUE(ClickBelowTheLines(c.addarticlelist));
    EXPECT_EQ(platform::SelectedLine(c.addarticlelist), "Zweihander-Sword") << "after a click below the lines";
    c.txtprice->setText(QStringLiteral("5"));
    c.cmdshop_Click(5);
    EXPECT_EQ(ListLines(c.articlelist), std::vector<std::string>{"Zweihander-Sword $(5)"});
    lists = held;
}

TEST_F(EventCreatorWindow, TheMarksOfOptionButtonsAndCheckBoxesShow) {
    EventCreator& c = OpenEvents();
    c.cmdcreate_Click();
    ASSERT_TRUE(c.eventactops[0]->isChecked());
    EXPECT_LT(DarkestInMark(c.eventactops[0], QStyle::SE_RadioButtonIndicator), 128) << "the chosen trigger";
    EXPECT_GT(DarkestInMark(c.eventactops[1], QStyle::SE_RadioButtonIndicator), 128) << "a trigger not chosen";
    c.cmdaddevent_Click();
    c.cmdactions_Click(1);  // "Shop"
    ASSERT_TRUE(c.chkops[0]->isChecked());
    EXPECT_LT(DarkestInMark(c.chkops[0], QStyle::SE_CheckBoxIndicator), 128) << "a ticked check box";
}

TEST_F(EventCreatorWindow, EveryCaptionShowsItsWholeText) {
    EventCreator& c = OpenEvents();
    EXPECT_EQ(LabelsCutOff(c), std::vector<std::string>{}) << "event list";
    c.cmdcreate_Click();
    EXPECT_EQ(LabelsCutOff(c), std::vector<std::string>{}) << "event creator";
    EXPECT_EQ(MarkCaptionsCutOff(c), std::vector<std::string>{}) << "event creator";
    c.cmdaddif_Click();
    EXPECT_EQ(LabelsCutOff(c), std::vector<std::string>{}) << "Add If";
    c.cmdcancelflag_Click();
    c.cmdaddevent_Click();
    EXPECT_EQ(LabelsCutOff(c), std::vector<std::string>{}) << "Actions";
    c.cmdcancelactions_Click();
    // Each action editor in turn, by its chooser button.
    for (int button : {0, 1, 2, 3, 4, 6, 7, 8, 10}) {
        c.cmdaddevent_Click();
        c.cmdactions_Click(button);
        EXPECT_EQ(LabelsCutOff(c), std::vector<std::string>{}) << "action button " << button;
        EXPECT_EQ(MarkCaptionsCutOff(c), std::vector<std::string>{}) << "action button " << button;
        if (button == 1) {
            c.cmdshop_Click(0);
            EXPECT_EQ(LabelsCutOff(c), std::vector<std::string>{}) << "Add Article";
            EXPECT_EQ(MarkCaptionsCutOff(c), std::vector<std::string>{}) << "Add Article";
        }
        if (button == 7) {
            c.cmdGUI_Click(0);
            EXPECT_EQ(LabelsCutOff(c), std::vector<std::string>{}) << "New Answer";
        }
        c.cmdcancelevent_Click();
        c.cmdcreate_Click();
    }
}

// The text of the label standing right over `control` in its frame: its
// lower edge a few pixels above the control at most, its left edge over it.
std::string LabelOver(const QWidget* control) {
    const QRect below = control->geometry();
    for (const QLabel* label : control->parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        const int gap = below.top() - label->geometry().bottom() - 1;
        if (gap >= 0 && gap <= 6 && label->x() >= below.left() - 4 && label->x() < below.right())
            return platform::ToWin1252(label->text());
    }
    return "(none)";
}

TEST_F(EventCreatorWindow, TheShopsArticlesAndTheStepVocabularyAreCaptioned) {
    EventCreator& c = OpenEvents();
    c.cmdcreate_Click();
    c.cmdaddevent_Click();
    c.cmdactions_Click(1);  // "Shop"
    ASSERT_TRUE(c.ShopFrame->isVisible());
    EXPECT_EQ(LabelOver(c.articlelist), "Articles For Sale:");
    c.cmdcancelevent_Click();
    c.cmdcreate_Click();
    c.cmdaddevent_Click();
    c.cmdactions_Click(2);  // "Object Manip."
    ASSERT_TRUE(c.MoveFrame->isVisible());
    EXPECT_EQ(LabelOver(c.lstMoveActs[1]), "List of Actions:");
    EXPECT_EQ(LabelOver(c.lstMoveActs[0]), "List of Current Actions:");
}

// Each frame of the window, opened in turn as the author opens it: every
// button lies inside what its frame and the window show, and nothing covers
// it.
TEST_F(EventCreatorWindow, EveryButtonOfEachFrameCanBeClicked) {
    ForEachEventEditorFrame(OpenEvents(), [](QGroupBox& frame, const std::string& name) {
        ASSERT_TRUE(frame.isVisible()) << name;
        EXPECT_EQ(ButtonsOutOfSight(frame), std::vector<std::string>{}) << name;
    });
}

// Each frame of the window, opened in turn as the author opens it, covers
// what lies under it (the event list under the event creator, the creator
// under each small frame): Tab and Backtab, from the frame's first control,
// stop only at what the window shows.
TEST_F(EventCreatorWindow, TabStopsOnlyAtWhatEachFrameLeavesInSight) {
    ForEachEventEditorFrame(OpenEvents(), [](QGroupBox& frame, const std::string& name) {
        SCOPED_TRACE(name);
        QWidget* first = FirstTabStop(frame);
        ASSERT_NE(first, nullptr);
        GiveFocus(first, Qt::OtherFocusReason);
        EXPECT_EQ(StopsOutOfSight(), std::vector<std::string>{});
    });
}

// The button of `frame` itself (not of a frame in it) with `caption`.
QPushButton* ButtonOf(const QWidget* frame, const char* caption) {
    for (QPushButton* b : frame->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->text() == QLatin1String(caption)) return b;
    ADD_FAILURE() << "no button \"" << caption << "\"";
    return nullptr;
}

// Each state the author brings the window to with the mouse puts the focus
// on the control it is for: a frame shown, the first control of its Tab
// round (the box the action's text goes in); a frame closed, the button
// that opened it, also for an action frame reached through the chooser. The
// control is in sight, and a word typed there changes nothing else: the
// event's name stays as typed while the action's boxes take the keys.
TEST_F(EventCreatorWindow, EachStateGivesTheKeysToTheControlItIsFor) {
    NewMap("20", "20");
    EventCreator& c = OpenEvents();
    struct State {
        std::string name;
        std::function<void()> enter;
        std::function<QWidget*()> focus;  // the control the state is for
    };
    const auto click = [](const std::function<QWidget*()>& control) {
        return [control] {
            QWidget* w = control();
            if (w != nullptr) ClickInto(w);
        };
    };
    std::vector<State> states = {
        {"the event list", [] {}, [&] { return c.lsteventlist; }},
        {"Create", click([&] { return c.cmdcreate; }), [&] { return c.txteventname; }},
        {"Add If", click([&] { return c.cmdaddif; }), [&] { return c.txtflagname; }},
        {"Add If's Cancel", click([&] { return ButtonOf(c.addifframe, "Cancel"); }), [&] { return c.cmdaddif; }},
        {"Add Action", click([&] { return c.cmdaddevent; }), [&] { return c.cmdactions[0]; }},
        {"the chooser's Cancel", click([&] { return ButtonOf(c.actionsframe, "Cancel"); }),
         [&] { return c.cmdaddevent; }},
    };
    const struct {
        int button;
        QGroupBox* EventCreator::*frame;
        QWidget* (*first)(EventCreator&);
        const char* opensInside;  // a button of the frame that opens a frame in it
        QGroupBox* EventCreator::*inner;
        QWidget* (*innerFirst)(EventCreator&);
    } kFrames[] = {
        {0, &EventCreator::ChangeVarFrame, [](EventCreator& e) -> QWidget* { return e.txtvarname; }},
        {1, &EventCreator::ShopFrame, [](EventCreator& e) -> QWidget* { return e.articlelist; }, "Add",
         &EventCreator::addarticleframe, [](EventCreator& e) -> QWidget* { return e.optarticle[0]; }},
        {2, &EventCreator::MoveFrame, [](EventCreator& e) -> QWidget* { return e.txtObjName; }},
        {3, &EventCreator::MessageFrame, [](EventCreator& e) -> QWidget* { return e.txtmessagesource; }},
        {4, &EventCreator::WarpFrame, [](EventCreator& e) -> QWidget* { return e.txttarglev; }},
        {6, &EventCreator::CombatFrame, [](EventCreator& e) -> QWidget* { return e.lstEnemies; }},
        {7, &EventCreator::GUIFrame, [](EventCreator& e) -> QWidget* { return e.txtAMessage; }, "Add",
         &EventCreator::NAFrame, [](EventCreator& e) -> QWidget* { return e.txtAnswer[0]; }},
        {8, &EventCreator::MMFrame, [](EventCreator& e) -> QWidget* { return e.optMM[0]; }},
        {10, &EventCreator::JEframe, [](EventCreator& e) -> QWidget* { return e.txtJE[0]; }},
    };
    for (const auto& f : kFrames) {
        QGroupBox* frame = c.*f.frame;
        const std::string name = frame->title().toStdString();
        states.push_back({name,
                          [&c, f] {
                              ClickInto(c.cmdaddevent);
                              ClickInto(c.cmdactions[static_cast<std::size_t>(f.button)]);
                          },
                          [&c, f] { return f.first(c); }});
        if (f.opensInside != nullptr) {
            QGroupBox* inner = c.*f.inner;
            states.push_back({inner->title().toStdString(), click([frame, f] { return ButtonOf(frame, f.opensInside); }),
                              [&c, f] { return f.innerFirst(c); }});
            states.push_back({inner->title().toStdString() + "'s Cancel", click([inner] { return ButtonOf(inner, "Cancel"); }),
                              [frame, f] { return static_cast<QWidget*>(ButtonOf(frame, f.opensInside)); }});
        }
        states.push_back({name + "'s Cancel", click([frame] { return ButtonOf(frame, "Cancel"); }),
                          [&] { return c.cmdaddevent; }});
    }
    states.push_back({"the event's Cancel", click([&] { return c.cmdcancelevent; }), [&] { return c.cmdcreate; }});

    ClickInto(c.lsteventlist);
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        state.enter();
        QApplication::processEvents();
        EXPECT_EQ(FocusFaults(state.focus()), std::vector<std::string>{});
        if (state.name == "Create") c.txteventname->setText(QStringLiteral("Gate"));
    }
    EXPECT_EQ(c.txteventname->text(), QStringLiteral("Gate"));
}

// Under the action chooser, which covers "Player Touchs Tile" and "Call
// Activation" but not "Player Enters", the arrows leave the covered triggers
// alone: Up and Down from Player Enters check nothing out of sight. With the
// chooser closed, Up checks Player Touchs Tile.
TEST_F(EventCreatorWindow, TheArrowsCheckNoTriggerUnderTheActionChooser) {
    NewMap("20", "20");
    EventCreator& c = OpenEvents();
    ClickInto(c.cmdcreate);
    ClickInto(c.cmdaddevent);
    QApplication::processEvents();
    ASSERT_TRUE(c.actionsframe->isVisible());
    ASSERT_FALSE(platform::InSight(c.eventactops[0]));
    ASSERT_TRUE(platform::InSight(c.eventactops[1]));
    ASSERT_FALSE(platform::InSight(c.eventactops[2]));
    GiveFocus(c.eventactops[1], Qt::MouseFocusReason);
    c.eventactops[1]->click();
    for (const Qt::Key arrow : {Qt::Key_Up, Qt::Key_Down}) {
        PressKey(arrow);
        EXPECT_TRUE(c.eventactops[1]->isChecked()) << "an arrow checked a trigger under the chooser";
        EXPECT_EQ(QApplication::focusWidget(), c.eventactops[1]);
    }
    c.cmdcancelactions_Click();
    QApplication::processEvents();
    GiveFocus(c.eventactops[1], Qt::MouseFocusReason);
    PressKey(Qt::Key_Up);
    EXPECT_TRUE(c.eventactops[0]->isChecked());
    c.cmdcancelevent_Click();
}

// The event list's commands under the event creator take no key: Tab never
// brings the focus to Remove, and Space where the focus was left on Close
// neither closes the editor nor removes the event being edited.
TEST_F(EventCreatorWindow, TheEventListsCommandsUnderTheCreatorTakeNoKey) {
    NewMap("20", "20");
    EventCreator& c = OpenEvents();
    CreateGoldEvent(c, "First", "1");
    const std::string events = LevelEvents();
    ClickLine(c.lsteventlist, 0);
    c.cmdedit_Click();
    ASSERT_TRUE(c.eventcreatorframe->isVisible());
    GiveFocus(c.cmdremove, Qt::TabFocusReason);
    EXPECT_NE(QApplication::focusWidget(), c.cmdremove);
    EXPECT_TRUE(Shows(QApplication::focusWidget()));
    for (QWidget* listSide : {static_cast<QWidget*>(c.lsteventlist), static_cast<QWidget*>(c.cmdremove),
                              static_cast<QWidget*>(c.cmdclose)}) {
        GiveFocus(listSide, Qt::OtherFocusReason);
        PressKey(Qt::Key_Space);
        PressKey(Qt::Key_Down);
    }
    EXPECT_TRUE(c.isVisible());
    EXPECT_TRUE(c.eventcreatorframe->isVisible());
    EXPECT_EQ(LevelEvents(), events);
}

}  // namespace
}  // namespace mv::test
