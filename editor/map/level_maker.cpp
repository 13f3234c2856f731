// The level editor window: its controls and the way the game reaches it.
#include "editor/map/level_maker.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "editor/map/comment_log.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/plain_text_box.h"
#include "platform/ui/proposed_value.h"
#include "platform/ui/window_close.h"
#include "platform/ui/window_keys.h"
#include "state/main_window.h"

namespace mv {

namespace {

// The one editor window. The constructor sets it; the destructor clears it only when it still
// names the window being destroyed. Get and Existing read it.
LevelMaker* g_levelMaker = nullptr;

// Window positions, in pixels (the design's twips / 15).
constexpr int kViewLeft = 304;  // 4560 twips
constexpr int kViewTop = 104;   // 1560 twips
constexpr int kLabelSize = 24;  // 360 twips
constexpr int kPaletteWidth = 217;   // 3255 twips
constexpr int kPaletteHeight = 241;  // 3610 twips
constexpr int kPaletteLast = 40;

// A hidden square marker with a yellow 2-pixel box frame and a see-through middle. It lets mouse
// events pass through, so the picture box beneath it still gets the clicks and moves.
QFrame* Marker(QWidget* parent, int size) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::Box);
    f->setLineWidth(2);
    f->setStyleSheet(QStringLiteral("color: yellow; background: transparent;"));
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    f->resize(size, size);
    f->hide();
    return f;
}

}  // namespace

// The pointer from new is not kept: the constructor stores the window in g_levelMaker. With no
// parent, the window lives until it is deleted, and every later call returns the same one.
LevelMaker& LevelMaker::Get() {
    if (!g_levelMaker) new LevelMaker();
    return *g_levelMaker;
}

// Never creates the window: it returns null until the first Get, so callers can ask without
// building it.
LevelMaker* LevelMaker::Existing() { return g_levelMaker; }

LevelMaker::LevelMaker(QWidget* parent) : QWidget(parent) {
    // What the window does not show takes no key.
    platform::KeepKeysInSight(this);
    // Stored before any control is built, so Get and Existing return this window from here on,
    // including during the building below.
    g_levelMaker = this;
    // The close box asks as Map > Exit does.
    platform::CloseRunsOwnClose(this, [this] { return Form_Unload(); });
    setWindowTitle(QStringLiteral("Morvane Level Creator"));
    resize(800, 600);
    // Mouse tracking delivers moves with no button held, which mouseMoveEvent passes on to
    // Form_MouseMove.
    setMouseTracking(true);
    // Later siblings stack above earlier ones, so the setup frame and progress panel, built after
    // the view, lie over it when shown.
    BuildMenus();
    BuildView();
    BuildTileFrame();
    BuildGameTiles();
    BuildSetupFrame();
    BuildProgressPanel();

    txtLog = new platform::PlainTextBox(this);
    txtLog->setGeometry(8, 500, 268, 92);
    // The box starts with the default comment text until ShowCommentLog gives it the text the file
    // holds.
    txtLog->setPlainText(QString::fromLatin1(kDefaultCommentLogText));
    BuildObjectTools();
    // Each menu of the editor, closed whichever way, hands the focus on to
    // the tool window that is open, as an activation of the editor does: the
    // window manager may have shown the editor over the tool when its menu
    // bar was clicked, while the menu held the focus.
    for (QMenu* menu : menuBar->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToHide, this, [this] { HandFocusToOpenToolLater(); });

    // By default an exit ends Qt's event loop with code 0; whatever replaces this decides what the
    // exits do.
    EndProgram = [] { QCoreApplication::exit(0); };
}

LevelMaker::~LevelMaker() {
    // A different instance being destroyed leaves the stored window in place.
    if (g_levelMaker == this) g_levelMaker = nullptr;
}

void LevelMaker::BuildMenus() {
    menuBar = new QMenuBar(this);
    menuBar->setGeometry(0, 0, 800, 24);
    mnuMap = menuBar->addMenu(QStringLiteral("&Map"));
    mnuMapReturn = mnuMap->addAction(QStringLiteral("Return to Main"));
    QMenu* tilesets = mnuMap->addMenu(QStringLiteral("Tilesets"));
    mnuMapTilesLoad = tilesets->addAction(QStringLiteral("Load Existing Tileset"));
    mnuMapTilesCreate = tilesets->addAction(QStringLiteral("Create/Edit Tileset"));
    mnuMapNew = mnuMap->addAction(QStringLiteral("New Map"));
    mnuMapSave = mnuMap->addAction(QStringLiteral("Save Current Map"));
    mnuMapSaveAs = mnuMap->addAction(QStringLiteral("Save Current Map As..."));
    mnuMapLoad = mnuMap->addAction(QStringLiteral("Load Map"));
    mnuFileCreateVantor = mnuMap->addAction(QStringLiteral("Create Vantor"));
    mnuFileEditVantor = mnuMap->addAction(QStringLiteral("Edit Existing Vantor"));
    mnuMapExit = mnuMap->addAction(QStringLiteral("Exit Morvane"));
    mnuEdit = menuBar->addMenu(QStringLiteral("&Edit"));
    mnuUndo = mnuEdit->addAction(QStringLiteral("Undo Last Map Change"));
    // Undo starts disabled, and nothing in this file enables it.
    mnuUndo->setEnabled(false);

    // Each action calls the handler of the same name. Create/Edit Tileset and the two Vantor items
    // get no connection here.
    connect(mnuMapReturn, &QAction::triggered, this, [this] { mnuMapReturn_Click(); });
    connect(mnuMapTilesLoad, &QAction::triggered, this, [this] { mnuMapTilesLoad_Click(); });
    connect(mnuMapNew, &QAction::triggered, this, [this] { mnuMapNew_Click(); });
    connect(mnuMapSave, &QAction::triggered, this, [this] { mnuMapSave_Click(); });
    connect(mnuMapSaveAs, &QAction::triggered, this, [this] { mnuMapSaveAs_Click(); });
    connect(mnuMapLoad, &QAction::triggered, this, [this] { mnuMapLoad_Click(); });
    connect(mnuMapExit, &QAction::triggered, this, [this] { mnuMapExit_Click(); });
    connect(mnuUndo, &QAction::triggered, this, [this] { mnuUndo_Click(); });
}

void LevelMaker::BuildView() {
    lblCurLevel = platform::PlainLabel(this);
    lblCurLevel->setGeometry(kViewLeft + 110, 36, 300, 20);
    // numbertiles holds every label around the view by index. Indices 1..18 are column numbers
    // 0..17; 0 and 20..35 are row numbers 0..16; 19 and 38 are the captions; 36 and 37 are the
    // axis letters. All 39 are set before the loop below, so it meets no null.
    numbertiles[19] = platform::PlainLabel(QStringLiteral("Current Level:"), this);
    numbertiles[19]->setGeometry(kViewLeft, 36, 106, 20);
    numbertiles[38] = platform::PlainLabel(QStringLiteral("Current Tile:"), this);
    numbertiles[38]->setGeometry(kViewLeft, 56, 106, 20);
    lblCurTile = platform::PlainLabel(this);
    lblCurTile->setGeometry(kViewLeft + 110, 56, 120, 20);
    lblCurTile->setToolTip(QStringLiteral("Shows tile coords the mouse is over"));
    numbertiles[37] = platform::PlainLabel(QStringLiteral("X"), this);
    numbertiles[37]->setGeometry(kViewLeft - 40, kViewTop - 20, 16, 16);
    numbertiles[36] = platform::PlainLabel(QStringLiteral("Y"), this);
    numbertiles[36]->setGeometry(kViewLeft - 20, kViewTop - 40, 16, 16);
    // Column label i is centred over view column i - 1: i = 18 shows "17" at x = 304 + 24 * 17 =
    // 712.
    for (int i = 1; i <= 18; ++i) {
        numbertiles[i] = platform::PlainLabel(QString::number(i - 1), this);
        numbertiles[i]->setGeometry(kViewLeft + kLabelSize * (i - 1), kViewTop - 24, kLabelSize, 20);
        numbertiles[i]->setAlignment(Qt::AlignCenter);
    }
    numbertiles[0] = platform::PlainLabel(QStringLiteral("0"), this);
    numbertiles[0]->setGeometry(kViewLeft - 24, kViewTop + 3, kLabelSize, kLabelSize);
    // Row label i shows i - 19 at y = 104 + 3 + 24 * (i - 19): i = 35 shows "16" at 491. Together
    // with label 0 this numbers the view's 17 rows.
    for (int i = 20; i <= 35; ++i) {
        numbertiles[i] = platform::PlainLabel(QString::number(i - 19), this);
        numbertiles[i]->setGeometry(kViewLeft - 24, kViewTop + 3 + kLabelSize * (i - 19), kLabelSize, kLabelSize);
    }

    // With tracking on, a label sees moves with no button held; the filter turns each into
    // numbertiles_MouseMove with that label's index.
    for (QLabel* label : numbertiles) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }

    showlevel = new platform::PictureBox(this);
    showlevel->setGeometry(kViewLeft, kViewTop, kEditorViewWidth, kEditorViewHeight);
    showlevel->setMouseTracking(true);
    totallevel = platform::NewPicture(kEditorViewWidth, kEditorViewHeight);
    showlevel->attachPicture(&totallevel);
    // The box reports positions in pixels while the handlers take twips, so each position is
    // multiplied by kTwipsPerPixel first.
    connect(showlevel, &platform::PictureBox::mouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
                showlevel_MouseDown(x * platform::kTwipsPerPixel, y * platform::kTwipsPerPixel);
            });
    connect(showlevel, &platform::PictureBox::mouseMove, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
                showlevel_MouseMove(x * platform::kTwipsPerPixel, y * platform::kTwipsPerPixel);
            });
    connect(showlevel, &platform::PictureBox::mouseUp, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { showlevel_MouseUp(); });
    // The hover marker is one tile plus 2 pixels square and is drawn inside the view box.
    showselected = Marker(showlevel, kTilePixels + 2);
    defaultstart = platform::PlainLabel(showlevel);
    defaultstart->setGeometry(0, 0, kTilePixels, kTilePixels);
    defaultstart->setMouseTracking(true);
    // Its filter keeps press, double click, move and release away from the view beneath; see
    // eventFilter.
    defaultstart->installEventFilter(this);
    defaultstart->hide();

    HScroll = new QScrollBar(Qt::Horizontal, this);
    HScroll->setGeometry(kViewLeft, kViewTop + kEditorViewHeight + 2, kEditorViewWidth, 16);
    VScroll = new QScrollBar(Qt::Vertical, this);
    VScroll->setGeometry(kViewLeft + kEditorViewWidth + 2, kViewTop, 16, kEditorViewHeight);
    // Moving either bar scrolls the view through HorScroll or VerScroll. Their ranges are not set
    // here.
    connect(HScroll, &QScrollBar::valueChanged, this, [this] { HorScroll(); });
    connect(VScroll, &QScrollBar::valueChanged, this, [this] { VerScroll(); });

    chkShowGFX = new QCheckBox(QStringLiteral("Show NPCs"), this);
    chkShowGFX->setToolTip(QStringLiteral("Show NPCs during level design (NO ANIMATION)"));
    chkShowGFX->setGeometry(kViewLeft, kViewTop + kEditorViewHeight + 24, 120, 20);
    // Toggling Show NPCs redraws the whole view.
    connect(chkShowGFX, &QCheckBox::toggled, this, [this] { UpdateLevel(); });
    chknight = new QCheckBox(QStringLiteral("Affected by Night"), this);
    chknight->setGeometry(kViewLeft + 130, kViewTop + kEditorViewHeight + 24, 150, 20);
    connect(chknight, &QCheckBox::toggled, this, [this](bool on) {
        // The flag is compared before it is stored, so setting the box to the value the level
        // already holds leaves LChanged alone; only a real change, such as 0 to 1, marks the level
        // unsaved.
        if (state.level.NightFlag != (on ? 1 : 0)) LChanged = true;
        state.level.NightFlag = on ? 1 : 0;
    });
    txtencounter = new QLineEdit(this);
    // The rate box is created hidden, and this file never shows it.
    txtencounter->hide();
}

void LevelMaker::BuildTileFrame() {
    tileframe = new QGroupBox(QStringLiteral("Map Tiles"), this);
    tileframe->setGeometry(8, 28, 268, 372);
    picTiles = new platform::PictureBox(tileframe);
    picTiles->setGeometry(8, 48, kPaletteWidth, kPaletteHeight);
    picTiles->setPicture(platform::NewPicture(kPaletteWidth, kPaletteHeight));
    picTiles->setMouseTracking(true);
    connect(picTiles, &platform::PictureBox::mouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
                picTiles_MouseDown(x * platform::kTwipsPerPixel, y * platform::kTwipsPerPixel);
            });
    connect(picTiles, &platform::PictureBox::mouseMove, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
                picTiles_MouseMove(x * platform::kTwipsPerPixel, y * platform::kTwipsPerPixel);
            });
    // hlsel is restyled red; showselected1 keeps Marker's yellow. Both are one tile plus 1 pixel
    // square on the palette.
    hlsel = Marker(picTiles, kTilePixels + 1);
    hlsel->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
    showselected1 = Marker(picTiles, kTilePixels + 1);
    HScroll2 = new QScrollBar(Qt::Horizontal, tileframe);
    HScroll2->setGeometry(8, 48 + kPaletteHeight + 2, kPaletteWidth, 16);
    VScroll2 = new QScrollBar(Qt::Vertical, tileframe);
    VScroll2->setGeometry(8 + kPaletteWidth + 2, 48, 16, kPaletteHeight);
    // Both palette bars run from 0 to kPaletteLast with a page step of 5, and any change redraws
    // the palette through UpdateTiles.
    for (QScrollBar* bar : {HScroll2, VScroll2}) {
        bar->setRange(0, kPaletteLast);
        bar->setPageStep(5);
        connect(bar, &QScrollBar::valueChanged, this, [this] { UpdateTiles(); });
    }

    cmdScreenFill = new QPushButton(QStringLiteral("Screen Fill"), tileframe);
    cmdScreenFill->setGeometry(8, 20, 100, 24);
    cmdLevelFill = new QPushButton(QStringLiteral("Level Fill"), tileframe);
    cmdLevelFill->setGeometry(116, 20, 100, 24);
    connect(cmdScreenFill, &QPushButton::clicked, this, [this] { cmdScreenFill_Click(); });
    connect(cmdLevelFill, &QPushButton::clicked, this, [this] { cmdLevelFill_Click(); });

    (platform::PlainLabel(QStringLiteral("Level Width:"), tileframe))->setGeometry(8, 312, 80, 20);
    (platform::PlainLabel(QStringLiteral("Level Height:"), tileframe))->setGeometry(8, 336, 80, 20);
    // Entries 0 and 1 are this frame's size boxes; entries 2 and 3 belong to the New Map Settings
    // frame.
    txtlvlstats[0] = new QLineEdit(tileframe);
    txtlvlstats[0]->setGeometry(92, 312, 50, 20);
    txtlvlstats[1] = new QLineEdit(tileframe);
    txtlvlstats[1]->setGeometry(92, 336, 50, 20);
    cmdUpdate = new QPushButton(QStringLiteral("Update Settings"), tileframe);
    cmdUpdate->setGeometry(150, 322, 108, 24);
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
}

void LevelMaker::BuildGameTiles() {
    gametiles = new QGroupBox(QStringLiteral("Game Tiles"), this);
    gametiles->setToolTip(QStringLiteral("These tiles are hidden during run-time, they are only visible to the editor!"));
    gametiles->setGeometry(8, 404, 268, 92);
    const char* tips[3] = {
        "Required - This is where player will start unless warped to level",
        "Sets a 'Warp Tile' that will change the player's level and/or his coordinates",
        "Sets a 'Message Tile' that displays a message when either player enters the level or if he touchs the tile",
    };
    // Index 0 is the start tile, 1 the warp tile and 2 the message tile, as the tips say. Presses
    // reach ctile_Click(i) through eventFilter.
    for (int i = 0; i < 3; ++i) {
        ctile[i] = platform::PlainLabel(gametiles);
        ctile[i]->setGeometry(12 + 34 * i, 24, 30, 30);
        ctile[i]->setAlignment(Qt::AlignCenter);
        ctile[i]->setToolTip(QString::fromLatin1(tips[i]));
        ctile[i]->installEventFilter(this);
    }
    const char* ops[2] = {"Set Passable Tile", "Set Impassable Tile"};
    // Index 0 sets passable and 1 sets impassable; a press reaches lblTileOps_Click with that
    // index.
    for (int i = 0; i < 2; ++i) {
        lblTileOps[i] = platform::PlainLabel(QString::fromLatin1(ops[i]), gametiles);
        lblTileOps[i]->setGeometry(120, 20 + 28 * i, 150, 24);
        lblTileOps[i]->installEventFilter(this);
    }
}

void LevelMaker::BuildSetupFrame() {
    mapsetup = new QGroupBox(QStringLiteral("New Map Settings"), this);
    mapsetup->setGeometry(kViewLeft + 100, kViewTop + 120, 232, 130);
    mapsetup->setAutoFillBackground(true);
    (platform::PlainLabel(QStringLiteral("Level Width:"), mapsetup))->setGeometry(12, 28, 90, 20);
    (platform::PlainLabel(QStringLiteral("Level Height:"), mapsetup))->setGeometry(12, 56, 90, 20);
    txtlvlstats[2] = new QLineEdit(mapsetup);
    txtlvlstats[2]->setGeometry(108, 28, 60, 20);
    txtlvlstats[3] = new QLineEdit(mapsetup);
    txtlvlstats[3]->setGeometry(108, 56, 60, 20);
    platform::ProposesValues(txtlvlstats[2]);
    platform::ProposesValues(txtlvlstats[3]);
    cmdokms = new QPushButton(QStringLiteral("OK"), mapsetup);
    cmdokms->setGeometry(12, 92, 90, 26);
    cmdcancelms = new QPushButton(QStringLiteral("Cancel"), mapsetup);
    cmdcancelms->setGeometry(120, 92, 90, 26);
    connect(cmdokms, &QPushButton::clicked, this, [this] { cmdokms_Click(); });
    connect(cmdcancelms, &QPushButton::clicked, this, [this] { cmdcancelms_Click(); });
    // The frame starts hidden. Its OK and Cancel buttons reach cmdokms_Click and
    // cmdcancelms_Click.
    mapsetup->hide();
    platform::FocusFollowsFrame(mapsetup);
}

void LevelMaker::BuildProgressPanel() {
    savframe = new QFrame(this);
    savframe->setFrameShape(QFrame::Box);
    savframe->setLineWidth(2);
    savframe->setAutoFillBackground(true);
    savframe->setGeometry(kViewLeft + 76, kViewTop + 160, 280, 70);
    lblop = platform::PlainLabel(savframe);
    lblop->setGeometry(8, 8, 264, 24);
    lblop->setAlignment(Qt::AlignCenter);
    // The operation label uses its default font made bold and 2 points larger.
    QFont bold = lblop->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    lblop->setFont(bold);
    lblsavop = platform::PlainLabel(savframe);
    lblsavop->setGeometry(8, 38, 264, 20);
    lblsavop->setAlignment(Qt::AlignCenter);
    savframe->hide();
}

void LevelMaker::ShowProgress(const char* op, const char* detail) {
    lblop->setText(QString::fromLatin1(op));
    // A null detail leaves the previous detail text in place.
    if (detail) lblsavop->setText(QString::fromLatin1(detail));
    savframe->show();
    savframe->raise();
    // repaint paints at once instead of at the next pass of the event loop, so the panel is seen
    // while the caller's work runs without returning to the loop.
    savframe->repaint();
}

bool LevelMaker::eventFilter(QObject* watched, QEvent* event) {
    // The checks run in order: a move over a coordinate label, then any handled mouse event on the
    // start image, then a press on a game tile or tile op. Each match returns true, so the watched
    // label does not handle the event itself.
    if (event->type() == QEvent::MouseMove) {
        for (int i = 0; i < static_cast<int>(numbertiles.size()); ++i)
            if (watched == numbertiles[static_cast<std::size_t>(i)]) {
                numbertiles_MouseMove(i);
                return true;
            }
    }
    // The image keeps the mouse from the view beneath it.
    if (watched == defaultstart) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                defaultstart_MouseDown();
                return true;
            case QEvent::MouseMove:
                defaultstart_MouseMove();
                return true;
            case QEvent::MouseButtonRelease:
                defaultstart_MouseUp();
                return true;
            default:
                break;
        }
    }
    // A press, not a release, counts as the click of these labels.
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 3; ++i)
            if (watched == ctile[i]) {
                ctile_Click(i);
                return true;
            }
        for (int i = 0; i < 2; ++i)
            if (watched == lblTileOps[i]) {
                lblTileOps_Click(i);
                return true;
            }
    }
    // Every other event gets QWidget's default handling.
    return QWidget::eventFilter(watched, event);
}

void LevelMaker::SetBorder(QLabel* label, bool on) {
    // The box frame marks a chosen label; taking it off leaves the label plain.
    label->setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
}

void LevelMaker::changeEvent(QEvent* event) {
    // Form_Activate runs each time the window becomes active, not when it loses activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
    QWidget::changeEvent(event);
}

void LevelMaker::mouseMoveEvent(QMouseEvent* event) {
    // Handles moves over the window itself; child widgets get their own events first.
    Form_MouseMove();
    QWidget::mouseMoveEvent(event);
}

void ConnectLevelEditor(Main& game) {
    // The first request creates the window. Each request points it at the calling game again
    // before OpenFromGame.
    game.later.openLevelEditor = [&game] {
        LevelMaker& editor = LevelMaker::Get();
        editor.game = &game;
        editor.OpenFromGame();
    };
    // Asks without creating anything: a window never made has nothing unsaved, so the game may
    // close.
    game.later.levelEditorMayClose = [] {
        LevelMaker* editor = LevelMaker::Existing();
        return !editor || editor->MayClose();
    };
    // This uses Get, so at an exit the editor is created, still not shown, when it was never
    // opened, giving KeepCommentLogAtExit a log box to read.
    game.later.keepLevelEditorLog = [] { return LevelMaker::Get().KeepCommentLogAtExit(); };
}

}  // namespace mv
