/*
 * A frameless tool window over the level editor with two frames: the level's event list (create,
 * edit, remove, undo remove, reorder, close) and the event creator (name, trigger, conditions,
 * actions, and saving or loading one event). The widgets only show and collect text. `edit` holds
 * the event being made and decides whether it may be stored, and `levelEvents_` holds the level's
 * events, built over the editor's LevelEvents and the edit's removed event. After each change to
 * levelEvents_, EntriesChanged brings the list box up to date, row by row where it can and through
 * DrawEvents otherwise. Get creates the window on first use.
 */
#include "editor/events/event_creator.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "editor/events/event_text_checks.h"
#include "editor/events/event_creator_widgets.h"
#include "editor/events/saved_event_io.h"
#include "formats/saved_event_file.h"
#include "editor/map/level_maker.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/selected_line.h"
#include "platform/ui/window_close.h"
#include "platform/ui/window_keys.h"
#include "state/text_checks.h"

namespace mv {

namespace {

// The window Get hands out; the constructor sets it, and the destructor clears it.
EventCreator* g_creator = nullptr;

}  // namespace

EventCreator& EventCreator::Get() {
    // Created with the level editor as its parent, so it closes with it and stays above it.
    if (!g_creator) g_creator = new EventCreator(LevelMaker::Get());
    return *g_creator;
}

// Never creates a window; it is null while none exists.
EventCreator* EventCreator::Existing() { return g_creator; }

EventCreator::~EventCreator() {
    // Cleared only when this is the registered window, so destroying another instance leaves the
    // pointer alone.
    if (g_creator == this) g_creator = nullptr;
}

// A tool window of the level editor: it stays above the editor, and the
// focus goes back to the editor (never to the game window) when it leaves.
EventCreator::EventCreator(LevelMaker& editor)
    : QWidget(&editor, Qt::Tool | Qt::FramelessWindowHint),
      editor_(editor),
      levelEvents_(editor.state.level.LevelEvents, edit.RemovedEvent) {
    // What the window does not show takes no key.
    platform::KeepKeysInSight(this);
    // The window has no title bar, but the window manager's close (Alt+F4)
    // reaches it: an event being made is left as Cancel leaves it, and the
    // window closes as Close does.
    platform::CloseRunsOwnClose(this, [this] {
        // An open event is abandoned first, then Close hides the window and hands the focus back
        // to the editor.
        if (!eventcreatorframe->isHidden()) cmdcancelevent_Click();
        cmdclose_Click();
        return true;
    });
    setObjectName("EventCreator");
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0, 64, 0));
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    // All frames are built before the palette and focus loops below, because findChildren only
    // reaches widgets that already exist.
    BuildListFrame();
    BuildCreatorFrame();
    BuildActionFrames();
    BuildMoreActionFrames();
    // White captions on the window's own frames and labels. The style goes on
    // the two outer frames, never on the window: a style sheet reaches every
    // child, and the notices and dialogs shown over this window are children
    // of it; they keep the look they have over any other window.
    const QString look = "QGroupBox { color: white; background-color: rgb(0, 64, 0); } QLabel { color: white; }";
    eventlistframe->setStyleSheet(look);
    eventcreatorframe->setStyleSheet(look);
    // Option buttons and check boxes: white captions, and a dark mark in
    // their white box (a mark in the caption's white would not show).
    QPalette marks = p;
    marks.setColor(QPalette::Text, Qt::black);
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button)) button->setPalette(marks);
    }
    // The window opens on the event list; the creator frame shows only for Create, Edit or an
    // insert.
    eventcreatorframe->hide();
    // Each frame takes the focus when it opens and gives it back when it
    // closes.
    for (QGroupBox* frame : findChildren<QGroupBox*>()) platform::FocusFollowsFrame(frame);
    g_creator = this;
    // The reset clears widgets made by every Build call, including the action frames, so it must
    // follow them.
    ResetEventCreator();
    DrawEvents();
}

void EventCreator::BuildListFrame() {
    eventlistframe = MakeFrame(this, "Level Events", 0, 0, 3015, 4095);
    lsteventlist = new platform::EntryList(eventlistframe);
    lsteventlist->setGeometry(6, 18, 189, 170);
    platform::ShowChosenEntryAsToolTip(lsteventlist);
    cmdcreate = Button(eventlistframe, "Create", 6, 192, 60, [this] { cmdcreate_Click(); });
    cmdedit = Button(eventlistframe, "Edit", 70, 192, 60, [this] { cmdedit_Click(); });
    cmdremove = Button(eventlistframe, "Remove", 134, 192, 60, [this] { cmdremove_Click(); });
    cmdundoremove = Button(eventlistframe, "Undo Remove", 6, 218, 92, [this] { cmdundoremove_Click(); });
    // Enabled only once a remove succeeds.
    cmdundoremove->setEnabled(false);
    // Index 0 moves the event up (-1) and index 1 moves it down (+1), as cmdMoveEvent_Click maps
    // them.
    cmdMoveEvent[0] = Button(eventlistframe, "Up", 102, 218, 44, [this] { cmdMoveEvent_Click(0); });
    cmdMoveEvent[1] = Button(eventlistframe, "Dwn", 150, 218, 44, [this] { cmdMoveEvent_Click(1); });
    cmdclose = Button(eventlistframe, "Close", 6, 244, 188, [this] { cmdclose_Click(); });
}

void EventCreator::BuildCreatorFrame() {
    eventcreatorframe = MakeFrame(this, "Event Creator", 0, 0, 5535, 4455);
    QWidget* f = eventcreatorframe;
    eventlabels[0] = Label(f, " Name:", 6, 20, 44);
    txteventname = Edit(f, 52, 18, 120);
    eventlabels[3] = Label(f, "Activation Specifics:", 6, 44, 166);
    auto* group = new QButtonGroup(f);
    const char* triggers[] = {"Player Touchs Tile", "Player Enters", "Call Activation"};
    for (int i = 0; i < 3; ++i) {
        eventactops[i] = Radio(f, triggers[i], 6, 62 + 18 * i, 132);
        group->addButton(eventactops[i]);
        connect(eventactops[i], &QRadioButton::clicked, this, [this, i] { eventactops_Click(i); });
    }
    cmdsetptt = Button(f, "Set", 140, 60, 32, [this] { cmdsetptt_Click(); });
    eventlabels[4] = Label(f, "0, 0", 140, 84, 38);
    eventlabels[1] = Label(f, "If:", 6, 118, 40);
    lstif = new platform::LineList(f);
    lstif->setGeometry(6, 134, 166, 100);
    platform::ShowChosenEntryAsToolTip(lstif);
    cmdaddif = Button(f, "Add", 6, 238, 80, [this] { cmdaddif_Click(); });
    cmdremoveif = Button(f, "Remove", 92, 238, 80, [this] { cmdremoveif_Click(); });

    eventlabels[2] = Label(f, "Then do the following:", 180, 20, 180);
    lstevents = new platform::LineList(f);
    lstevents->setGeometry(180, 38, 182, 170);
    platform::ShowChosenEntryAsToolTip(lstevents);
    cmdaddevent = Button(f, "Add Action", 180, 212, 88, [this] { cmdaddevent_Click(); });
    cmdeditevent = Button(f, "Edit Action", 274, 212, 88, [this] { cmdeditevent_Click(); });
    cmdremoveevent = Button(f, "Rem Action", 180, 238, 88, [this] { cmdremoveevent_Click(); });
    // Unlike the event list's buttons, index 1 is Up here and index 0 is Down.
    cmdMoveAction[1] = Button(f, "Up", 274, 238, 42, [this] { cmdMoveAction_Click(1); });
    cmdMoveAction[0] = Button(f, "Down", 320, 238, 42, [this] { cmdMoveAction_Click(0); });
    cmddoneevent = Button(f, "Done", 6, 266, 84, [this] { cmddoneevent_Click(); });
    cmdcancelevent = Button(f, "Cancel", 94, 266, 84, [this] { cmdcancelevent_Click(); });
    cmdsaveevent[0] = Button(f, "Save Event", 184, 266, 86, [this] { cmdsaveevent_Click(0); });
    cmdsaveevent[1] = Button(f, "Load Event", 276, 266, 86, [this] { cmdsaveevent_Click(1); });

    // Tall enough for its OK and Cancel, and whole inside the event creator frame.
    addifframe = MakeFrame(f, "Add If", 1200, 600, 3300, 3660);
    Label(addifframe, "Variable Name:", 8, 18, 150);
    txtflagname = Edit(addifframe, 8, 36, 200);
    auto* ops = new QButtonGroup(addifframe);
    for (int i = 0; i < 6; ++i) {
        ifops[i] = Radio(addifframe, std::string(kConditionOperators[i].caption).c_str(), 8, 60 + 18 * i, 200);
        ops->addButton(ifops[i]);
    }
    // The first operator is checked when the frame is built and by ResetEventCreator. Cancel
    // resets to index 2, which is also what cmdokflag_Click takes when none is checked.
    ifops[0]->setChecked(true);
    Label(addifframe, "Variable Value:", 8, 170, 150);
    txtflagvalue = Edit(addifframe, 8, 188, 200);
    Button(addifframe, "OK", 8, 212, 96, [this] { cmdokflag_Click(); });
    Button(addifframe, "Cancel", 112, 212, 96, [this] { cmdcancelflag_Click(); });
    addifframe->hide();
    eventactops[0]->setChecked(true);
}

void EventCreator::FitTo(QWidget* frame) {
    // The window is two pixels larger than the frame, centred on the editor. With the editor at
    // (100, 100) sized 800 x 600 and the window 200 x 300, it moves to (400, 250).
    resize(frame->width() + 2, frame->height() + 2);
    const QRect area = editor_.geometry();
    move(area.x() + area.width() / 2 - width() / 2, area.y() + area.height() / 2 - height() / 2);
}

void EventCreator::ResetEventCreator() {
    // The edit is reset before the boxes, so nothing of a previous event stays in either.
    edit.Reset();
    lstevents->clear();
    txteventname->clear();
    eventactops[0]->setChecked(true);
    cmdsetptt->setEnabled(true);
    eventlabels[4]->setText("0, 0");
    lstif->clear();
    txtflagname->clear();
    txtflagvalue->clear();
    ifops[0]->setChecked(true);
    txtvarname->clear();
    txtvarvalue->clear();
    varops[0]->setChecked(true);
    txttarglev->clear();
    txttargxy[0]->clear();
    txttargxy[1]->clear();
    txtmessagesource->clear();
    txtmessage->clear();
    articlelist->clear();
    for (auto* c : chkops) c->setChecked(true);
    txtshopname->clear();
    txtwelcome->clear();
    ResetArticles();
    steps = {};
    lstMoveActs[0]->clear();
    txtObjName->clear();
    // "Player" stays as the object box's only entry after a reset.
    txtObjName->addItem("Player");
    txtPDeath->clear();
    txtPLife->clear();
    lstEnemies->clear();
}

void EventCreator::DrawEvents() {
    const auto& shown = levelEvents_.Entries();
    // Saved so that EntriesChanged and SyncEvents can tell when levelEvents_ has changed in a way
    // the box does not show.
    shownReadings_ = levelEvents_.Readings();
    bool oneLineEach = true;
    for (const auto& entry : shown) {
        if (entry.find('\n') != std::string::npos) {
            oneLineEach = false;
            break;
        }
    }
    // Rows of one height are laid out without measuring every entry; an
    // entry of two lines (an old map's name may hold a line break) needs a
    // row of its own height.
    lsteventlist->setUniformItemSizes(oneLineEach);
    // The box stays where it was scrolled to, as when its entries change
    // one by one.
    QScrollBar* down = lsteventlist->verticalScrollBar();
    QScrollBar* across = lsteventlist->horizontalScrollBar();
    const int top = down->value();
    const int left = across->value();
    lsteventlist->SetEntries(shown);
    down->setValue(top);
    across->setValue(left);
    // No row stays selected after a full draw.
    lsteventlist->setCurrentRow(-1);
}

bool EventCreator::FitsUniformRows(const std::string& entry) const {
    // A two-line entry does not fit only while the box lays out rows of one height.
    return !lsteventlist->uniformItemSizes() || entry.find('\n') == std::string::npos;
}

// A full redraw happens when the readings changed, when the box holds more rows than there are
// entries, or when a changed or new row holds a line break under uniform rows. Otherwise the
// changed rows are rewritten and any new rows appended. Rows outside the box, such as -1, are
// skipped.
void EventCreator::EntriesChanged(std::initializer_list<int> changedRows, int select) {
    const auto& entries = levelEvents_.Entries();
    const int count = static_cast<int>(entries.size());
    bool redraw = levelEvents_.Readings() != shownReadings_ || lsteventlist->count() > count;
    for (int row : changedRows) {
        if (row >= 0 && row < count && !FitsUniformRows(entries[row])) redraw = true;
    }
    for (int row = lsteventlist->count(); row < count; ++row) {
        if (!FitsUniformRows(entries[row])) redraw = true;
    }
    if (redraw) {
        DrawEvents();
    } else {
        for (int row : changedRows) {
            if (row >= 0 && row < lsteventlist->count()) lsteventlist->ReplaceEntry(row, entries[row]);
        }
        for (int row = lsteventlist->count(); row < count; ++row) lsteventlist->InsertEntry(row, entries[row]);
    }
    lsteventlist->setCurrentRow(select);
}

void EventCreator::SyncEvents() {
    const int s = lsteventlist->SelectedRow();
    const std::vector<std::string>& entries = lsteventlist->Entries();
    // The box's entries, in the order the box shows them, become the level's order of events.
    levelEvents_.Sync(entries);
    // The list already shows the new order unless an entry named no event.
    if (levelEvents_.Readings() != shownReadings_ || levelEvents_.Entries() != entries) DrawEvents();
    lsteventlist->setCurrentRow(s);
}

void EventCreator::ShowEventList() {
    FitTo(eventlistframe);
    eventcreatorframe->hide();
    // Any pending tile pick ends when the list opens.
    editor_.state.pick.PickingEventTile = false;
    show();
    editor_.setting = true;
    eventlistframe->show();
}

// Works like Create, but also shows the list frame under the creator frame.
void EventCreator::PrepareInsert() {
    FitTo(eventcreatorframe);
    CloseActionFrames();
    edit.StartNewEvent();
    ResetEventCreator();
    eventlistframe->show();
    eventcreatorframe->show();
    eventcreatorframe->raise();
}

void EventCreator::TilePicked(int x, int y) {
    eventlabels[4]->setText(QString("%1, %2").arg(x).arg(y));
    // Kept in the edit as bytes, so Done and Save store the label shown.
    edit.positionLabel = Bytes(eventlabels[4]->text());
}

void EventCreator::cmdcreate_Click() {
    FitTo(eventcreatorframe);
    CloseActionFrames();
    edit.StartNewEvent();
    ResetEventCreator();
    eventcreatorframe->show();
    eventcreatorframe->raise();
}

void EventCreator::cmdedit_Click() {
    CloseActionFrames();
    edit.StartNewEvent();
    ResetEventCreator();
    // The edit is already reset when the selected row cannot be opened; the window then stays on
    // the list.
    if (!edit.OpenForEdit(levelEvents_, lsteventlist->SelectedRow())) return;
    FitTo(eventcreatorframe);
    eventcreatorframe->show();
    eventcreatorframe->raise();
    txteventname->setText(Text(edit.name));
    eventactops[edit.triggerOption]->setChecked(true);
    cmdsetptt->setEnabled(edit.triggerOption == 0);
    eventlabels[4]->setText(Text(edit.positionLabel));
    RedrawIfs();
    DrawActions();
}

void EventCreator::cmdremove_Click() {
    const int row = lsteventlist->SelectedRow();
    if (levelEvents_.Remove(row)) {
        cmdundoremove->setEnabled(true);
        editor_.LChanged = true;
        // The box row is removed here first, so its count matches the entries and EntriesChanged
        // needs no full redraw.
        lsteventlist->RemoveEntry(row);
    }
    EntriesChanged({}, -1);
}

void EventCreator::cmdundoremove_Click() {
    if (!levelEvents_.UndoRemove()) {
        // A failure with an event still held gives the duplicate-name notice, and the button stays
        // enabled while that event is held.
        if (!edit.RemovedEvent.empty()) Notice(kDuplicateEventNameText);
        cmdundoremove->setEnabled(!edit.RemovedEvent.empty());
        return;
    }
    cmdundoremove->setEnabled(false);
    editor_.LChanged = true;
    EntriesChanged({}, -1);
}

void EventCreator::cmdMoveEvent_Click(int Index) {
    // Reordering is ignored while the creator is busy.
    if (edit.EventCreatorBusy) return;
    const int s = lsteventlist->SelectedRow();
    // Move returns the new selected row. When it equals s, nothing moved and the level is not
    // marked changed. Example: s = 3 with Up gives 2, so rows 3 and 2 are rewritten and row 2 is
    // selected.
    const int selected = levelEvents_.Move(s, Index == 0 ? -1 : +1);
    if (selected != s) editor_.LChanged = true;
    EntriesChanged({s, selected}, selected);
}

void EventCreator::cmdclose_Click() {
    hide();
    eventlistframe->hide();
    CloseActionFrames();
    edit.LeaveEvent();
    editor_.setting = false;
    // The focus goes back to the editor and the level is drawn again.
    editor_.activateWindow();
    editor_.UpdateLevel();
}

void EventCreator::cmddoneevent_Click() {
    platform::TypedTexts typed;
    const std::string name = typed.Read(txteventname->text(), "Name");
    // A refused text gives its notice and leaves the edit unchanged.
    if (typed.refused()) return Notice(typed.notice());
    edit.name = name;
    edit.positionLabel = Bytes(eventlabels[4]->text());
    EventCommit how{};
    // Read before Commit, so the row rewritten below is the one opened for editing, whatever
    // Commit leaves in EditedEventIndex.
    const int editedRow = edit.EditedEventIndex;
    if (auto notice = edit.Commit(levelEvents_, &how)) {
        // An empty notice refuses without any message.
        if (!notice->empty()) Notice(*notice);
        return;
    }
    FitTo(eventlistframe);
    eventcreatorframe->hide();
    eventlistframe->show();
    editor_.LChanged = true;
    const auto trigger = edit.Trigger();
    if (how == EventCommit::Added)
        if (const std::optional<std::pair<int, int>> cell = trigger.Cell()) editor_.DrawPic(cell->first, cell->second, 3);
    // A replaced event rewrites its row. An added event needs no row here: the appended entry lies
    // past the box's count and is inserted there.
    EntriesChanged({how == EventCommit::Replaced ? editedRow : -1}, -1);
}

void EventCreator::cmdcancelevent_Click() {
    FitTo(eventlistframe);
    eventcreatorframe->hide();
    eventlistframe->show();
    CloseActionFrames();
    edit.LeaveEvent();
}

void EventCreator::cmdsetptt_Click() {
    // Ignored while busy. The window hides so the tile can be picked on the editor.
    if (edit.EventCreatorBusy) return;
    hide();
    editor_.state.pick.PickingEventTile = true;
}

void EventCreator::cmdLAL_Click() {
    hide();
    editor_.state.pick.EventCreatorWaiting = true;
}

void EventCreator::eventactops_Click(int Index) {
    edit.ChooseTrigger(Index);
    cmdsetptt->setEnabled(Index == 0);
    eventlabels[4]->setText(Text(edit.positionLabel));
}

void EventCreator::cmdaddif_Click() {
    if (!edit.BeginAddCondition()) return;
    addifframe->show();
    addifframe->raise();
}

void EventCreator::cmdokflag_Click() {
    // Without a checked operator, option 2 is used.
    int option = 2;
    for (int i = 0; i < 6; ++i) {
        if (ifops[i]->isChecked()) {
            option = i;
            break;
        }
    }
    platform::TypedTexts typed;
    const std::string name = typed.Read(txtflagname->text(), "Variable Name");
    const std::string value = typed.Read(txtflagvalue->text(), "Variable Value");
    // Both texts are read before the refusal test, so the notice can name either box.
    if (typed.refused()) return Notice(typed.notice());
    if (auto notice = edit.AddCondition(name, option, value)) {
        Notice(*notice);
        return;
    }
    RedrawIfs();
    // On success the frame closes through the cancel handler, which also clears the boxes and
    // calls CancelCondition.
    cmdcancelflag_Click();
}

void EventCreator::cmdcancelflag_Click() {
    txtflagname->clear();
    txtflagvalue->clear();
    ifops[2]->setChecked(true);
    addifframe->hide();
    edit.CancelCondition();
}

void EventCreator::cmdremoveif_Click() {
    const QListWidgetItem* condition = platform::SelectedItem(lstif);
    // Nothing happens while busy or when no line is selected; the condition is removed by its
    // shown text.
    if (edit.EventCreatorBusy || condition == nullptr) return;
    edit.RemoveCondition(Bytes(condition->text()));
    RedrawIfs();
}

void EventCreator::RedrawIfs() {
    lstif->clear();
    for (const auto& line : edit.ConditionLines()) lstif->addItem(Text(line));
}

void EventCreator::cmdsaveevent_Click(int Index) {
    auto& dialog = editor_.save;
    // The editor's shared dialog is cleared first, so an empty name afterwards means the dialog
    // was cancelled.
    dialog.FileName.clear();
    dialog.OverwritePrompt = true;
    dialog.InitDir = platform::ProgramFolderText() + std::string(kSavedEventFolder);
    dialog.Filter = std::string(kSavedEventFilter);
    dialog.DefaultExt = "mve";
    // Saving reads and checks the event before the dialog opens, so a refused event never reaches
    // the dialog.
    if (Index == 0) {
        platform::TypedTexts typed;
        const std::string name = typed.Read(txteventname->text(), "Name");
        if (typed.refused()) return Notice(typed.notice());
        edit.name = name;
        edit.positionLabel = Bytes(eventlabels[4]->text());
        if (auto notice = edit.CheckSave()) {
            Notice(*notice);
            return;
        }
        dialog.DialogTitle = "Save 'Morvane' Event File";
        dialog.ShowSave();
    } else {
        dialog.DialogTitle = "Load 'Morvane' Event File";
        dialog.ShowOpen();
    }
    const std::string path = dialog.FileName;
    if (path.empty()) return;
    // Both saving and loading refuse a file outside the program folder.
    if (!InProgramFolder(path)) {
        Notice(kEventsOutsideText);
        return;
    }
    if (Index == 0) {
        std::string error;
        if (!SaveEvent(platform::FullPathFromText(path), edit.Record(), &error)) {
            Notice(kSaveEventFailedText);
            // The general notice comes first, then a second box showing the write error's own
            // text.
            platform::CurrentDialogs().ShowMessageBox(error, "This was the error!", platform::MessageButtons::Ok,
                                                      platform::MessageIcon::None);
        }
        return;
    }
    // The whole file is read and checked before the editor changes.
    auto loaded = LoadSavedEvent(platform::FullPathFromText(path), editor_.state.level.width(),
                                 editor_.state.level.height());
    if (auto* reason = std::get_if<std::string>(&loaded)) {
        Notice(std::string(kLoadEventFailedText) + "\r\n\r\n" + *reason);
        return;
    }
    // Open action frames close before the loaded record replaces the edit. The widgets are then
    // refilled from the edit, as Edit does.
    CloseActionFrames();
    edit.Load(std::get<EventRecord>(loaded));
    txteventname->setText(Text(edit.name));
    eventactops[edit.triggerOption]->setChecked(true);
    cmdsetptt->setEnabled(edit.triggerOption == 0);
    eventlabels[4]->setText(Text(edit.positionLabel));
    RedrawIfs();
    DrawActions();
}

}  // namespace mv
