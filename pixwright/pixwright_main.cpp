/*
 * The Pixwright main window. It builds its menus and controls in code, keeps the working picture,
 * the sprite sizes and the save and load folders, and routes menu commands through FileOps. The
 * working picture is shown through a fixed-size view that the scroll bars move by copying part of
 * it. Commands are gated by CommandAllowed (no running operation and the options hidden), and
 * operations also by PictureLoaded, which reads the name label. Closing goes through Form_Unload,
 * which uses ended_ and operationRunning_ to decide whether the window may close.
 */
#include "pixwright/pixwright_main.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>
#include <filesystem>

#include "formats/numbers.h"
#include "pixwright/answer_numbers.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/graphics/raster_ops.h"
#include "platform/system/clock.h"
#include "platform/system/program_folder.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/proposed_value.h"
#include "platform/ui/window_close.h"
#include "platform/ui/window_keys.h"

namespace mv::pixwright {
namespace {

constexpr const char* kTitle = "Pixwright";
// Description and pattern are separated by a bar, as the file dialogs expect.
constexpr const char* kBitmapFilter = "Windows Bitmap (*.bmp)|*.bmp";

// Turns the full-path text the dialogs return into a filesystem path for reading and writing.
std::filesystem::path ToFsPath(const std::string& fullPathText) { return platform::FullPathFromText(fullPathText); }

// Only the save request asks before overwriting.
platform::FileDialogRequest BitmapRequest(const char* title, const std::string& startFolder,
                                          bool overwritePrompt) {
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = kBitmapFilter;
    request.startFolder = startFolder;
    request.overwritePrompt = overwritePrompt;
    return request;
}

}  // namespace

// Menus and controls exist before the defaults are set. Closing the window is routed to
// Form_Unload, whose false answer keeps the window open.
Main::Main(QWidget* parent) : QMainWindow(parent) {
    // What the window does not show takes no key.
    platform::KeepKeysInSight(this);
    platform::CloseRunsOwnClose(this, [this] { return Form_Unload(); });
    setWindowTitle(kTitle);
    BuildMenus();
    BuildControls();
    // Form_Load
    SpriteWidth = 24;
    SpriteHeight = 48;
    // Both folders start as the images folder under the program folder, in backslash text form.
    SaveDir = platform::ProgramFolderText() + "\\images\\";
    LoadDir = SaveDir;
    // Until a picture is loaded the working picture is an empty one the size
    // of the view, which Save writes as it is.
    working_ = platform::NewPicture(kViewInnerWidth, kViewInnerHeight);
}

Main::~Main() = default;

// A table drives the menus: a new menu starts whenever an entry's menu title differs from the one
// before, so each menu's entries must stay together. An entry without a name is a separator. The
// object names let menuAction find the actions.
void Main::BuildMenus() {
    struct Entry {
        const char* menu;
        const char* name;
        const char* text;
        QKeySequence key;
        void (Main::*handler)();
    };
    const Entry entries[] = {
        {"&File", "mnuFileSave", "&Save Picture", QKeySequence("Ctrl+S"), &Main::mnuFileSave_Click},
        {"&File", "mnuFileLoad", "&Load Picture", QKeySequence("Ctrl+L"), &Main::mnuFileLoad_Click},
        {"&File", nullptr, nullptr, {}, nullptr},
        {"&File", "mnuFileOptions", "&Options", QKeySequence("Ctrl+O"), &Main::mnuFileOptions_Click},
        {"&File", nullptr, nullptr, {}, nullptr},
        {"&File", "mnuFileExit", "&Exit Program", QKeySequence("Ctrl+X"), &Main::mnuFileExit_Click},
        {"&Operations", "mnuFileNeg", "&Make Negative", QKeySequence(Qt::Key_F1), &Main::mnuFileNeg_Click},
        {"&Operations", "mnuFileNPC", "M&ake NPC-Compatible", QKeySequence(Qt::Key_F2), &Main::mnuFileNPC_Click},
        {"&Operations", "mnuFileArrange", "&Re-Arrange Sprites", QKeySequence(Qt::Key_F3), &Main::mnuFileArrange_Click},
        {"&Operations", "mnuFileChange", "&Change A Color", QKeySequence(Qt::Key_F4), &Main::mnuFileChange_Click},
    };
    QMenu* menu = nullptr;
    QString menuTitle;
    for (const auto& entry : entries) {
        // The null check opens the first menu.
        if (!menu || menuTitle != entry.menu) {
            menuTitle = entry.menu;
            menu = menuBar()->addMenu(menuTitle);
        }
        if (!entry.name) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(entry.text);
        action->setObjectName(entry.name);
        action->setShortcut(entry.key);
        connect(action, &QAction::triggered, this, entry.handler);
    }
}

// Finds an action by its object name; gives null when there is none.
QAction* Main::menuAction(const char* name) const { return findChild<QAction*>(name); }

// Fixed geometry: a sunken frame around the picture box, bars along its right and bottom edges,
// the name label below, and two hidden overlays over the view (the Options box and the busy
// frame).
void Main::BuildControls() {
    auto* form = new QWidget(this);
    setCentralWidget(form);
    const int x0 = 8, y0 = 8, bar = 16;

    viewBorder_ = new QFrame(form);
    viewBorder_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    viewBorder_->setLineWidth(kViewBorder);
    viewBorder_->setGeometry(x0, y0, kViewOuterWidth, kViewOuterHeight);
    picPic_ = new platform::PictureBox(viewBorder_);
    picPic_->setObjectName("picPic");
    picPic_->setBackColor(platform::Rgb(128, 128, 128));
    picPic_->setGeometry(kViewBorder, kViewBorder, kViewInnerWidth, kViewInnerHeight);
    // The box owns a picture of the inner size, which UpdatePic clears and copies into.
    picPic_->setPicture(platform::NewPicture(kViewInnerWidth, kViewInnerHeight, picPic_->backColor()));
    connect(picPic_, &platform::PictureBox::mouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { picPic_MouseDown(x, y); });

    vScroll_ = new QScrollBar(Qt::Vertical, form);
    vScroll_->setObjectName("VScroll1");
    vScroll_->setGeometry(x0 + kViewOuterWidth, y0, bar, kViewOuterHeight);
    hScroll_ = new QScrollBar(Qt::Horizontal, form);
    hScroll_->setObjectName("HScroll1");
    hScroll_->setGeometry(x0, y0 + kViewOuterHeight, kViewOuterWidth, bar);
    for (QScrollBar* scroll : {hScroll_, vScroll_}) {
        // Each bar stays empty and hidden until RecomputeScrollBars gives it a maximum.
        scroll->setRange(0, 0);
        scroll->hide();
        // Change and Scroll alike: the view follows every move, also while dragging.
        connect(scroll, &QScrollBar::valueChanged, this,
                [this] { UpdatePic(hScroll_->value(), vScroll_->value()); });
    }

    // The label is empty until a load succeeds, and PictureLoaded reads that emptiness as "no
    // picture".
    lblCurImage_ = platform::PlainLabel(form);
    lblCurImage_->setObjectName("lblCurImage");
    lblCurImage_->setGeometry(x0, y0 + kViewOuterHeight + bar + 4, kViewOuterWidth + bar, 18);

    opsFrame_ = new QGroupBox("Options", form);
    opsFrame_->setObjectName("OpsFrame");
    opsFrame_->setAutoFillBackground(true);
    opsFrame_->setGeometry(x0 + 4, y0 + 40, kViewOuterWidth - 8, 118);
    const char* labels[2] = {"Sprite Width:", "Sprite Height:"};
    const char* initial[2] = {"24", "48"};
    for (int i = 0; i < 2; ++i) {
        auto* label = platform::PlainLabel(labels[i], opsFrame_);
        label->setObjectName("Label3");
        label->setGeometry(8, 24 + 30 * i, 92, 22);
        txtDim_[i] = new QLineEdit(initial[i], opsFrame_);
        txtDim_[i]->setObjectName(QString("txtDim%1").arg(i));
        txtDim_[i]->setGeometry(104, 24 + 30 * i, 64, 22);
        platform::ProposesValues(txtDim_[i]);
    }
    const char* buttons[2] = {"Done", "Cancel"};
    for (int i = 0; i < 2; ++i) {
        cmdOps_[i] = new QPushButton(buttons[i], opsFrame_);
        cmdOps_[i]->setObjectName(QString("cmdOps%1").arg(i));
        cmdOps_[i]->setGeometry(10 + 78 * i, 84, 72, 26);
        // i is captured by value: 0 is Done and 1 is Cancel.
        connect(cmdOps_[i], &QPushButton::clicked, this, [this, i] { cmdOps_Click(i); });
    }
    opsFrame_->hide();

    negFrame_ = new QFrame(form);
    negFrame_->setObjectName("NegFrame");
    negFrame_->setFrameStyle(QFrame::Box | QFrame::Plain);
    negFrame_->setAutoFillBackground(true);
    negFrame_->setGeometry(x0 + 4, y0 + 70, kViewOuterWidth - 8, 60);
    label2_ = platform::PlainLabel("Please be patient =o)", negFrame_);
    label2_->setObjectName("Label2");
    label2_->setGeometry(8, 8, kViewOuterWidth - 24, 20);
    label1_ = platform::PlainLabel(negFrame_);
    label1_->setObjectName("Label1");
    label1_->setGeometry(8, 30, kViewOuterWidth - 24, 20);
    negFrame_->hide();

    form->setFixedSize(x0 + kViewOuterWidth + bar + 8, y0 + kViewOuterHeight + bar + 30);
    adjustSize();
}

// --- Menu rules ----------------------------------------------------------

bool Main::CommandAllowed() const { return !operationRunning_ && opsFrame_->isHidden(); }

// Shows the notice itself when the label is empty, so callers only test the result.
bool Main::PictureLoaded() {
    if (!lblCurImage_->text().isEmpty()) return true;
    platform::CurrentDialogs().ShowMessageBox("You must have an image loaded first!", kTitle,
                                              platform::MessageButtons::Ok,
                                              platform::MessageIcon::None);
    return false;
}

// Save, Load and Exit need only CommandAllowed. Save without a loaded picture writes the blank
// working picture.
void Main::mnuFileSave_Click() {
    if (CommandAllowed()) FileOps(0);
}
void Main::mnuFileLoad_Click() {
    if (CommandAllowed()) FileOps(1);
}
void Main::mnuFileExit_Click() {
    if (CommandAllowed()) FileOps(3);
}
void Main::mnuFileNeg_Click() {
    if (CommandAllowed() && PictureLoaded()) FileOps(2);
}
void Main::mnuFileNPC_Click() {
    if (CommandAllowed() && PictureLoaded()) FileOps(4);
}

// Index 0 saves, 1 loads, 2 makes the negative, 3 asks to exit and 4 makes the NPC sheet; any
// other index does nothing.
void Main::FileOps(int index) {
    switch (index) {
        case 0: SavePicture(); break;
        case 1: LoadPicture(); break;
        case 2: NegPic(); break;
        case 3: AskToExit(); break;
        case 4: NPCPic(); break;
        default: break;
    }
}

// --- Options -------------------------------------------------------------

void Main::mnuFileOptions_Click() {
    // The Options box may open while it is already showing; raising keeps it above the view.
    if (operationRunning_) return;
    opsFrame_->show();
    opsFrame_->raise();
}

// Done stores checked values; Cancel writes the stored values back into the boxes, discarding
// edits. Either way the box closes unless Done is refused.
void Main::cmdOps_Click(int index) {
    if (index == 0) {
        // The text is converted to Windows-1252 for the number reader; floor drops any fraction,
        // so "24.7" gives 24, and text without a leading number gives 0, which is refused below.
        const double width = std::floor(LeadingNumber(platform::ToWin1252(txtDim_[0]->text())));
        const double height = std::floor(LeadingNumber(platform::ToWin1252(txtDim_[1]->text())));
        // A size of 0 or less would make every later conversion fail.
        if (!(width >= 1 && width <= 32767 && height >= 1 && height <= 32767)) {
            platform::CurrentDialogs().ShowMessageBox(
                "The sprite width and height must be whole numbers from 1 to 32767.", kTitle,
                platform::MessageButtons::Ok, platform::MessageIcon::None);
            return;
        }
        SpriteWidth = width;
        SpriteHeight = static_cast<std::int16_t>(height);
    } else {
        // The width is a double, so it goes through FormatNumber; the height is a whole number.
        txtDim_[0]->setText(platform::FromWin1252(FormatNumber(SpriteWidth)));
        txtDim_[1]->setText(QString::number(SpriteHeight));
    }
    opsFrame_->hide();
}

// --- Save and load -------------------------------------------------------

void Main::SavePicture() {
    const auto answer =
        platform::CurrentDialogs().ShowSaveDialog(BitmapRequest("Save Picture", SaveDir, true));
    // A failed dialog shows its error, while an empty path means the user cancelled.
    if (answer.failed) {
        ShowFailure("The picture could not be saved!", answer.error);
        return;
    }
    if (answer.path.empty()) return;
    const std::string& path = answer.path;  // a name typed without ".bmp" has it already
    // The full file path becomes the next start, and it is kept even when the write below fails.
    SaveDir = path;
    std::string error;
    if (!platform::SaveBitmap(working_, ToFsPath(path), &error))
        ShowFailure("The picture could not be saved!", error);
}

void Main::LoadPicture() {
    const auto answer =
        platform::CurrentDialogs().ShowOpenDialog(BitmapRequest("Load Picture", LoadDir, false));
    if (answer.failed) {
        ShowFailure("The picture could not be loaded!", answer.error);
        return;
    }
    if (answer.path.empty()) return;
    // Read first: a file that is no picture leaves everything as it was.
    std::string error;
    auto loaded = platform::LoadBitmap(ToFsPath(answer.path), &error);
    // A null picture counts as a failed read too.
    if (!loaded || loaded->isNull()) {
        ShowFailure("The picture could not be loaded!", error.empty() ? "Not a picture." : error);
        return;
    }
    // Only after a successful read do the folder, the label, the working picture and the loaded
    // size change.
    LoadDir = answer.path;
    const QString title = platform::FromWin1252(platform::FileNameText(ToFsPath(answer.path)));
    lblCurImage_->setText(title);
    platform::SetPlainToolTip(lblCurImage_, title);
    working_ = std::move(*loaded);
    // These record the size at load time; the working picture may differ later.
    LoadedWidth = working_.width();
    LoadedHeight = working_.height();
    // The view and both bars start at the picture's top-left corner: values
    // kept from a larger picture would shift a smaller one out of reach of
    // its (hidden) bars and of the operations that read them.
    RecomputeScrollBars();
    // setValue signals only on a change, so the explicit UpdatePic call below redraws even when
    // both bars were already at 0.
    hScroll_->setValue(0);
    vScroll_->setValue(0);
    UpdatePic(0, 0);
    update();
}

// Example: when the picture's height exceeds kViewOuterHeight, the maximum is height minus
// kViewInnerHeight, so at the maximum the picture's last rows fill the view.
void Main::RecomputeScrollBars() {
    // A bar shows when the picture is larger than the view's outer size and
    // then scrolls as far as the picture reaches past the view's inner size.
    const auto fit = [](QScrollBar* bar, int& max, int pictureSize, int outer, int inner) {
        if (pictureSize > outer) {
            max = pictureSize - inner;
            bar->setMaximum(max);
            bar->show();
        } else {
            max = 0;
            bar->hide();
        }
    };
    fit(vScroll_, VScrollMax, working_.height(), kViewOuterHeight, kViewInnerHeight);
    fit(hScroll_, HScrollMax, working_.width(), kViewOuterWidth, kViewInnerWidth);
}

// Clearing first leaves the background colour wherever the picture does not reach the view's size
// at offset (SX, SY).
void Main::UpdatePic(int SX, int SY) {
    platform::Picture& view = picPic_->picture();
    platform::Clear(view, picPic_->backColor());
    platform::BitBlt(view, 0, 0, kViewInnerWidth, kViewInnerHeight, working_, SX, SY);
    picPic_->refresh();
}

// --- Leaving -------------------------------------------------------------

bool Main::ConfirmExit() {
    // Only Yes counts; the default button is No.
    return platform::CurrentDialogs().ShowMessageBox(
               "Are you sure you wish to exit the Pixwright?", kTitle,
               platform::MessageButtons::YesNoDefaultNo,
               platform::MessageIcon::None) == platform::DialogAnswer::Yes;
}

// ended_ is set before close(), so Form_Unload, reached through the close, allows it without
// asking again.
void Main::AskToExit() {
    if (!ConfirmExit()) return;
    ended_ = true;
    close();
    QCoreApplication::quit();
}

// Returns whether the window may close, and quits the application when it may.
bool Main::Form_Unload() {
    if (ended_) return true;
    // Closing in the middle of an operation is refused like any command.
    if (operationRunning_ || !ConfirmExit()) return false;
    ended_ = true;
    QCoreApplication::quit();
    return true;
}

// --- Shared helpers ------------------------------------------------------

void Main::ShowBusy(const char* text) {
    // repaint paints at once, so the busy frame shows before the long work starts.
    label1_->setText(text);
    negFrame_->show();
    negFrame_->raise();
    repaint();
}

void Main::HideBusy() { negFrame_->hide(); }

// Two boxes in turn: the sentence first, then the underlying error text.
void Main::ShowFailure(const std::string& sentence, const std::string& error) {
    auto& dialogs = platform::CurrentDialogs();
    dialogs.ShowMessageBox(sentence, kTitle, platform::MessageButtons::Ok,
                           platform::MessageIcon::None);
    dialogs.ShowMessageBox(error, "This was the error!", platform::MessageButtons::Ok,
                           platform::MessageIcon::None);
}

// Lets the window handle pending events during long work.
void Main::ProcessPendingEvents() { platform::DoEvents(); }

}  // namespace mv::pixwright
