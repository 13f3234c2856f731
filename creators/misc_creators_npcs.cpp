// The NPC editor page of the creators window ("Non-Player Characters"): the
// level editor's NPCs listed, created, edited, placed and removed. The list
// it works on is the edited level's LevelNPCs; the rules are npc_rules.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "creators/npc_rules.h"
#include "creators/misc_creators.h"
#include "editor/map/level_maker.h"
#include "editor/objects/creators_hooks.h"
#include "editor/objects/tool_window_text.h"
#include "formats/character_sheet.h"
#include "formats/field_fit.h"
#include "formats/event_field_rows.h"
#include "formats/separated_fields.h"
#include "platform/ui/selected_line.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/proposed_value.h"
#include "state/shared_services.h"

namespace mv {

namespace {

// 3015 / 15 is 201 and 3855 / 15 is 257. At this starting width the frame holds the list (x 8 to
// 193), and the edit area beginning at x 200 lies just past its edge.
constexpr int kNPCFrameWidth = 3015 / 15;
constexpr int kNPCFrameHeight = 3855 / 15;
constexpr int kEditAreaLeft = 200;

// The rows a picture offers: its height in sheet rows, or a character
// sheet's four when it cannot be read.
int SpriteRowsOf(const std::string& stored) {
    const auto file = platform::ResolveStoredPath(stored);
    const auto picture = file ? platform::LoadBitmap(*file) : std::nullopt;
    // Rows are whole frames, so a picture 2.5 frame heights tall gives 2. A missing or unreadable
    // file, or one shorter than a frame, gives kSheetSpriteRows instead.
    if (!picture || picture->height() < kSheetFrameHeight) return kSheetSpriteRows;
    return picture->height() / kSheetFrameHeight;
}

// The location label shows column ", " row.
void ShowCoord(QLabel* label, std::string_view location) {
    // Takes pieces 0 and 1 of the ';'-separated location, so "3;7" shows as "3, 7"; an empty
    // location blanks the label.
    label->setText(location.empty() ? QString()
                                    : platform::FromWin1252(std::string(PieceAt(location, ';', 0)) + ", " +
                                                            std::string(PieceAt(location, ';', 1))));
}

}  // namespace

void MiscCreators::BuildNPCPage() {
    NPCFrame = new QGroupBox(QStringLiteral("Non-Player Characters"), this);
    NPCFrame->setGeometry(0, 0, kNPCFrameWidth, kNPCFrameHeight);
    // Built hidden, unlike the equipment and item frames.
    NPCFrame->hide();
    QWidget* f = NPCFrame;
    lstNPCs = new platform::LineList(f);
    lstNPCs->setGeometry(8, 18, 185, 180);
    platform::ShowChosenEntryAsToolTip(lstNPCs);
    // The index order is cmdNPCs_Click's case order: 0 Create, 1 Edit, 2 Remove, 3 Close, 4 Done,
    // 5 Cancel, 6 Set Location, 7 Browse for the image, 8 Browse for an event.
    const char* captions[9] = {"Create", "Edit", "Remove", "Close", "Done", "Cancel", "Set Location", "Browse",
                               "Browse"};
    for (int i = 0; i < 9; ++i) {
        cmdNPCs[i] = new QPushButton(QString::fromLatin1(captions[i]), f);
        connect(cmdNPCs[i], &QPushButton::clicked, this, [this, i] { cmdNPCs_Click(i); });
    }
    cmdNPCs[0]->setGeometry(8, 204, 90, 22);
    cmdNPCs[1]->setGeometry(103, 204, 90, 22);
    cmdNPCs[2]->setGeometry(8, 228, 90, 22);
    cmdNPCs[3]->setGeometry(103, 228, 90, 22);

    // The editing area, right of the list.
    const int x = kEditAreaLeft + 4;
    AddCaption("Name of NPC:", f, x, 14, 190);
    AddCaption("Image Path:", f, x, 50, 190);
    AddCaption("Event Path:", f, x, 86, 190);
    // Boxes 0 to 4 are the name, image path, event path, sprite row and animation column. Each
    // reports its changes to txtNPC_Change, which acts on box 4 only.
    for (int i = 0; i < 5; ++i) {
        txtNPC[i] = new QLineEdit(f);
        connect(txtNPC[i], &QLineEdit::textChanged, this, [this, i] { txtNPC_Change(i); });
    }
    // The sprite row and animation column start from proposed figures.
    platform::ProposesValues(txtNPC[3]);
    platform::ProposesValues(txtNPC[4]);
    txtNPC[0]->setGeometry(x, 28, 194, 20);
    txtNPC[1]->setGeometry(x, 64, 140, 20);
    cmdNPCs[7]->setGeometry(x + 144, 63, 50, 22);
    txtNPC[2]->setGeometry(x, 100, 140, 20);
    cmdNPCs[8]->setGeometry(x + 144, 99, 50, 22);
    AddCaption("Initial Location:", f, x, 128, 76);
    lblNPCCoord = AddCaption("0, 0", f, x + 80, 128, 46);
    cmdNPCs[6]->setGeometry(x + 128, 124, 66, 22);
    AddCaption("Sprite:", f, x, 152, 36);
    txtNPC[3]->setGeometry(x + 38, 149, 30, 20);
    txtNPC[3]->setToolTip(QStringLiteral("Down=0  Up=1  Left=2  Right=3  (If you draw extra sprites for the NPC you "
                                         "can access them using this)"));
    AddCaption("Animation:", f, x + 90, 152, 56);
    txtNPC[4]->setGeometry(x + 148, 149, 30, 20);
    txtNPC[4]->setToolTip(QStringLiteral("First Columb=0  Second Column=1  Third Column=2  (This is so you can "
                                         "choose the animation if the NPC is NOT being animated)"));
    const char* pastes[2] = {"Direct Paste", "Manip. Paste"};
    for (int i = 0; i < 2; ++i) {
        opPaste[i] = new QRadioButton(QString::fromLatin1(pastes[i]), f);
        opPaste[i]->setGeometry(x + 98 * i, 172, 96, 16);
        // Only the button being turned on calls opPaste_Click, so one switch gives one call, not
        // two.
        connect(opPaste[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) opPaste_Click(i);
        });
    }
    const char* checks[6] = {"Visible", "Wanders", "Follows Player", "Warp Follow", "Evades Player", "Animated"};
    for (int i = 0; i < 6; ++i) {
        chkNPC[i] = new QCheckBox(QString::fromLatin1(checks[i]), f);
        // Two columns by i % 2 and rows by i / 2, so "Warp Follow", with i of 3, sits at x + 98, y
        // 204.
        chkNPC[i]->setGeometry(x + 98 * (i % 2), 188 + 16 * (i / 2), 96, 16);
        connect(chkNPC[i], &QCheckBox::toggled, this, [this, i] { chkNPC_Click(i); });
    }
    chkNPC[kNPCAnimated]->setToolTip(QStringLiteral("If selected the NPC will cycle through 3 Animation Frames, if "
                                                    "not selected only the animation frame you select will be shown"));
    cmdNPCs[4]->setGeometry(x, 236, 94, 20);
    cmdNPCs[5]->setGeometry(x + 100, 236, 94, 20);
    // Tab goes round the edit area as it reads: each box with its Browse,
    // the location's Set, the sprite line, the options, then Done and Cancel.
    QWidget* const round[] = {txtNPC[0],  txtNPC[1],  cmdNPCs[7], txtNPC[2],  cmdNPCs[8], cmdNPCs[6],
                              txtNPC[3],  txtNPC[4],  opPaste[0], opPaste[1], chkNPC[0],  chkNPC[1],
                              chkNPC[2],  chkNPC[3],  chkNPC[4],  chkNPC[5],  cmdNPCs[4], cmdNPCs[5]};
    for (std::size_t i = 1; i < std::size(round); ++i) QWidget::setTabOrder(round[i - 1], round[i]);
    SetBoxText(txtNPC[3], "0");
    SetBoxText(txtNPC[4], "1");
    // Checking Manip. Paste emits toggled and runs opPaste_Click(1), which turns the movement
    // checks on; checking Visible runs chkNPC_Click.
    opPaste[1]->setChecked(true);
    chkNPC[kNPCVisible]->setChecked(true);
    GatherEditArea(f, kEditAreaLeft);
}

void MiscCreators::RedrawNPCS() {
    const LevelMaker* editor = LevelMaker::Existing();
    // With no level editor open, the list is emptied.
    FillList(lstNPCs, editor ? NPCListLines(editor->state.level.LevelNPCs) : std::vector<std::string>{});
}

void MiscCreators::NPCScreenSettled(bool widen) {
    // When widen is true, the list and its four buttons go off and nothing else changes. Otherwise
    // they come back, and the name, image, events, sprite row and location are reset. The
    // animation column, paste choice and checks keep their last values for the next NPC.
    lstNPCs->setEnabled(!widen);
    for (int i = 0; i < 4; ++i) cmdNPCs[i]->setEnabled(!widen);
    if (widen) return;
    RedrawNPCS();
    for (int i = 0; i < 3; ++i) txtNPC[i]->clear();
    SetBoxText(txtNPC[3], "0");
    if (LevelMaker* editor = LevelMaker::Existing()) editor->state.pick.NPCLocation.clear();
    lblNPCCoord->clear();
    EditingNPC = false;
}

void MiscCreators::NPCLocationPicked() {
    LevelMaker* editor = LevelMaker::Existing();
    if (!editor) return;
    // When the page is not wide or its frame is hidden, the page opens straight into editing.
    // Otherwise this is the return from Set Location, which hid the window.
    if (!PageWide(CreatorPage::NPCs) || NPCFrame->isHidden()) {
        // The Insert menu's NPC: the page opens straight into its editing area.
        OpenPage(CreatorPage::NPCs);
        OpenScreens("NPC");
    } else {
        RedrawNPCS();  // back from "Set Location", the editing area as it was
        show();
        raise();
    }
    ShowCoord(lblNPCCoord, editor->state.pick.NPCLocation);
}

void MiscCreators::cmdNPCs_Click(int Index) {
    if (animating_) return;
    LevelMaker* editor = LevelMaker::Existing();
    if (!editor) return;
    // References into the level editor's state, so every change below writes straight into the
    // edited level and its pending pick.
    std::string& npcs = editor->state.level.LevelNPCs;
    std::string& location = editor->state.pick.NPCLocation;
    switch (Index) {
        case 0:  // Create
            // A new NPC starts at 0;0 until Set Location picks another place.
            location = "0;0";
            lblNPCCoord->setText(QStringLiteral("0, 0"));
            OpenScreens("NPC");
            break;
        case 1: {  // Edit
            const std::string selected = SelectedEntry(lstNPCs);
            // FindNPC looks the NPC up by its shown list line, which is kept in EditedNPCText for
            // CommitNPC at Done.
            const std::optional<NPCRecord> found = selected.empty() ? std::nullopt : FindNPC(npcs, selected);
            if (!found) return;
            EditedNPCText = selected;
            EditingNPC = true;
            const NPCEntry e = EntryOf(*found);
            SetBoxText(txtNPC[0], e.name);
            SetBoxText(txtNPC[1], e.image);
            SetBoxText(txtNPC[2], e.events);
            opPaste[e.directPaste ? 0 : 1]->setChecked(true);
            location = e.location;
            SetBoxText(txtNPC[3], e.spriteRow);
            for (int i = 0; i < 6; ++i) chkNPC[i]->setChecked(e.checks[static_cast<std::size_t>(i)]);
            SetBoxText(txtNPC[4], e.animationColumn);
            ShowCoord(lblNPCCoord, location);
            OpenScreens("NPC");
            break;
        }
        case 2: {  // Remove
            const std::string selected = SelectedEntry(lstNPCs);
            if (selected.empty()) return;
            const std::string kept = RemoveNPC(npcs, selected);
            // An unchanged list means nothing was removed, and then the level is not marked as
            // changed.
            if (kept == npcs) return;
            npcs = kept;
            editor->LChanged = true;
            RedrawNPCS();
            break;
        }
        case 3:  // Close
            ClosePage(NPCFrame);
            editor->UpdateLevel();
            break;
        case 4: {  // Done
            NPCEntry e;
            platform::TypedTexts typed;
            e.name = Typed(typed, txtNPC[0], "Name of NPC");
            e.image = Typed(typed, txtNPC[1], "Image Path");
            e.events = Typed(typed, txtNPC[2], "Event Path");
            e.spriteRow = Typed(typed, txtNPC[3], "Sprite");
            e.animationColumn = Typed(typed, txtNPC[4], "Animation");
            if (typed.refused()) return Notice(typed.notice());
            e.directPaste = opPaste[0]->isChecked();
            e.location = location;
            for (int i = 0; i < 6; ++i) e.checks[static_cast<std::size_t>(i)] = chkNPC[i]->isChecked();
            const NPCCommit commit =
                CommitNPC(npcs, e, EditingNPC, EditedNPCText, SpriteRowsOf(std::string(TrimBlanks(e.image))));
            if (commit.refused()) {
                Notice(commit.notice);
                return;
            }
            npcs = commit.list;
            editor->LChanged = true;
            EditingNPC = false;
            RedrawNPCS();
            editor->UpdateLevel();
            OpenScreens("UnNPC");
            // Kept as made (the event may come later), but the author hears
            // now what bumping the NPC would show.
            if (const auto notice = NPCEventsNotice(editor->state.level.LevelEvents, e.events)) Notice(*notice);
            break;
        }
        case 5:  // Cancel
            EditingNPC = false;
            OpenScreens("UnNPC");
            break;
        case 6:  // Set Location: the next click on the level editor's map
            // The window hides so the map can be clicked. When NPCLocationPicked runs after the
            // pick, it shows the window again and writes the new location to the label.
            hide();
            editor->state.pick.InsertMode = true;
            editor->state.pick.InsertKind = kInsertNPC;
            break;
        case 7:
        case 8: {  // Browse: the image, or one more event
            const bool image = Index == 7;
            const std::string result =
                image ? OpenFileDialog("Load NPC Image", "", platform::ProgramFolderText() + "\\images\\npcs",
                                       "All Files|*.*", "There was an error loading an NPC image!")
                      : OpenFileDialog("Load Morvane Event", "", platform::ProgramFolderText() + "\\events",
                                       "Morvane Event File (*.mve)|*.mve", "There was an error loading an Event File!");
            if (result.empty()) return;
            const std::optional<std::string> stored =
                platform::ToStoredPath(platform::FullPathFromText(FileDialogPath(result)));
            if (!stored) {
                Notice("You can only use files from your 'Morvane' folder!");
                return;
            }
            if (const auto unfit = UnfitBoxNotice(image ? RecordField::NPCImage : RecordField::NPCEventFile,
                                                  image ? "Image Path" : "Event Path", *stored)) {
                Notice(*unfit);
                return;
            }
            QLineEdit* box = txtNPC[image ? 1 : 2];
            platform::TypedTexts typed;
            const std::string now = Typed(typed, box, image ? "Image Path" : "Event Path");
            // Only events check the box's old text, because they append: a box holding "a.mve"
            // plus "b.mve" gives "a.mve, b.mve". An image replaces the box, so its old text does
            // not matter.
            if (!image && typed.refused()) return Notice(typed.notice());
            SetBoxText(box, image || now.empty() ? *stored : now + ", " + *stored);
            break;
        }
        default:
            break;
    }
}

void MiscCreators::chkNPC_Click(int Index) {
    // All six checks are read, ApplyCheckRule adjusts them for the clicked one, and all are
    // written back. The blocker on each write stops setChecked from emitting toggled and calling
    // this method again.
    std::array<bool, 6> checks{};
    for (int i = 0; i < 6; ++i) checks[static_cast<std::size_t>(i)] = chkNPC[i]->isChecked();
    ApplyCheckRule(checks, Index);
    for (int i = 0; i < 6; ++i) {
        const QSignalBlocker quiet(chkNPC[i]);
        chkNPC[i]->setChecked(checks[static_cast<std::size_t>(i)]);
    }
}

void MiscCreators::opPaste_Click(int Index) {
    // A directly pasted NPC is a still picture: its movement boxes keep
    // their values but cannot be changed.
    for (int i = 1; i < 6; ++i) chkNPC[i]->setEnabled(Index == 1);
}

void MiscCreators::txtNPC_Change(int Index) {
    // Only the animation column is corrected. Rewriting the box emits textChanged and brings the
    // code back here once more with the shown text.
    if (Index != 4) return;
    const std::string typed = TextToCheck(txtNPC[4]);
    const std::string shown = AnimationColumnShown(typed);
    if (shown != typed) SetBoxText(txtNPC[4], shown);
}

void ConnectEditorHooks() {
    // Fills the shared hooks with calls into this window. Lists, pile choices, list updates and a
    // picked location go through MiscCreators::Get(). The NPC-changed and level-cleared hooks use
    // Existing() and do nothing before the window exists.
    CreatorsHooks& hooks = Creators();
    hooks.listPath = [](ContentListKind kind) { return MiscCreators::Get().files.of(kind); };
    hooks.pileChoices = [] { return MiscCreators::Get().PileChoices(); };
    hooks.updateLists = [](int n) { MiscCreators::Get().UpdateLists(n); };
    hooks.npcLocationPicked = [] { MiscCreators::Get().NPCLocationPicked(); };
    hooks.levelNPCsChanged = [] {
        if (MiscCreators* w = MiscCreators::Existing()) w->RedrawNPCS();
    };
    // A window not made yet has nothing on its pages to clear.
    hooks.levelCleared = [] {
        if (MiscCreators* w = MiscCreators::Existing()) w->LevelCleared();
    };
}

}  // namespace mv
