// The event editor's action list, its chooser and the action editors.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "creators/content_lists.h"
#include "editor/events/action_checks.h"
#include "editor/events/action_list_rules.h"
#include "editor/events/event_creator.h"
#include "editor/events/event_creator_widgets.h"
#include "editor/events/event_text_checks.h"
#include "editor/events/shop_rules.h"
#include "editor/map/level_maker.h"
#include "formats/content_list_file.h"
#include "formats/level_objects.h"
#include "platform/system/text_encoding.h"
#include "platform/system/stored_path.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/plain_text_box.h"
#include "platform/ui/selected_line.h"
#include "state/shared_services.h"
#include "state/text_checks.h"

namespace mv {

// Callers pass the place as an int cast from EventTextPlace and it is cast back here. When
// CheckEventText finds a problem, its notice is shown and true tells the caller to stop. An empty
// result means the text is accepted and nothing is shown.
bool EventCreator::Refused(const std::string& text, int place) {
    if (auto notice = CheckEventText(text, static_cast<EventTextPlace>(place))) {
        Notice(*notice);
        return true;
    }
    return false;
}

// Each action editor is a hidden child of the event editor frame, centred in a 369 by 297 area.
// For example, w=250 and h=200 give x=59 and y=48. The filled background lets the frame cover the
// controls underneath it. OpenActionFrame is what later shows it.
QGroupBox* EventCreator::ActionFrame(const char* caption, int w, int h) {
    auto* frame = new QGroupBox(QString::fromLatin1(caption), eventcreatorframe);
    frame->setAutoFillBackground(true);
    frame->setGeometry((369 - w) / 2, (297 - h) / 2, w, h);
    frame->hide();
    return frame;
}

// Builds the action chooser and the Change Variable, Message, Warp, Multimedia and Journal
// editors. Every OK button stores through its own handler, and most Cancel buttons go straight to
// CloseActionFrames.
void EventCreator::BuildActionFrames() {
    actionsframe = ActionFrame("Actions", 250, 200);
    const char* kinds[] = {"Change Variable", "Shop",      "Object Manip.",     "Message",     "Warp",
                           "Article Manip.",  "Combat",    "Get Input",         "Multimedia Manip.", "Level Manip.",
                           "Journal Entry"};
    // The buttons follow the order of kinds, which cmdactions_Click's kFrames table must match.
    // i%2 picks the column and i/2 the row: i=5 lands at x=126, y=74, and i=10 at x=8, y=158.
    for (int i = 0; i < 11; ++i) {
        cmdactions[i] = Button(actionsframe, kinds[i], 8 + (i % 2) * 118, 18 + (i / 2) * 28, 114,
                               [this, i] { cmdactions_Click(i); });
    }
    // Cancel takes the right-hand slot of row 5, beside the Journal Entry button.
    Button(actionsframe, "Cancel", 126, 18 + 5 * 28, 114, [this] { cmdcancelactions_Click(); });

    ChangeVarFrame = ActionFrame("Change Variable Action", 240, 180);
    Label(ChangeVarFrame, "Variable Name:", 8, 18, 200);
    txtvarname = Edit(ChangeVarFrame, 8, 36, 224);
    // The button group makes the three operations exclusive. Increase is checked by default, which
    // is also what CloseActionFrames restores.
    auto* ops = new QButtonGroup(ChangeVarFrame);
    const char* opCaptions[] = {"Increase Value", "Decrease Value", "Set Value"};
    for (int i = 0; i < 3; ++i) {
        varops[i] = Radio(ChangeVarFrame, opCaptions[i], 8, 60 + 18 * i, 200);
        ops->addButton(varops[i]);
    }
    varops[0]->setChecked(true);
    Label(ChangeVarFrame, "Value:", 8, 116, 60);
    txtvarvalue = Edit(ChangeVarFrame, 70, 114, 162);
    Button(ChangeVarFrame, "OK", 8, 146, 108, [this] { cmdokvar_Click(); });
    Button(ChangeVarFrame, "Cancel", 124, 146, 108, [this] { CloseActionFrames(); });

    MessageFrame = ActionFrame("Message Action", 300, 200);
    Label(MessageFrame, "Message Source:", 8, 18, 200);
    txtmessagesource = Edit(MessageFrame, 8, 36, 284);
    Label(MessageFrame, "Message:", 8, 60, 200);
    // A multi-line box, so the message may hold line breaks; cmdokmessage_Click converts them on
    // OK.
    txtmessage = new platform::PlainTextBox(MessageFrame);
    txtmessage->setGeometry(8, 78, 284, 84);
    Button(MessageFrame, "OK", 8, 168, 138, [this] { cmdokmessage_Click(); });
    Button(MessageFrame, "Cancel", 154, 168, 138, [this] { CloseActionFrames(); });

    WarpFrame = ActionFrame("Warp Action", 260, 150);
    Label(WarpFrame, "Target Level:", 8, 18, 200);
    txttarglev = Edit(WarpFrame, 8, 36, 180);
    Button(WarpFrame, "Browse", 192, 34, 60, [this] { cmdbrowsewarp_Click(); });
    Label(WarpFrame, "Target X:", 8, 66, 60);
    txttargxy[0] = Edit(WarpFrame, 70, 64, 50);
    Label(WarpFrame, "Target Y:", 130, 66, 60);
    txttargxy[1] = Edit(WarpFrame, 192, 64, 60);
    Button(WarpFrame, "OK", 8, 116, 118, [this] { cmdokwarp_Click(); });
    Button(WarpFrame, "Cancel", 134, 116, 118, [this] { CloseActionFrames(); });

    MMFrame = ActionFrame("Multimedia Manipulation Action", 300, 150);
    // The group keeps exactly one of the two options checked. cmdMM_Click's Index reads 0 and 1 as
    // the Browse buttons, 2 as Done, and anything else as Cancel.
    auto* mm = new QButtonGroup(MMFrame);
    optMM[0] = Radio(MMFrame, "Change Level Music", 8, 20, 200);
    txtMM[0] = Edit(MMFrame, 8, 40, 216);
    Button(MMFrame, "Browse", 228, 38, 64, [this] { cmdMM_Click(0); });
    optMM[1] = Radio(MMFrame, "Play .wav File", 8, 66, 200);
    txtMM[1] = Edit(MMFrame, 8, 86, 216);
    Button(MMFrame, "Browse", 228, 84, 64, [this] { cmdMM_Click(1); });
    mm->addButton(optMM[0]);
    mm->addButton(optMM[1]);
    optMM[0]->setChecked(true);
    Button(MMFrame, "Done", 8, 116, 138, [this] { cmdMM_Click(2); });
    Button(MMFrame, "Cancel", 154, 116, 138, [this] { cmdMM_Click(3); });

    JEframe = ActionFrame("Journal Entry", 300, 190);
    const char* je[] = {"Subject Title:", "Subject Body:", "Deactivation Variable:"};
    for (int i = 0; i < 3; ++i) {
        auto* label = Label(JEframe, je[i], 8, 18 + 46 * i, 200);
        txtJE[i] = Edit(JEframe, 8, 36 + 46 * i, 284);
        // Only the third label, the deactivation variable, gets this tool tip.
        if (i == 2) {
            label->setToolTip(
                "The variable that (if set to \"true\") will make the journal show that this entry is completed. "
                "Enter in the variable WITHOUT an ampersand (program will add ampersand itself)");
        }
    }
    Button(JEframe, "OK", 8, 158, 138, [this] { cmdJE_Click(0); });
    Button(JEframe, "Cancel", 154, 158, 138, [this] { cmdJE_Click(1); });
}

// The array is indexed by the integer value of EventFrame, so its order must follow the enum.
// Every frame is hidden first, so at most one editor shows at a time. A value that falls on a null
// slot only hides.
void EventCreator::OpenActionFrame(EventFrame frame) {
    QGroupBox* frames[] = {nullptr,      nullptr,   actionsframe, ChangeVarFrame, MessageFrame, WarpFrame,
                           ShopFrame,    MoveFrame, CombatFrame,  GUIFrame,       MMFrame,      JEframe};
    for (auto* f : frames) {
        if (f) f->hide();
    }
    if (auto* f = frames[static_cast<int>(frame)]) {
        f->show();
        // Raising keeps the shown editor above the event editor's own controls.
        f->raise();
    }
}

// Hides every action editor along with the sub-frames for answers, articles and conditions. It
// then resets each editor's boxes, radios and check boxes to their defaults. Only after that is
// the edit state told that the frame closed.
void EventCreator::CloseActionFrames() {
    OpenActionFrame(EventFrame::None);
    NAFrame->hide();
    addarticleframe->hide();
    addifframe->hide();
    txtflagname->clear();
    txtflagvalue->clear();
    // Every editor's boxes emptied, as its own Cancel leaves them.
    txtvarname->clear();
    txtvarvalue->clear();
    varops[0]->setChecked(true);
    txtmessagesource->clear();
    txtmessage->clear();
    txttarglev->clear();
    txttargxy[0]->clear();
    txttargxy[1]->clear();
    txtMM[0]->clear();
    txtMM[1]->clear();
    optMM[0]->setChecked(true);
    for (auto* box : txtJE) box->clear();
    lstAnswers->clear();
    txtAMessage->clear();
    lstMoveActs[0]->clear();
    // Emptying the step list means the next Object Manip editor starts blank; FillActionEditor
    // refills it when an action is edited.
    steps = {};
    txtPDeath->clear();
    txtPLife->clear();
    lstEnemies->clear();
    articlelist->clear();
    edit.ShopArticles.clear();
    // The shop's three options default to checked.
    for (auto* c : chkops) c->setChecked(true);
    edit.CloseActionFrame();
}

// Rebuilds the action list from EventActionsText through ActionDisplayLines. It then clears the
// selection, so Edit and Remove need a fresh click.
void EventCreator::DrawActions() {
    lstevents->clear();
    for (const auto& line : ActionDisplayLines(edit.EventActionsText)) lstevents->addItem(Text(line));
    lstevents->setCurrentRow(-1);
}

// A copy of the text taken before storing lets BehindCombatNotice compare the old and new action
// texts. Its notice appears only after the list is redrawn and the editor closed.
void EventCreator::Store(const ActionData& data) {
    const std::string before = edit.EventActionsText;
    edit.StoreAction(data);
    DrawActions();
    CloseActionFrames();
    if (const auto notice = BehindCombatNotice(before, edit.EventActionsText)) Notice(*notice);
}

// BeginAddAction decides the outcome. It may refuse while another action is being edited (a notice
// is shown), it may ignore the click silently, or it may open the chooser.
void EventCreator::cmdaddevent_Click() {
    switch (edit.BeginAddAction()) {
        case EventEditState::AddAction::RefusedEditing:
            Notice(kFinishEditingText);
            return;
        case EventEditState::AddAction::Ignored:
            return;
        case EventEditState::AddAction::Opened:
            OpenActionFrame(EventFrame::Chooser);
            return;
    }
}

// Index follows the chooser's button order. Article Manip. (5) and Level Manip. (9) map to None
// and behave like Cancel. For example, Index 6 (Combat) first fills the enemy list through
// DrawCombat, and Index 2 fills the object list through UpdateOM. The frame is shown only after
// that.
void EventCreator::cmdactions_Click(int Index) {
    static constexpr EventFrame kFrames[] = {EventFrame::ChangeVariable, EventFrame::Shop,    EventFrame::ObjectManip,
                                             EventFrame::Message,        EventFrame::Warp,    EventFrame::None,
                                             EventFrame::Combat,         EventFrame::GetInput, EventFrame::Multimedia,
                                             EventFrame::None,           EventFrame::Journal};
    const EventFrame frame = kFrames[Index];
    if (frame == EventFrame::None) {
        cmdcancelactions_Click();
        return;
    }
    if (frame == EventFrame::ObjectManip) UpdateOM();
    if (frame == EventFrame::Combat) DrawCombat();
    // The state records the chosen frame before it is shown, so the later OK stores the matching
    // kind.
    edit.ChooseActionFrame(frame);
    OpenActionFrame(frame);
}

void EventCreator::cmdcancelactions_Click() { CloseActionFrames(); }

// BeginEditAction takes the selected row and returns the parsed action, or nothing, in which case
// the click does nothing. It also sets edit.openFrame, which names the editor to show once its
// boxes are filled.
void EventCreator::cmdeditevent_Click() {
    const auto data = edit.BeginEditAction(platform::SelectedRow(lstevents));
    if (!data) return;
    FillActionEditor(*data);
    OpenActionFrame(edit.openFrame);
}

// Dispatches on the variant's kind and fills only that editor's widgets. A kind not listed here
// leaves every box as it was.
void EventCreator::FillActionEditor(const ActionData& data) {
    if (auto* a = std::get_if<ChangeVariableAction>(&data)) {
        txtvarname->setText(Text(a->name));
        // An op matching none of the three constants leaves the radios as they were, which is
        // Increase after CloseActionFrames.
        if (a->op == ChangeVariableAction::kIncrease) varops[0]->setChecked(true);
        if (a->op == ChangeVariableAction::kDecrease) varops[1]->setChecked(true);
        if (a->op == ChangeVariableAction::kSet) varops[2]->setChecked(true);
        txtvarvalue->setText(Text(a->value));
    } else if (auto* m = std::get_if<MessageAction>(&data)) {
        txtmessagesource->setText(Text(m->source));
        txtmessage->setPlainText(Text(m->text));
    } else if (auto* w = std::get_if<WarpAction>(&data)) {
        txttarglev->setText(Text(w->level));
        txttargxy[0]->setText(Text(w->x));
        txttargxy[1]->setText(Text(w->y));
    } else if (auto* s = std::get_if<ShopAction>(&data)) {
        edit.ShopArticles.clear();
        // Each article's built text is prefixed with a backquote. Articles A and B give "`A`B",
        // and RedrawShop draws from that text.
        for (const auto& article : s->articles) edit.ShopArticles += '`' + article.Build();
        // FlagValue turns each stored flag into a number, and any non-zero value checks the box.
        chkops[0]->setChecked(ShopAction::FlagValue(s->canRepair) != 0);
        chkops[1]->setChecked(ShopAction::FlagValue(s->canSell) != 0);
        chkops[2]->setChecked(ShopAction::FlagValue(s->canBuy) != 0);
        txtshopname->setText(Text(s->shopName));
        txtwelcome->setText(Text(s->welcome));
        // The picture is kept in the edit state rather than in a widget. RedrawShop comes last,
        // once ShopArticles and the picture are in place.
        edit.ShopkeeperPic = s->picture;
        RedrawShop();
    } else if (auto* o = std::get_if<ObjectManipAction>(&data)) {
        // UpdateOM fills the object list first, and the stored object name is set after it as the
        // combo's edit text.
        UpdateOM();
        txtObjName->setEditText(Text(o->object));
        txtDelay->setText(Text(o->delay));
        steps = {};
        for (const auto& step : o->steps) {
            // Steps with empty text are skipped. The kept lines live in steps and are mirrored
            // into the first move list.
            if (!step.text.empty()) steps.lines.push_back(step.text);
        }
        lstMoveActs[0]->clear();
        for (const auto& line : steps.lines) lstMoveActs[0]->addItem(Text(line));
    } else if (auto* c = std::get_if<CombatAction>(&data)) {
        // The stored enemy is handed to DrawCombat while it fills the enemy list.
        DrawCombat(c->enemy);
        txtPDeath->setText(Text(c->defeatEvents));
        txtPLife->setText(Text(c->victoryEvents));
    } else if (auto* mm = std::get_if<MultimediaAction>(&data)) {
        // PlaysSound picks which radio is checked. Both paths are still put back in their boxes,
        // so switching options keeps the other value.
        optMM[mm->PlaysSound() ? 1 : 0]->setChecked(true);
        txtMM[0]->setText(Text(mm->musicPath));
        txtMM[1]->setText(Text(mm->soundName));
    } else if (auto* g = std::get_if<GetInputAction>(&data)) {
        txtAMessage->setText(Text(g->question));
        lstAnswers->clear();
        for (const auto& answer : g->answers) lstAnswers->addItem(Text(answer.Build()));
    } else if (auto* j = std::get_if<JournalEntry>(&data)) {
        txtJE[0]->setText(Text(j->title));
        txtJE[1]->setText(Text(j->body));
        txtJE[2]->setText(Text(j->variable));
    }
}

// RemoveAction checks the row and drops the action from the text; on refusal the list is left
// alone. Only that row is taken out rather than redrawing the whole list. takeItem hands back the
// item, which is deleted here.
void EventCreator::cmdremoveevent_Click() {
    const int row = platform::SelectedRow(lstevents);
    if (!edit.RemoveAction(row)) return;
    delete lstevents->takeItem(row);
    lstevents->setCurrentRow(-1);
}

// Index 1 moves the action up (-1) and any other Index moves it down (+1). MoveAction returns the
// row to select, or a negative value when nothing moved. The list is redrawn and the selection
// follows the moved action.
void EventCreator::cmdMoveAction_Click(int Index) {
    const std::string before = edit.EventActionsText;
    const int selected = edit.MoveAction(platform::SelectedRow(lstevents), Index == 1 ? -1 : +1);
    if (selected < 0) return;
    DrawActions();
    lstevents->setCurrentRow(selected);
    if (const auto notice = BehindCombatNotice(before, edit.EventActionsText)) Notice(*notice);
}

// TypedTexts reads each box under its field name and gathers a single refusal. Those checks run
// first, then each text is checked for the Change Variable place.
void EventCreator::cmdokvar_Click() {
    platform::TypedTexts typed;
    const std::string name = typed.Read(txtvarname->text(), "Variable Name");
    const std::string value = typed.Read(txtvarvalue->text(), "Value");
    if (typed.refused()) return Notice(typed.notice());
    if (Refused(name, int(EventTextPlace::ChangeVariable)) || Refused(value, int(EventTextPlace::ChangeVariable))) {
        return;
    }
    // Increase is the fallback whenever neither Decrease nor Set is checked.
    const std::string_view op = varops[1]->isChecked()   ? ChangeVariableAction::kDecrease
                                : varops[2]->isChecked() ? ChangeVariableAction::kSet
                                                         : ChangeVariableAction::kIncrease;
    Store(ChangeVariableAction{name, std::string(op), value});
}

// The message text comes from the box's document, read under the field name "Message".
void EventCreator::cmdokmessage_Click() {
    platform::TypedTexts typed;
    const std::string source = typed.Read(txtmessagesource->text(), "Message Source");
    const std::string text = typed.Read(platform::DocumentText(*txtmessage->document()), "Message");
    if (typed.refused()) return Notice(typed.notice());
    // Line breaks are kept as the game shows them: CR LF.
    std::string crlf;
    // A CR is put before each LF, so "a\nb" becomes "a\r\nb". The converted text is what gets
    // checked and stored.
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    if (Refused(source, int(EventTextPlace::Message)) || Refused(crlf, int(EventTextPlace::Message))) return;
    Store(MessageAction{source, crlf});
}

// Borrows the level editor's save dialog and resets every field on each call, because the dialog
// is shared. FileName is cleared first, so an empty name afterwards means cancelled rather than a
// stale choice. StoredPathOf gives the stored path, or nothing for a file outside the program
// folder.
std::optional<std::string> EventCreator::ChooseStoredFile(const char* title, std::string_view startFolder,
                                                          const char* filter, const char* refusal) {
    auto& dialog = editor_.save;
    dialog.DialogTitle = title;
    dialog.FileName.clear();
    dialog.OverwritePrompt = true;
    dialog.InitDir = platform::ProgramFolderText() + std::string(startFolder);
    dialog.Filter = filter;
    dialog.DefaultExt.clear();
    dialog.ShowOpen();
    if (dialog.FileName.empty()) return std::nullopt;
    auto stored = StoredPathOf(dialog.FileName);
    if (!stored) Notice(refusal);
    return stored;
}

void EventCreator::cmdbrowsewarp_Click() {
    if (auto path = ChooseStoredFile("Choose Level File", "\\maps", "Morvane Maps (*.mvm)|*.mvm",
                                     "Please don't work with '.mvm' files outside of the 'Morvane' directory")) {
        // The chosen path is checked as warp text before it reaches the box. The tool tip shows
        // the full path, which may be too long for the box.
        if (Refused(*path, int(EventTextPlace::Warp))) return;
        txttarglev->setText(Text(*path));
        platform::SetPlainToolTip(txttarglev, txttarglev->text());
    }
}

void EventCreator::cmdokwarp_Click() {
    platform::TypedTexts typed;
    const std::string level = typed.Read(txttarglev->text(), "Target Level");
    const std::string x = typed.Read(txttargxy[0]->text(), "Target X");
    const std::string y = typed.Read(txttargxy[1]->text(), "Target Y");
    if (typed.refused()) return Notice(typed.notice());
    if (Refused(level, int(EventTextPlace::Warp))) return;
    // CheckWarp looks at the level together with both coordinates. Its notice stops the store, and
    // FromEditor builds the action from the three texts.
    if (auto notice = CheckWarp(level, x, y)) {
        Notice(*notice);
        return;
    }
    Store(WarpAction::FromEditor(level, x, y));
}

void EventCreator::cmdMM_Click(int Index) {
    // Index 0 browses for music, 1 for a sound, 2 is Done, and any other value closes like Cancel.
    if (Index == 0) {
        if (auto path = BrowseStored("Browse for Midi", "\\sfx\\", "Midi File (*.mid)|*.mid",
                                       "There was an error loading a Midi!")) {
            if (Refused(*path, int(EventTextPlace::Multimedia))) return;
            txtMM[0]->setText(Text(*path));
            platform::SetPlainToolTip(txtMM[0], txtMM[0]->text());
        }
        return;
    }
    if (Index == 1) {
        if (auto path = BrowseStored("Browse for Wav File", "\\sfx\\", "Wav File (*.wav)|*.wav",
                                       "There was an error loading a Wav!")) {
            // WavChoiceFor yields either a notice or a name. The name, not the chosen path, is
            // what goes into the box.
            const auto choice = WavChoiceFor(*path);
            if (choice.notice) {
                Notice(*choice.notice);
                return;
            }
            if (Refused(*choice.name, int(EventTextPlace::Multimedia))) return;
            txtMM[1]->setText(Text(*choice.name));
            platform::SetPlainToolTip(txtMM[1], txtMM[1]->text());
        }
        return;
    }
    if (Index == 2) {
        platform::TypedTexts typed;
        const std::string music = typed.Read(txtMM[0]->text(), "Change Level Music");
        const std::string sound = typed.Read(txtMM[1]->text(), "Play .wav File");
        if (typed.refused()) return Notice(typed.notice());
        const bool playsSound = optMM[1]->isChecked();
        // Only the selected option's box must be non-empty. Both texts are still checked and
        // stored.
        if ((playsSound ? sound : music).empty()) {
            Notice("You forgot to enter a path!");
            return;
        }
        if (Refused(music, int(EventTextPlace::Multimedia)) || Refused(sound, int(EventTextPlace::Multimedia))) {
            return;
        }
        // The two flags come from opposite booleans, so exactly one of music and sound is marked
        // as active.
        Store(MultimediaAction{MultimediaAction::FlagText(!playsSound), music, MultimediaAction::FlagText(playsSound),
                               sound});
        return;
    }
    CloseActionFrames();
}

void EventCreator::cmdJE_Click(int Index) {
    // Index 1 is Cancel: the list is redrawn and the editor closed. Any other Index is OK.
    if (Index == 1) {
        DrawActions();
        CloseActionFrames();
        return;
    }
    platform::TypedTexts typed;
    const std::string title = typed.Read(txtJE[0]->text(), "Subject Title");
    const std::string body = typed.Read(txtJE[1]->text(), "Subject Body");
    // The typed variable is passed through JournalVariableToStore before the checks, so the stored
    // form is what gets checked.
    const std::string variable = JournalVariableToStore(typed.Read(txtJE[2]->text(), "Deactivation Variable"));
    if (typed.refused()) return Notice(typed.notice());
    // The three texts are checked in order, and the first refusal stops the store.
    for (const auto& t : {title, body, variable}) {
        if (Refused(t, int(EventTextPlace::Journal))) return;
    }
    Store(JournalEntry{title, body, variable});
}

}  // namespace mv
