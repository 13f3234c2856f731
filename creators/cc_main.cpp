/*
 * A tool window for building an NPC picture: the user picks a picture file for each part in the
 * Areas list, previews the composed figure in four directions, optionally animated by a timer, and
 * saves the sheet as a bitmap inside the program folder. The figure member holds the parts, the
 * pending ChangeTo path, the direction and the frame; each handler changes it and then redraws the
 * preview. The part panel stays hidden and Save disabled until File > New, and File > Close hides
 * the window, clears the parts and stops the animation.
 */
#include "creators/cc_main.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "editor/map/level_maker.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/graphics/raster_ops.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/system/timer.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/selected_line.h"
#include "platform/ui/top_windows.h"
#include "platform/ui/window_close.h"
#include "platform/ui/window_keys.h"
#include "state/shared_services.h"
#include "state/text_checks.h"

namespace mv {

namespace {

// Set by the first window constructed and cleared by its destructor; Open builds a new window only
// while this is null.
CCMain* g_ccMain = nullptr;

void Message(std::string_view text, std::string_view title = "Morvane") {
    platform::CurrentDialogs().ShowMessageBox(text, title, platform::MessageButtons::Ok, platform::MessageIcon::None);
}

// A failure with its reason: the notice, then the system's words.
void Failure(std::string_view text, std::string_view error) {
    Message(text);
    Message(error, "This was the error!");
}

}  // namespace

CCMain::CCMain(QWidget* parent) : QWidget(parent) {
    // What the window does not show takes no key.
    platform::KeepKeysInSight(this);
    if (!g_ccMain) g_ccMain = this;
    setWindowTitle(QStringLiteral("Morvane NPC Creator"));
    platform::KeepsPlace(this);  // hidden and shown again
    // The window manager's close is File > Close: the walk stops too.
    platform::CloseRunsOwnClose(this, [this] {
        mnuFileClose_Click();
        return true;
    });
    setFixedSize(420, 330);

    menuBar = new QMenuBar(this);
    menuBar->setGeometry(0, 0, 420, 24);
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    mnuFileNew = file->addAction(QStringLiteral("&New NPC"));
    mnuFileSave = file->addAction(QStringLiteral("&Save NPC"));
    mnuFileSave->setEnabled(false);
    file->addSeparator();
    mnuFileClose = file->addAction(QStringLiteral("&Close"));
    connect(mnuFileNew, &QAction::triggered, this, [this] { mnuFileNew_Click(); });
    connect(mnuFileSave, &QAction::triggered, this, [this] { mnuFileSave_Click(); });
    connect(mnuFileClose, &QAction::triggered, this, [this] { mnuFileClose_Click(); });

    QLabel* title = platform::PlainLabel(QStringLiteral("NPC Creator"), this);
    title->setGeometry(12, 30, 200, 26);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    QLabel* product = platform::PlainLabel(QStringLiteral("Morvane"), this);
    product->setGeometry(300, 30, 110, 26);
    product->setFont(big);

    picBG = new QWidget(this);
    picBG->setGeometry(8, 60, 404, 262);
    (platform::PlainLabel(QStringLiteral("Areas"), picBG))->setGeometry(4, 0, 100, 20);
    lstAreas = new platform::LineList(picBG);
    lstAreas->setGeometry(4, 22, 120, 120);
    // Rows follow kNpcPartNames, and a row's index is used as the index into figure.Parts.
    for (const char* name : kNpcPartNames) lstAreas->addItem(QString::fromLatin1(name));
    platform::OnLineChosen(lstAreas, [this] { lstAreas_Click(); });
    (platform::PlainLabel(QStringLiteral("Currently:"), picBG))->setGeometry(4, 150, 80, 20);
    (platform::PlainLabel(QStringLiteral("Change to:"), picBG))->setGeometry(4, 174, 80, 20);
    for (int i = 0; i < 2; ++i) {
        lblInfo[static_cast<std::size_t>(i)] = platform::PlainLabel(picBG);
        lblInfo[static_cast<std::size_t>(i)]->setGeometry(88, 150 + 24 * i, 310, 20);
    }
    cmdBrowseChange = new QPushButton(QStringLiteral("Browse"), picBG);
    cmdBrowseChange->setGeometry(88, 200, 90, 28);
    cmdUpdate = new QPushButton(QStringLiteral("Update"), picBG);
    cmdUpdate->setGeometry(184, 200, 90, 28);
    connect(cmdBrowseChange, &QPushButton::clicked, this, [this] { cmdBrowseChange_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });

    (platform::PlainLabel(QStringLiteral("Preview"), picBG))->setGeometry(150, 0, 100, 20);
    picPreview = new platform::PictureBox(picBG);
    picPreview->setGeometry(150, 22, 48, 96);
    // A grey picture fills the preview until the first redraw draws over it.
    picPreview->setPicture(platform::NewPicture(24, 48, platform::Rgb(0x80, 0x80, 0x80)));
    const char* dirs[4] = {"D", "U", "L", "R"};
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = new QPushButton(QString::fromLatin1(dirs[i]), picBG);
        b->setGeometry(210 + 34 * i, 22, 30, 28);
        // i is captured by value, so each button sets its own direction 0 to 3, in D, U, L, R
        // order.
        connect(b, &QPushButton::clicked, this, [this, i] { cmdDir_Click(i); });
        cmdDir[static_cast<std::size_t>(i)] = b;
    }
    chkAnimate = new QCheckBox(QStringLiteral("Animate"), picBG);
    chkAnimate->setGeometry(210, 58, 120, 22);
    connect(chkAnimate, &QCheckBox::clicked, this, [this] { chkAnimate_Click(); });

    // Each tick advances the figure's frame and redraws; chkAnimate_Click and File > Close switch
    // it on and off.
    AniTimer = std::make_unique<platform::Timer>([this] { AniTimer_Timer(); }, 200, false);

    Form_Load();
    // The part panel stays hidden until File > New shows it.
    picBG->hide();
}

CCMain::~CCMain() {
    // The timer goes first, so no tick can reach the preview while the window is being destroyed.
    AniTimer.reset();
    if (g_ccMain == this) g_ccMain = nullptr;
}

CCMain* CCMain::Existing() { return g_ccMain; }

CCMain& CCMain::Open() {
    // An existing window is reused rather than a second one built.
    CCMain* w = g_ccMain ? g_ccMain : new CCMain;
    // Over the level editor, its title bar on the screen.
    platform::ShowToolOver(w, LevelMaker::Existing());
    return *w;
}

void CCMain::Form_Load() {
    figure.SetDefaults();
    figure.Direction = 0;
    // Form_Load repeats what File > New does, without showing the panel or enabling Save.
    UpdateCharacter();
    lstAreas->setCurrentRow(0);
    // Called directly so the part labels match row 0.
    lstAreas_Click();
}

void CCMain::UpdateCharacter() {
    // On failure both boxes are shown and the preview is not redrawn, so it keeps its last
    // picture.
    if (const std::optional<std::string> error = figure.UpdateCharacter()) {
        Failure(kNpcPictureErrorText, *error);
        return;
    }
    RedrawCharacter();
}

void CCMain::RedrawCharacter() {
    platform::Picture& view = picPreview->picture();
    platform::Clear(view, picPreview->backColor());
    const auto f = static_cast<std::size_t>(figure.FrameShown(chkAnimate->isChecked()));
    // The mask is ANDed on first, clearing the figure's shape while the rest of the background
    // stays, then the frame is XORed into the cleared area.
    platform::BitBlt(view, 0, 0, kSheetFrameWidth, kSheetFrameHeight, figure.negatives[f], 0, 0, platform::RasterOp::SrcAnd);
    platform::BitBlt(view, 0, 0, kSheetFrameWidth, kSheetFrameHeight, figure.frames[f], 0, 0, platform::RasterOp::SrcInvert);
    picPreview->refresh();
}

void CCMain::ShowInfo(int index, const std::string& path) {
    QLabel* label = lblInfo[static_cast<std::size_t>(index)];
    label->setText(platform::FromWin1252(path));
    // The tooltip holds the same path, so a path too long for the label can still be read.
    platform::SetPlainToolTip(label, platform::FromWin1252(path));
}

void CCMain::lstAreas_Click() {
    const int row = platform::SelectedRow(lstAreas);
    // No selection (row -1) or a row past the parts shows an empty line.
    ShowInfo(0, row >= 0 && row < static_cast<int>(kNpcPartCount) ? figure.Parts[static_cast<std::size_t>(row)] : "");
    ShowInfo(1, "");
    // A pending change is dropped, so a picture browsed for one part cannot be applied to another.
    figure.ChangeTo.clear();
}

void CCMain::cmdBrowseChange_Click() {
    const std::string chosen = OpenFileDialog("Load Image File", "", platform::ProgramFolderText() + "\\images",
                                              "All Files|*.*", "There was an error loading an image!");
    if (chosen.empty()) return;
    const std::string full = FileDialogPath(chosen);
    // A path outside the program folder, or one that cannot be put in stored form, is refused and
    // the pending change stays as it was.
    const std::optional<std::string> stored =
        InProgramFolder(full) ? platform::ToStoredPath(platform::FullPathFromText(full)) : std::nullopt;
    if (!stored) {
        Message("You can only use files from your 'Morvane' folder!");
        return;
    }
    ShowInfo(1, *stored);
    figure.ChangeTo = *stored;
}

void CCMain::cmdUpdate_Click() {
    // Update with nothing picked empties the part.
    bool applied = false;
    const int part = platform::SelectedRow(lstAreas);
    const std::optional<std::string> error = figure.Update(part, &applied);
    // When Update applied nothing there is nothing to show and no message.
    if (!applied) return;
    if (error) {
        Failure(kNpcPictureErrorText, *error);
        return;
    }
    RedrawCharacter();
    ShowInfo(0, figure.Parts[static_cast<std::size_t>(part)]);
}

void CCMain::cmdDir_Click(int Index) {
    // Indexes outside the sheet's directions are ignored.
    if (Index < 0 || Index >= kSheetDirections) return;
    figure.Direction = Index;
    RedrawCharacter();
}

void CCMain::chkAnimate_Click() {
    if (chkAnimate->isChecked()) {
        AniTimer->SetEnabled(true);
        return;
    }
    AniTimer->SetEnabled(false);
    // Stopping the walk returns to frame 0 and redraws it, so the still figure shows; checking
    // only starts the timer.
    figure.AniFrame = 0;
    RedrawCharacter();
}

void CCMain::AniTimer_Timer() {
    figure.Tick();
    RedrawCharacter();
}

void CCMain::mnuFileNew_Click() {
    picBG->show();
    figure.SetDefaults();
    figure.Direction = 0;
    UpdateCharacter();
    lstAreas->setCurrentRow(0);
    lstAreas_Click();
    mnuFileSave->setEnabled(true);
}

bool CCMain::mnuFileSave_Click() {
    const std::string chosen =
        SaveFileDialog("Save NPC-Compatible Image", "", platform::ProgramFolderText() + "\\images\\npcs",
                       "Windows Bitmap (*.bmp)|*.bmp", "There was an error saving an NPC file!");
    // The window is brought back to the front after the dialog closes.
    activateWindow();
    // Returns false on cancel, on a path outside the program folder and on a failed write.
    if (chosen.empty()) return false;
    const std::string full = FileDialogPath(chosen);
    if (!InProgramFolder(full)) {
        Message("You can only save files into your 'Morvane' folder!");
        return false;
    }
    // The one safe writer: a failed save leaves the old file whole.
    std::string error;
    if (!platform::SaveBitmap(figure.Sheet(), platform::FullPathFromText(full), &error)) {
        Failure("There was an error saving the NPC picture!", error);
        return false;
    }
    return true;
}

void CCMain::mnuFileClose_Click() {
    hide();
    // Only the parts are cleared; the rest of the figure stays until File > New resets it.
    for (std::string& part : figure.Parts) part.clear();
    picBG->hide();
    mnuFileSave->setEnabled(false);
    // The walk stops too: a hidden preview needs no ticks.
    chkAnimate->setChecked(false);
    AniTimer->SetEnabled(false);
    figure.AniFrame = 0;
}

}  // namespace mv
