/*
 * Runs the tileset creator. It shows a ten-by-ten-tile view of the working tileset (work) moved by
 * two scroll bars, and a source picture from which tile-sized blocks go into two slots. A
 * passability mode lays labels over the view that show and set each tile's passability. Moving
 * over either picture fills the unlocked slots, a click locks a slot, and a click on the view with
 * a locked slot pastes it there. Loads and saves share one dialog object (tilesetcdb) and hold the
 * marks of the tileset file and its picture, so a save asks before writing over either once it has
 * changed elsewhere.
 */
#include "creators/tileset_creator.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

#include "editor/map/level_maker.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/graphics/raster_ops.h"
#include "platform/system/program_folder.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/click_handler.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/top_windows.h"
#include "platform/ui/window_close.h"
#include "platform/ui/window_keys.h"
#include "state/text_checks.h"

namespace mv {

namespace {

// The one registered window. The constructor registers itself only when none is, Get builds one
// when none exists, and the destructor clears the pointer only when it names that window.
TilesetCreator* g_tilesetCreator = nullptr;

constexpr int kViewTiles = 10;
// The view's side in pixels: kViewTiles tiles of kTilePixels each. It sizes picwholepic, the
// scroll bars and the copy in UpdateTiles.
constexpr int kViewPixels = kViewTiles * kTilePixels;  // 240
constexpr const char* kTilesetFilter = "Morvane Tilesets (*.mvt)|*.mvt";
// The tileset creator, as a question about its files changed under it names it.
constexpr FileHolder kTilesetCreatorHolder{"into the tileset creator", "this tileset"};
// Colour of passable labels and of a locked slot's outline.
constexpr const char* kYellow = "rgb(255,255,0)";

// Refusals use the defaults; ShowFailure passes its own icon and title.
void Message(const std::string& text, platform::MessageIcon icon = platform::MessageIcon::None,
             const char* title = "Morvane") {
    platform::CurrentDialogs().ShowMessageBox(text, title, platform::MessageButtons::Ok, icon);
}

QString Text(const std::string& bytes) { return platform::FromWin1252(bytes); }

}  // namespace

TilesetCreator::TilesetCreator(QWidget* parent) : QWidget(parent) {
    // What the window does not show takes no key.
    platform::KeepKeysInSight(this);
    // Get discards what new returns and depends on this registration.
    if (!g_tilesetCreator) g_tilesetCreator = this;
    setWindowTitle(QStringLiteral("Tileset Creator"));
    platform::KeepsPlace(this);  // hidden and shown again
    // The window manager's close runs CloseWindow, which may ask to save. It returns false when
    // that question is cancelled or the save fails.
    platform::CloseRunsOwnClose(this, [this] { return CloseWindow(); });
    setFixedSize(760, 470);

    tilesetframe = new QGroupBox(QStringLiteral("Tileset Under Construction"), this);
    tilesetframe->setGeometry(8, 8, 290, 300);
    tilesetframe->setMouseTracking(true);
    picwholepic = new platform::PictureBox(tilesetframe);
    picwholepic->setGeometry(12, 24, kViewPixels, kViewPixels);
    picwholepic->setPicture(platform::NewPicture(kViewPixels, kViewPixels));
    picwholepic->setMouseTracking(true);
    VScroll1 = new QScrollBar(Qt::Vertical, tilesetframe);
    VScroll1->setGeometry(254, 24, 17, kViewPixels);
    HScroll1 = new QScrollBar(Qt::Horizontal, tilesetframe);
    HScroll1->setGeometry(12, 266, kViewPixels, 17);
    for (QScrollBar* bar : {HScroll1, VScroll1}) {
        // The range is in tiles: 0 to kTilesetColumns − kViewTiles, so the view's last column is
        // the tileset's last column. Both bars use the column count. UpdateTiles and the mouse
        // handlers multiply the value by kTilePixels or add it to a view tile.
        bar->setRange(0, kTilesetColumns - kViewTiles);
        bar->setPageStep(kViewTiles);
        connect(bar, &QScrollBar::valueChanged, this, [this] { UpdateTiles(); });
    }
    // One label per view cell. Label k sits at column k % 10 and row k / 10, so label 23 covers
    // column 3, row 2. Each is hidden until Passability Edit.
    for (int k = 0; k < 100; ++k) {
        QLabel* label = platform::PlainLabel(picwholepic);
        label->setGeometry(kTilePixels * (k % kViewTiles), kTilePixels * (k / kViewTiles), kTilePixels, kTilePixels);
        label->setAlignment(Qt::AlignCenter);
        label->hide();
        platform::OnClick(label, [this, k] { lblshowpass_Click(k); });
        lblshowpass[static_cast<std::size_t>(k)] = label;
    }
    // Outlines the view tile under the mouse. It lets mouse events through to the picture beneath.
    showselected1 = new QFrame(picwholepic);
    showselected1->setGeometry(0, 0, kTilePixels, kTilePixels);
    showselected1->setStyleSheet(QStringLiteral("border: 1px solid white; background: transparent;"));
    showselected1->setAttribute(Qt::WA_TransparentForMouseEvents);
    showselected1->hide();
    connect(picwholepic, &platform::PictureBox::mouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) { picwholepic_MouseDown(b, x, y); });
    connect(picwholepic, &platform::PictureBox::mouseMove, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) { picwholepic_MouseMove(x, y); });

    tileops[0] = new QRadioButton(QStringLiteral("Graphics Edit"), this);
    tileops[0]->setGeometry(16, 314, 140, 22);
    tileops[1] = new QRadioButton(QStringLiteral("Passability Edit"), this);
    tileops[1]->setGeometry(150, 314, 148, 22);
    for (int i = 0; i < 2; ++i)
        connect(tileops[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] { tileops_Click(i); });

    passframe = new QGroupBox(QStringLiteral("Passability Tools"), this);
    passframe->setGeometry(8, 340, 290, 60);
    lblsetp[0] = platform::PlainLabel(QStringLiteral("Set Passable"), passframe);
    lblsetp[0]->setGeometry(12, 24, 120, 24);
    lblsetp[1] = platform::PlainLabel(QStringLiteral("Set Impassable"), passframe);
    lblsetp[1]->setGeometry(146, 24, 130, 24);
    for (int i = 0; i < 2; ++i) {
        lblsetp[static_cast<std::size_t>(i)]->setAlignment(Qt::AlignCenter);
        platform::OnClick(lblsetp[static_cast<std::size_t>(i)], [this, i] { lblsetp_Click(i); });
    }

    graphicstools = new QGroupBox(QStringLiteral("Graphics Tools:"), this);
    graphicstools->setGeometry(310, 8, 440, 392);
    graphicstools->setMouseTracking(true);
    QLabel* curLabel = platform::PlainLabel(QStringLiteral("Current Picture:"), graphicstools);
    curLabel->setGeometry(12, 24, 110, 20);
    lblcurpath = platform::PlainLabel(graphicstools);
    lblcurpath->setGeometry(126, 24, 300, 20);
    sourceArea = new QScrollArea(graphicstools);
    sourceArea->setGeometry(12, 50, kViewPixels + 20, kViewPixels + 20);
    // Sized to its picture and scrolled by sourceArea, so a source of any size can be browsed.
    picloadedpic = new platform::PictureBox;
    picloadedpic->setFitToPicture(true);
    picloadedpic->setPicture(platform::NewPicture(kViewPixels, kViewPixels));
    picloadedpic->setMouseTracking(true);
    sourceArea->setWidget(picloadedpic);
    // Outlines the block picked in the source picture.
    showselected = new QFrame(picloadedpic);
    showselected->setGeometry(0, 0, kTilePixels, kTilePixels);
    showselected->setStyleSheet(QStringLiteral("border: 1px solid white; background: transparent;"));
    showselected->setAttribute(Qt::WA_TransparentForMouseEvents);
    showselected->hide();
    connect(picloadedpic, &platform::PictureBox::mouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) { picloadedpic_MouseDown(b, x, y); });
    connect(picloadedpic, &platform::PictureBox::mouseMove, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) { picloadedpic_MouseMove(x, y); });

    QLabel* selLabel = platform::PlainLabel(QStringLiteral("Selected:"), graphicstools);
    selLabel->setGeometry(290, 50, 100, 20);
    // Slot 0 takes the left button and slot 1 the right. The outline frame is 4 pixels larger than
    // the picture and starts 2 pixels before it, leaving a 2-pixel border for SetOutline to
    // colour.
    for (int i = 0; i < 2; ++i) {
        const auto s = static_cast<std::size_t>(i);
        slotOutline[s] = new QFrame(graphicstools);
        slotOutline[s]->setGeometry(290 + 60 * i, 74, kTilePixels + 4, kTilePixels + 4);
        picselected[s] = new platform::PictureBox(graphicstools);
        picselected[s]->setGeometry(292 + 60 * i, 76, kTilePixels, kTilePixels);
        picselected[s]->setPicture(platform::NewPicture(kTilePixels, kTilePixels));
        cmdclearselected[s] = new QPushButton(QStringLiteral("Clear"), graphicstools);
        cmdclearselected[s]->setGeometry(284 + 60 * i, 108, 52, 26);
        connect(cmdclearselected[s], &QPushButton::clicked, this, [this, i] { cmdclearselected_Click(i); });
    }
    // Passed to BlockOrigin as its snap flag when a block is picked from the source.
    chkauto = new QCheckBox(QStringLiteral("Auto Set"), graphicstools);
    chkauto->setGeometry(290, 144, 120, 22);

    // The order matches cmdtilesetops_Click's cases 0 to 3.
    const char* names[4] = {"Load Picture", "Load Tileset", "Close", "Save Tileset"};
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = new QPushButton(QString::fromLatin1(names[i]), this);
        b->setGeometry(8 + 124 * i, 420, 116, 30);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdtilesetops_Click(i); });
        cmdtilesetops[static_cast<std::size_t>(i)] = b;
    }
    cmdreset = new QPushButton(QStringLiteral("Reset Tileset"), this);
    cmdreset->setGeometry(634, 420, 116, 30);
    connect(cmdreset, &QPushButton::clicked, this, [this] { cmdreset_Click(); });

    Form_Load();
}

TilesetCreator::~TilesetCreator() {
    if (g_tilesetCreator == this) g_tilesetCreator = nullptr;
}

TilesetCreator& TilesetCreator::Get() {
    // The constructor registers the new window; the pointer from new is not kept here.
    if (!g_tilesetCreator) new TilesetCreator;
    return *g_tilesetCreator;
}

TilesetCreator* TilesetCreator::Existing() { return g_tilesetCreator; }

// A visible window is hidden with its work kept, and the editor's setting flag is cleared.
// Otherwise, unless the editor refuses to open a tool, the window is built or reused, tied to this
// editor, shown over it, and the flag is set.
void TilesetCreator::ToggleFromEditor(LevelMaker& levelEditor) {
    TilesetCreator* existing = Existing();
    if (existing && existing->isVisible()) {
        existing->hide();
        levelEditor.setting = false;
        return;
    }
    if (levelEditor.RefusedForOpenTool()) return;
    TilesetCreator& w = Get();
    w.editor = &levelEditor;
    // Over the level editor, its title bar on the screen.
    platform::ShowToolOver(&w, &levelEditor);
    levelEditor.setting = true;
}

void TilesetCreator::Form_Load() { ResetForm(); }

// Empties the work and releases both held files. It also drops the source, unlocks and blanks both
// slots, and returns to Graphics Edit with Auto Set on and the view redrawn.
void TilesetCreator::ResetForm() {
    work.Reset();
    heldFile_.Release();
    heldPicture_.Release();
    lblcurpath->clear();
    for (QLabel* label : lblshowpass) {
        // Labels return to yellow and hidden, as Graphics Edit shows none.
        label->setStyleSheet(QStringLiteral("color: %1;").arg(kYellow));
        label->hide();
    }
    source = platform::Picture();
    hasSource_ = false;
    picloadedpic->setPicture(platform::NewPicture(kViewPixels, kViewPixels));
    showselected->hide();
    tileops[0]->setChecked(true);
    // setChecked does not emit clicked, so the mode's handler is run by hand.
    tileops_Click(0);
    chkauto->setChecked(true);
    for (int i = 0; i < 2; ++i) cmdclearselected_Click(i);
    passframe->hide();
    graphicstools->setEnabled(true);
    UpdateTiles();
}

// Copies the visible square of the work picture, starting at scroll value × kTilePixels. With the
// horizontal bar at 3 and the vertical at 5, view cell (row r, column c) shows tile (c + 3, r +
// 5). The labels are rewritten only while the passability frame is shown: "Y" in yellow unless the
// tile's value is kTileImpassable, "N" in red.
void TilesetCreator::UpdateTiles() {
    platform::Picture& view = picwholepic->picture();
    platform::Clear(view, platform::Rgb(0, 0, 0));
    platform::BitBlt(view, 0, 0, kViewPixels, kViewPixels, work.picture(), kTilePixels * HScroll1->value(),
                     kTilePixels * VScroll1->value());
    if (passframe->isVisibleTo(this)) {
        for (int r = 0; r < kViewTiles; ++r) {
            for (int c = 0; c < kViewTiles; ++c) {
                QLabel* label = lblshowpass[static_cast<std::size_t>(kViewTiles * r + c)];
                const bool passable = work.value(c + HScroll1->value(), r + VScroll1->value()) != kTileImpassable;
                label->setText(passable ? QStringLiteral("Y") : QStringLiteral("N"));
                label->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;")
                                         .arg(passable ? kYellow : "rgb(255,0,0)"));
            }
        }
    }
    picwholepic->refresh();
}

// The pixel becomes a view tile clamped to 0..9, so a position past either edge counts as the edge
// tile. The scroll value is then added to give the tile in the tileset.
int TilesetCreator::ViewTileX(int px) const {
    return std::clamp(px / kTilePixels, 0, kViewTiles - 1) + HScroll1->value();
}

int TilesetCreator::ViewTileY(int py) const {
    return std::clamp(py / kTilePixels, 0, kViewTiles - 1) + VScroll1->value();
}

void TilesetCreator::cmdreset_Click() {
    // Reset happens only when MayDiscard allows it, so unsaved work is offered a save first.
    if (!MayDiscard()) return;
    ResetForm();
    tileops[0]->setFocus();
}

void TilesetCreator::SetOutline(int slot, bool locked) {
    // A locked slot gets a yellow border and an unlocked one black.
    slotOutline[static_cast<std::size_t>(slot)]->setStyleSheet(
        QStringLiteral("border: 2px solid %1;").arg(locked ? kYellow : "black"));
}

void TilesetCreator::cmdclearselected_Click(int Index) {
    // Any index other than 0 or 1 does nothing.
    if (Index < 0 || Index > 1) return;
    SlotLocked[static_cast<std::size_t>(Index)] = false;
    picselected[static_cast<std::size_t>(Index)]->setPicture(platform::NewPicture(kTilePixels, kTilePixels));
    SetOutline(Index, false);
}

void TilesetCreator::tileops_Click(int Index) {
    // Every mode switch starts the tool at Set Passable, framed only when Passability Edit is
    // entered.
    SetPassable = true;
    for (QLabel* l : lblsetp) l->setFrameStyle(QFrame::NoFrame);
    const bool pass = Index == 1;
    graphicstools->setEnabled(!pass);
    passframe->setEnabled(pass);
    passframe->setVisible(pass);
    // Checks the matching button when this is run directly, as ResetForm does, rather than by a
    // click.
    if (tileops[static_cast<std::size_t>(pass ? 1 : 0)]->isChecked() == false)
        tileops[static_cast<std::size_t>(pass ? 1 : 0)]->setChecked(true);
    for (QLabel* l : lblshowpass) l->setVisible(pass);
    if (pass) {
        lblsetp[0]->setFrameStyle(QFrame::Box | QFrame::Plain);
        // Labels are filled on entering Passability Edit; UpdateTiles keeps them current while it
        // lasts.
        UpdateTiles();
    }
}

void TilesetCreator::lblsetp_Click(int Index) {
    // Index 0 sets passable and any other index impassable. The frame marks the chosen tool.
    SetPassable = Index == 0;
    lblsetp[0]->setFrameStyle(SetPassable ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    lblsetp[1]->setFrameStyle(SetPassable ? QFrame::NoFrame : QFrame::Box | QFrame::Plain);
}

void TilesetCreator::lblshowpass_Click(int Index) {
    // Label 23 gives row 2 and column 3, offset by the scroll values to the tile it covers.
    const int r = Index / kViewTiles;
    const int c = Index - kViewTiles * r;
    work.SetPassable(c + HScroll1->value(), r + VScroll1->value(), SetPassable);
    UpdateTiles();
}

void TilesetCreator::picloadedpic_MouseMove(int px, int py) {
    // Nothing happens before a picture is loaded.
    if (!hasSource_) return;
    const bool snap = chkauto->isChecked();
    // BlockOrigin gives the block's corner in source pixels, snapped when Auto Set is checked.
    BlockX = BlockOrigin(px, snap);
    BlockY = BlockOrigin(py, snap);
    showselected->move(BlockX, BlockY);
    showselected->show();
    for (int i = 0; i < 2; ++i) {
        const auto s = static_cast<std::size_t>(i);
        // Unlocked slots copy the block under the mouse; locked slots keep their tile and only
        // show the yellow outline.
        if (!SlotLocked[s]) {
            picselected[s]->setPicture(CopyBlock(source, BlockX, BlockY));
            SetOutline(i, false);
        } else {
            SetOutline(i, true);
        }
    }
}

void TilesetCreator::picloadedpic_MouseDown(Qt::MouseButton button, int px, int py) {
    // Left maps to slot 0 and right to slot 1; any other button is ignored.
    const int slot = button == Qt::LeftButton ? 0 : button == Qt::RightButton ? 1 : -1;
    if (slot < 0) return;
    // Unlocked first so the move fills this slot with the block under the mouse, then locked on
    // it.
    SlotLocked[static_cast<std::size_t>(slot)] = false;
    picloadedpic_MouseMove(px, py);
    SlotLocked[static_cast<std::size_t>(slot)] = true;
    SetOutline(slot, true);
}

void TilesetCreator::picwholepic_MouseMove(int px, int py) {
    // In Passability Edit the labels cover the view and take the mouse.
    if (tileops[1]->isChecked()) return;
    const int tx = ViewTileX(px);
    const int ty = ViewTileY(py);
    // The outline goes in view pixels: the tile less the scroll value, times kTilePixels.
    BlockX = kTilePixels * (tx - HScroll1->value());
    BlockY = kTilePixels * (ty - VScroll1->value());
    showselected1->move(BlockX, BlockY);
    showselected1->show();
    for (int i = 0; i < 2; ++i) {
        const auto s = static_cast<std::size_t>(i);
        // Unlocked slots take the work tile under the mouse, so a tile can be picked from the
        // tileset itself.
        if (!SlotLocked[s]) picselected[s]->setPicture(CopyBlock(work.picture(), kTilePixels * tx, kTilePixels * ty));
    }
}

void TilesetCreator::picwholepic_MouseDown(Qt::MouseButton button, int px, int py) {
    const int slot = button == Qt::LeftButton ? 0 : button == Qt::RightButton ? 1 : -1;
    if (slot < 0 || tileops[1]->isChecked()) return;
    const auto s = static_cast<std::size_t>(slot);
    // A locked slot pastes its picture into the tile under the mouse. An unlocked one is locked on
    // what the last move put in it.
    if (SlotLocked[s]) {
        work.PasteTile(picselected[s]->picture(), ViewTileX(px), ViewTileY(py));
    } else {
        SlotLocked[s] = true;
        SetOutline(slot, true);
    }
    UpdateTiles();
}

bool TilesetCreator::cmdtilesetops_Click(int Index) {
    // Both loads answer true whatever happens; Close and Save answer with their own result; any
    // other index answers false.
    switch (Index) {
        case 0: LoadPicture(); return true;
        case 1: LoadTileset(); return true;
        case 2: return CloseWindow();
        case 3: return SaveTileset();
        default: return false;
    }
}

void TilesetCreator::ShowFailure(const std::string& what, const std::string& path, const std::string& error) {
    // Two boxes in turn: what failed with the path, then the error under a critical icon.
    Message(what + "\r\n" + path + "!", platform::MessageIcon::Information);
    Message(error, platform::MessageIcon::Critical, "This was the error");
}

void TilesetCreator::LoadPicture() {
    tilesetcdb.DialogTitle = "Load Picture Files";
    tilesetcdb.FileName.clear();
    tilesetcdb.OverwritePrompt = true;
    tilesetcdb.InitDir = platform::ProgramFolderText() + "\\images";
    tilesetcdb.Filter = "All Files|*.*";
    tilesetcdb.DefaultExt.clear();
    tilesetcdb.ShowOpen();
    const std::string chosen = tilesetcdb.FileName;
    // A cancelled dialog leaves the name empty and the source as it was.
    if (chosen.empty()) return;
    std::string error;
    std::optional<platform::Picture> picture = platform::LoadBitmap(platform::FullPathFromText(chosen), &error);
    if (!picture) {
        ShowFailure("There was an error loading: ", platform::ShownPathText(chosen), error);
        return;
    }
    // Replaced only after a good load. The slots keep what they already hold until the mouse moves
    // over the new picture.
    source = std::move(*picture);
    hasSource_ = true;
    picloadedpic->setPicture(source);
    picloadedpic->refresh();
    showselected->show();
    showselected->raise();
    lblcurpath->setText(Text(tilesetcdb.FileTitle()));
}

void TilesetCreator::LoadTileset() {
    // Asked before the dialog opens; cancelling the question leaves everything as it was.
    if (!MayDiscard()) return;
    tilesetcdb.DialogTitle = "Load 'Morvane' Tilesets";
    tilesetcdb.FileName.clear();
    tilesetcdb.OverwritePrompt = true;
    tilesetcdb.InitDir = platform::ProgramFolderText() + "\\tilesets";
    tilesetcdb.Filter = kTilesetFilter;
    tilesetcdb.DefaultExt.clear();
    tilesetcdb.ShowOpen();
    const std::string chosen = tilesetcdb.FileName;
    if (chosen.empty()) return;
    if (!InProgramFolder(chosen)) {
        Message("Use only tilesets located within the folder of your 'Morvane' program!");
        return;
    }
    // Read and check everything first: a damaged file leaves the work as it was.
    std::string error;
    const std::optional<ReadTileset> read = ReadTilesetForEditing(platform::FullPathFromText(chosen), &error);
    if (!read) {
        ShowFailure("There was an error loading: ", platform::ShownPathText(chosen), error);
        return;
    }
    // The reset releases both holds and empties the slots before the file's work and marks are
    // taken.
    ResetForm();
    work.Replace(read->file, read->picture);
    heldFile_.Hold(platform::FullPathFromText(chosen), read->fileMark);
    heldPicture_.Hold(read->picturePath, read->pictureMark);
    {
        // Both bars return to 0 with their signals blocked, so the view is redrawn once below
        // instead of once per bar.
        const QSignalBlocker h(HScroll1), v(VScroll1);
        HScroll1->setValue(0);
        VScroll1->setValue(0);
    }
    UpdateTiles();
}

// The checks run in order: inside the program folder, the extension added, a spellable name,
// UnfitTilesetName, the replace questions, then both held files. Each refusal returns false with
// nothing written.
bool TilesetCreator::SaveTileset() {
    tilesetcdb.DialogTitle = "Save 'Morvane' Tilesets";
    tilesetcdb.FileName.clear();
    tilesetcdb.OverwritePrompt = true;
    tilesetcdb.InitDir = platform::ProgramFolderText() + "\\tilesets";
    tilesetcdb.Filter = kTilesetFilter;
    tilesetcdb.DefaultExt.clear();
    tilesetcdb.ShowSave();
    const std::string chosen = tilesetcdb.FileName;
    if (chosen.empty()) return false;
    if (!InProgramFolder(chosen)) {
        Message("You can only save tilesets into the folder of your 'Morvane' program!");
        return false;
    }
    const std::filesystem::path asChosen = platform::FullPathFromText(chosen);
    const std::filesystem::path file = WithTilesetExtension(asChosen);
    // The save dialog has refused a name the tileset's record could not spell.
    const std::optional<std::string> spelled = platform::RecordSpelling(file.filename());
    if (!spelled) {
        Message(platform::kUnspellableNameText);
        return false;
    }
    const std::string& fileName = *spelled;
    if (const std::optional<std::string> unfit = UnfitTilesetName(fileName)) {
        Message(*unfit);
        return false;
    }
    std::error_code ec;
    // Asked here only when adding the extension changed the name, since the chosen name is what
    // the dialog's own overwrite prompt covered.
    if (file != asChosen && std::filesystem::exists(file, ec) &&
        platform::CurrentDialogs().ShowMessageBox(fileName + " already exists.\r\nDo you want to replace it?", "Morvane",
                                                  platform::MessageButtons::YesNoDefaultNo,
                                                  platform::MessageIcon::Question) != platform::DialogAnswer::Yes)
        return false;
    // The picture's name is derived from the tileset's name. When another tileset already uses
    // that picture, the author is asked before it is replaced.
    const std::string pictureName = TilesetPictureNameOf(fileName);
    const std::optional<std::filesystem::path> picturePath = platform::ResolveStoredPath(TilesetPicturePath(pictureName));
    if (picturePath && std::filesystem::exists(*picturePath, ec)) {
        const std::optional<std::filesystem::path> owner =
            OtherTilesetOfPicture(picturePath->parent_path(), pictureName, file);
        if (owner && platform::CurrentDialogs().ShowMessageBox(
                         "The picture " + pictureName + " belongs to the tileset " +
                             platform::Utf8ToWin1252(owner->filename().string()) +
                             ".\r\nDo you want to replace it with this tileset's picture?",
                         "Morvane", platform::MessageButtons::YesNoDefaultNo,
                         platform::MessageIcon::Question) != platform::DialogAnswer::Yes)
            return false;
    }
    // The tileset loaded or last saved, and its picture, written since from
    // another window or by another program, are not written over unasked.
    if (!MayWriteOver(heldFile_, file, kTilesetCreatorHolder) ||
        (picturePath && !MayWriteOver(heldPicture_, *picturePath, kTilesetCreatorHolder)))
        return false;
    // When the level editor has this tileset loaded, its LoadedTSet flag is cleared before the
    // write, and it reads the saved tileset again after a good one.
    const bool editorsTileset = editor && IsLoadedTileset(editor->loadedtileset, fileName);
    if (editorsTileset) editor->LoadedTSet = false;
    std::string error;
    TilesetWritten written;
    if (!WriteTilesetWork(work, file, &error, &written)) {
        ShowFailure("There was an error saving: ", platform::ShownPathText(platform::FullPathText(file)), error);
        return false;
    }
    // MarkSaved makes MayDiscard stop asking until the next change. The new marks become the held
    // ones.
    work.MarkSaved();
    heldFile_.Hold(file, written.fileMark);
    heldPicture_.Hold(written.picturePath, written.pictureMark);
    if (editorsTileset) editor->ReadSavedTileset();
    return true;
}

bool TilesetCreator::MayDiscard() {
    // Unchanged work is discarded without a question.
    if (!work.changed()) return true;
    const platform::DialogAnswer a = platform::CurrentDialogs().ShowMessageBox(
        "The tileset has changed since it was last saved.\r\nDo you want to save it first?", "Morvane",
        platform::MessageButtons::YesNoCancel, platform::MessageIcon::Question);
    // Yes answers with the save's result, No allows the discard, and Cancel (any other answer)
    // refuses it.
    if (a == platform::DialogAnswer::Yes) return SaveTileset();
    return a == platform::DialogAnswer::No;
}

bool TilesetCreator::CloseWindow() {
    if (!MayDiscard()) return false;
    // The work is reset before hiding, so a window shown again starts empty. The editor's setting
    // flag is cleared and its window activated.
    ResetForm();
    hide();
    if (editor) {
        editor->setting = false;
        editor->activateWindow();
    }
    return true;
}

}  // namespace mv
