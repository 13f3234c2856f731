/*
 * Builds and runs the vantor registration window. The constructor places every control at fixed
 * pixels, wires each button to its handler and empties the boxes through Form_Load. At most one
 * window is registered, in g_regVantor: Open reuses it or builds one, and EditExisting reads a
 * file before filling the window through FillFrom. The boxes pass through ReadForm into a
 * VantorForm, which holds the stat-set switch (optBD_Click) and the checks and record of "Create!"
 * (cmdDone_Click); ShowStats writes the form's stats back into the boxes and both stat arrays.
 * held_ keeps the mark of the file read or written, for MayWriteOver at "Create!".
 */
#include "creators/reg_vantor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "editor/map/level_maker.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/plain_text_box.h"
#include "platform/ui/selected_line.h"
#include "platform/ui/top_windows.h"
#include "platform/ui/window_close.h"
#include "platform/ui/window_keys.h"
#include "state/main_window.h"
#include "state/new_game.h"
#include "state/shared_services.h"
#include "state/text_checks.h"

namespace mv {

namespace {

// The loaded window. The constructor sets it and Unload clears it; the destructor clears it only
// while it still names that window. Existing returns it and Open reuses it.
RegVantor* g_regVantor = nullptr;

// The vantor window, as a question about its file changed under it names it.
constexpr FileHolder kVantorWindowHolder{"into the vantor window", "this vantor"};

// Every refusal and notice of this file goes through here: an OK-only box titled "Morvane" with no
// icon.
void Message(std::string_view text) {
    platform::CurrentDialogs().ShowMessageBox(text, "Morvane", platform::MessageButtons::Ok,
                                              platform::MessageIcon::None);
}

// Bytes and Text convert between Qt strings and the Windows-1252 byte strings that the form and
// the vantor file hold. Every box is read through Bytes (or TypedTexts) and filled through Text.
std::string Bytes(const QString& text) { return platform::ToWin1252(text); }
QString Text(std::string_view bytes) { return platform::FromWin1252(bytes); }

// One Browse button's dialog: the label beside its box, the dialog title, the folder under the
// program folder where it opens, the filter, and the failure text passed to OpenFileDialog.
struct ListBrowse {
    const char* label;
    const char* title;
    const char* folder;
    const char* filter;
    const char* failure;
};
constexpr const char* kConfigFilter = "Morvane Configuration File (*.mvc)|*.mvc";
constexpr const char* kConfigFailure = "There was an error loading a configuration file!";
// Indexed like txtLists, cmdLists and the form's lists. The index a Browse button passes to
// cmdLists_Click picks its row here and is also handed to UnfitVantorFile: four configuration
// lists, then the start map at index 4.
constexpr std::array<ListBrowse, kVantorFileCount> kLists = {{
    {"Equip. List:", "Browse for Configuration File", "\\config\\equip lists", kConfigFilter, kConfigFailure},
    {"Item List:", "Browse for Configuration File", "\\config\\item lists", kConfigFilter, kConfigFailure},
    {"Skill List:", "Browse for Configuration File", "\\config\\skill lists", kConfigFilter, kConfigFailure},
    {"Enemy List:", "Browse for Configuration File", "\\config\\enemy lists", kConfigFilter, kConfigFailure},
    {"Start Level:", "Browse for Map File", "\\maps", "Morvane Maps (*.mvm)|*.mvm", "There was an error loading a map file!"},
}};
// Labels in the order of txtStats and of the form's statBoxes.
constexpr std::array<const char*, kVantorStatCount> kStatLabels = {
    "Strength:", "Defence:", "Hit Points:", "Skill Points:", "Skill Power:", "Speed:", "Agility:"};

}  // namespace

RegVantor::RegVantor(QWidget* parent) : QWidget(parent) {
    // What the window does not show takes no key.
    platform::KeepKeysInSight(this);
    // Registered before any control exists. Open builds a window only when none is registered, so
    // this becomes the one that Existing returns.
    g_regVantor = this;
    setWindowTitle(QStringLiteral("Create Your Vantor!"));
    platform::KeepsPlace(this);  // hidden and shown again
    // The window manager's close is Cancel: the window is unloaded.
    platform::CloseRunsOwnClose(this, [this] {
        // Cancel reaches Unload, which clears g_regVantor, so the next Open builds a window
        // afresh.
        cmdCancel_Click();
        return true;
    });
    setFixedSize(640, 470);

    QGroupBox* general = new QGroupBox(QStringLiteral("General Info"), this);
    general->setGeometry(8, 8, 300, 200);
    (platform::PlainLabel(QStringLiteral("Name:"), general))->setGeometry(10, 26, 90, 20);
    txtName = new QLineEdit(general);
    txtName->setGeometry(100, 24, 190, 24);
    (platform::PlainLabel(QStringLiteral("Description:"), general))->setGeometry(10, 56, 90, 20);
    txtDescription = new platform::PlainTextBox(general);
    txtDescription->setGeometry(10, 78, 280, 112);

    QGroupBox* settings = new QGroupBox(QStringLiteral("Vantor Settings"), this);
    settings->setGeometry(316, 8, 316, 200);
    for (std::size_t i = 0; i < kVantorFileCount; ++i) {
        // Rows are 34 pixels apart from 24. The start map's row (i = 4) lies at 24 + 136 = 160,
        // inside the 200-high group box. Its label sits 2 pixels lower, level with the box's text.
        const int y = 24 + 34 * static_cast<int>(i);
        (platform::PlainLabel(QString::fromLatin1(kLists[i].label), settings))->setGeometry(10, y + 2, 90, 20);
        txtLists[i] = new QLineEdit(settings);
        txtLists[i]->setGeometry(100, y, 140, 24);
        // The path can only come from Browse, which checks it before setting it.
        txtLists[i]->setReadOnly(true);
        cmdLists[i] = new QPushButton(QStringLiteral("Browse"), settings);
        cmdLists[i]->setGeometry(244, y, 64, 26);
        // i is captured by value, so each button passes its own row to cmdLists_Click.
        connect(cmdLists[i], &QPushButton::clicked, this, [this, i] { cmdLists_Click(static_cast<int>(i)); });
    }

    (platform::PlainLabel(QStringLiteral("Races Allowed:"), this))->setGeometry(16, 216, 120, 20);
    lstRaces = new platform::LineList(this);
    lstRaces->setGeometry(16, 238, 140, 110);
    platform::OnLineChosen(lstRaces, [this] { lstRaces_Click(); });
    // cmdRaces: index 0 (Add) opens the New Race frame and index 1 (Rem) removes the selected
    // race. cmdRaces_Click keys on that index.
    cmdRaces[0] = new QPushButton(QStringLiteral("Add"), this);
    cmdRaces[0]->setGeometry(160, 238, 52, 26);
    cmdRaces[1] = new QPushButton(QStringLiteral("Rem"), this);
    cmdRaces[1]->setGeometry(160, 268, 52, 26);
    for (int i = 0; i < 2; ++i)
        connect(cmdRaces[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdRaces_Click(i); });
    RaceFrame = new QGroupBox(QStringLiteral("New Race"), this);
    RaceFrame->setGeometry(16, 352, 196, 80);
    (platform::PlainLabel(QStringLiteral("Name:"), RaceFrame))->setGeometry(8, 24, 48, 20);
    txtRName = new QLineEdit(RaceFrame);
    txtRName->setGeometry(56, 22, 130, 24);
    // In cmdRace, index 1 is Add and index 0 is Cancel. cmdRace_Click takes every index other than
    // 1 as Cancel.
    cmdRace[1] = new QPushButton(QStringLiteral("Add"), RaceFrame);
    cmdRace[1]->setGeometry(56, 50, 60, 24);
    cmdRace[0] = new QPushButton(QStringLiteral("Cancel"), RaceFrame);
    cmdRace[0]->setGeometry(120, 50, 66, 24);
    for (int i = 0; i < 2; ++i)
        connect(cmdRace[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdRace_Click(i); });
    // Stays hidden until Add of cmdRaces. ReadForm reports to the form whether it is open.
    RaceFrame->hide();
    platform::FocusFollowsFrame(RaceFrame);

    for (std::size_t i = 0; i < kVantorStatCount; ++i) {
        // Stat rows are 28 pixels apart from 216, so the seventh (i = 6) sits at 384, above the
        // two options at 414 and 438.
        const int y = 216 + 28 * static_cast<int>(i);
        (platform::PlainLabel(QString::fromLatin1(kStatLabels[i]), this))->setGeometry(226, y + 2, 90, 20);
        txtStats[i] = new QLineEdit(this);
        txtStats[i]->setGeometry(318, y, 70, 24);
    }
    // optBD chooses the stat set the boxes show: 0 the base set, 1 the editable set. optBD_Click
    // and ShowStats keep it in step with shownEditable_.
    optBD[0] = new QRadioButton(QStringLiteral("Base Stats"), this);
    optBD[0]->setGeometry(226, 414, 110, 22);
    optBD[1] = new QRadioButton(QStringLiteral("Editable Stats"), this);
    optBD[1]->setGeometry(226, 438, 130, 22);
    for (int i = 0; i < 2; ++i)
        connect(optBD[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] { optBD_Click(i); });

    chkPSS = new QCheckBox(QStringLiteral("Editable Stats"), this);
    chkPSS->setGeometry(400, 216, 220, 22);
    chkPSS->setToolTip(QStringLiteral("NOT BASE STATS"));
    (platform::PlainLabel(QStringLiteral("Stat Points Available at Start:"), this))->setGeometry(400, 244, 230, 20);
    txtStatStart = new QLineEdit(this);
    txtStatStart->setGeometry(400, 266, 80, 24);
    (platform::PlainLabel(QStringLiteral("Stat Points Available Per Level Up:"), this))->setGeometry(400, 294, 236, 20);
    txtStatLev = new QLineEdit(this);
    txtStatLev->setGeometry(400, 316, 80, 24);
    chkEN = new QCheckBox(QStringLiteral("Editable Name"), this);
    chkEN->setGeometry(400, 346, 200, 22);
    (platform::PlainLabel(QStringLiteral("Default Name:"), this))->setGeometry(400, 374, 100, 20);
    txtDefName = new QLineEdit(this);
    txtDefName->setGeometry(500, 372, 132, 24);

    cmdDone = new QPushButton(QStringLiteral("Create!"), this);
    cmdDone->setGeometry(400, 428, 110, 32);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(520, 428, 110, 32);
    connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // The boxes take whatever is typed: what a field cannot hold is named
    // when the text is taken (Add of a race, "Create!"), never while typing,
    // where a notice would take the keys that follow.

    // The initial state of the check boxes and options; Form_Load empties the rest.
    optBD[0]->setChecked(true);
    // Set before Form_Load, which clears only the boxes, the races and the stat arrays. Base Stats
    // starts checked, to match shownEditable_ starting false.
    chkPSS->setChecked(false);
    chkEN->setChecked(true);
    Form_Load();
}

RegVantor::~RegVantor() {
    // Unload has already cleared the pointer before the deferred deletion. The check leaves a
    // newer registered window untouched.
    if (g_regVantor == this) g_regVantor = nullptr;
}

RegVantor* RegVantor::Existing() { return g_regVantor; }

RegVantor& RegVantor::Open() {
    // A loaded window is shown as it stands, with whatever it holds. Only a window built here
    // starts from the constructor's Form_Load.
    RegVantor* w = g_regVantor ? g_regVantor : new RegVantor;
    // Over the level editor, its title bar on the screen.
    platform::ShowToolOver(w, LevelMaker::Existing());
    return *w;
}

void RegVantor::EditExisting() {
    const std::string chosen = OpenFileDialog("Edit Vantor File", "", platform::ProgramFolderText() + "\\vantors",
                                              "Morvane Vantor (*.mvv)|*.mvv",
                                              "There was an error while trying to load a vantor file!");
    // A cancelled dialog gives an empty string: no window opens and none changes.
    if (chosen.empty()) return;
    // The file is read and checked first: one that cannot be shown is
    // reported and neither opens nor changes the window.
    const std::filesystem::path file = platform::FullPathFromText(FileDialogPath(chosen));
    // Marked before it is read: a change between the two is asked about at "Create!".
    const std::optional<FileMark> mark = MarkAsTheReadersRead(file);
    const VantorFileRead read = ReadVantorForEditing(file);
    if (!read.record) {
        // Named as the program names its files: from the program folder on.
        const std::string shown = platform::ToStoredPath(file).value_or(FileDialogPath(chosen));
        Message("The vantor file " + shown + " cannot be edited! " + read.error);
        return;
    }
    // Reached only after a good read, so a failed read never loads the window.
    RegVantor& window = Open();
    window.FillFrom(*read.record);
    // With no mark taken, the window holds no file at all rather than the mark of one it read
    // earlier.
    if (mark) window.held_.Hold(file, *mark);
    else window.held_.Release();
}

void RegVantor::Unload() {
    // Cleared at once, so Existing and Open stop seeing this window before deleteLater destroys it
    // once control returns to the event loop.
    g_regVantor = nullptr;
    hide();
    deleteLater();
}

// Clears the name, description, list paths, races, stat boxes and both stat sets. It leaves the
// stat points, the default name, the check boxes and the options as they are.
void RegVantor::Form_Load() {
    txtName->clear();
    txtDescription->clear();
    for (QLineEdit* box : txtLists) box->clear();
    lstRaces->clear();
    for (QLineEdit* box : txtStats) box->clear();
    // A fresh window starts from empty stat sets: the last vantor's stats
    // never reach a new one.
    BaseStats = {};
    EditableStats = {};
}

void RegVantor::FillFrom(const VantorRecord& record) {
    // VantorForm::FromRecord splits the record into box texts. ShowStats, called last, takes both
    // stat sets and the shown set from it.
    const VantorForm form = VantorForm::FromRecord(record);
    txtName->setText(Text(form.name));
    txtDescription->setPlainText(Text(form.description));
    for (std::size_t i = 0; i < kVantorFileCount; ++i) {
        txtLists[i]->setText(Text(form.lists[i]));
        // The tooltip carries the same stored path as the box.
        platform::SetPlainToolTip(txtLists[i], Text(form.lists[i]));
    }
    lstRaces->clear();
    // Empty race entries in the record are skipped, so the list holds no blank lines.
    for (const std::string& race : form.races)
        if (!race.empty()) lstRaces->addItem(Text(race));
    chkPSS->setChecked(form.editableStats);
    txtStatStart->setText(Text(form.startPoints));
    txtStatLev->setText(Text(form.levelUpPoints));
    chkEN->setChecked(form.editableName);
    txtDefName->setText(Text(form.defaultName));
    ShowStats(form);
}

// Only the typed texts go through typed.Read, which keeps the first refusal. The lists, races and
// stat boxes are taken as bytes. Both stat arrays and shownEditable_ go in with them, so the form
// knows which set the boxes belong to.
VantorForm RegVantor::ReadForm(platform::TypedTexts& typed) const {
    VantorForm f;
    f.name = typed.Read(txtName->text(), kVantorNameBox);
    f.description = typed.Read(platform::DocumentText(*txtDescription->document()), kVantorDescriptionBox);
    for (std::size_t i = 0; i < kVantorFileCount; ++i) f.lists[i] = Bytes(txtLists[i]->text());
    for (int i = 0; i < lstRaces->count(); ++i) f.races.push_back(Bytes(lstRaces->item(i)->text()));
    // isVisibleTo(this) reports the frame as open from its own state, even while the whole window
    // is hidden.
    f.raceFrameOpen = RaceFrame->isVisibleTo(this);
    f.showingEditable = shownEditable_;
    // The stats are taken as numbers, never as the text typed.
    for (std::size_t i = 0; i < kVantorStatCount; ++i) f.statBoxes[i] = Bytes(txtStats[i]->text());
    f.editableStats = chkPSS->isChecked();
    f.startPoints = typed.Read(txtStatStart->text(), kVantorStartPointsBox);
    f.levelUpPoints = typed.Read(txtStatLev->text(), kVantorLevelUpPointsBox);
    f.editableName = chkEN->isChecked();
    f.defaultName = typed.Read(txtDefName->text(), kVantorDefaultNameBox);
    f.BaseStats = BaseStats;
    f.EditableStats = EditableStats;
    return f;
}

// Both arrays and the shown set come from the form, so a form changed by ShowStatSet or Create
// becomes the window's state.
void RegVantor::ShowStats(const VantorForm& form) {
    BaseStats = form.BaseStats;
    EditableStats = form.EditableStats;
    shownEditable_ = form.showingEditable;
    for (std::size_t i = 0; i < kVantorStatCount; ++i) txtStats[i]->setText(Text(form.statBoxes[i]));
    // The blockers keep both option buttons silent while the shown set's button is checked, and
    // release them at the end of the function.
    const QSignalBlocker b0(optBD[0]), b1(optBD[1]);
    optBD[shownEditable_ ? 1 : 0]->setChecked(true);
}

void RegVantor::optBD_Click(int Index) {
    platform::TypedTexts typed;  // only the stat boxes change here
    VantorForm form = ReadForm(typed);
    // ShowStatSet switches the form to set Index == 1 and may refuse with a notice. ShowStats runs
    // either way, so the boxes show what the form holds after a refusal as well. Refusals gathered
    // in `typed` are not looked at here.
    if (const std::optional<std::string> refusal = form.ShowStatSet(Index == 1)) Message(*refusal);
    ShowStats(form);
}

void RegVantor::cmdLists_Click(int Index) {
    // An index outside the five rows does nothing.
    if (Index < 0 || Index >= static_cast<int>(kVantorFileCount)) return;
    const ListBrowse& b = kLists[static_cast<std::size_t>(Index)];
    const std::string chosen =
        OpenFileDialog(b.title, "", platform::ProgramFolderText() + b.folder, b.filter, b.failure);
    if (chosen.empty()) return;
    const std::string full = FileDialogPath(chosen);
    const std::optional<std::string> stored =
        InProgramFolder(full) ? platform::ToStoredPath(platform::FullPathFromText(full)) : std::nullopt;
    if (!stored) {
        Message("Only use files located within the Morvane parent directory!");
        return;
    }
    // The row's index tells UnfitVantorFile which list the stored path must fit. A refusal leaves
    // the box as it was.
    if (const std::optional<std::string> unfit = UnfitVantorFile(static_cast<std::size_t>(Index), *stored)) {
        Message(*unfit);
        return;
    }
    QLineEdit* box = txtLists[static_cast<std::size_t>(Index)];
    box->setText(Text(*stored));
    platform::SetPlainToolTip(box, Text(*stored));
}

void RegVantor::cmdRaces_Click(int Index) {
    if (Index == 0) {
        txtRName->clear();
        RaceFrame->show();
        txtRName->setFocus();
    } else if (Index == 1) {
        // SelectedRow gives a negative row when no race is chosen, and then nothing is removed.
        const int row = platform::SelectedRow(lstRaces);
        // takeItem hands the item over, so it is deleted here.
        if (row >= 0) delete lstRaces->takeItem(row);
    }
}

void RegVantor::cmdRace_Click(int Index) {
    if (Index == 1) {
        // A race that its field cannot hold is named, and stays in its box
        // to be mended: the box has the keys typed once the notice is closed.
        platform::TypedTexts typed;
        const std::string race = typed.Read(txtRName->text(), kVantorRaceBox);
        // A character the file cannot keep is named before UnfitVantorRace judges the name. The
        // race is added only when both pass.
        std::optional<std::string> refusal = typed.refused() ? typed.notice() : UnfitVantorRace(race);
        if (refusal) {
            txtRName->setFocus();
            // end(false) puts the cursor after the text without selecting it.
            txtRName->end(false);
            return Message(*refusal);
        }
        lstRaces->addItem(Text(race));
    }
    // Reached by Cancel (any index other than 1) and by a successful Add: the frame closes with an
    // empty name box.
    RaceFrame->hide();
    txtRName->clear();
}

void RegVantor::lstRaces_Click() {
    // The list's tooltip shows the chosen race's full text.
    if (QListWidgetItem* item = platform::SelectedItem(lstRaces)) platform::SetPlainToolTip(lstRaces, item->text());
}

void RegVantor::cmdCancel_Click() { Unload(); }

// The steps run in order: typed refusals, CheckBeforeDialog, the save dialog, Create, the
// write-over question, then the write. Each stop returns false and the window stays loaded.
bool RegVantor::cmdDone_Click() {
    platform::TypedTexts typed;
    VantorForm form = ReadForm(typed);
    if (typed.refused()) {
        Message(typed.notice());
        return false;
    }
    if (const std::optional<std::string> refusal = form.CheckBeforeDialog()) {
        Message(*refusal);
        return false;
    }
    const std::string chosen =
        SaveFileDialog("Create Vantor File", "", platform::ProgramFolderText() + "\\vantors",
                       "Morvane Vantor Files (*.mvv)|*.mvv", "We encountered an error trying to create your vantor!");
    if (chosen.empty()) return false;
    // Create stores the shown boxes into their set and builds the record, or gives a refusal.
    VantorForm::Outcome outcome = form.Create();
    // The shown boxes are stored into their set even when a check refuses.
    BaseStats = form.BaseStats;
    EditableStats = form.EditableStats;
    if (!outcome.record) {
        Message(outcome.refusal);
        return false;
    }
    // With at least one race, the last one is selected.
    if (lstRaces->count() > 0) lstRaces->setCurrentRow(lstRaces->count() - 1);
    // The vantor edited, written since from another window or by another
    // program, is not written over without the author's word.
    const std::filesystem::path file = platform::FullPathFromText(FileDialogPath(chosen));
    // held_ holds the file EditExisting read, or the last one written. When MayWriteOver answers
    // false, nothing is written.
    if (!MayWriteOver(held_, file, kVantorWindowHolder)) return false;
    std::string error;
    FileMark written;
    if (!WriteVantorFile(file, *outcome.record, &error, &written)) {
        Message("We encountered an error trying to create your vantor!\r\n" + error);
        return false;
    }
    // The new mark is held before Unload, which deletes the window.
    held_.Hold(file, written);
    // The game's New Game list is refreshed only while the main window exists.
    if (Main* game = Main::Existing()) game->UpdateVantors();
    Message("Vantor Created!");
    Unload();
    return true;
}

}  // namespace mv
