/*
 * Builds the one game window. It lays out a fixed 800 x 600 frame: a menu bar, a background
 * picture, and the map view with its off-screen buffer and frozen capture. It adds the intro,
 * options and player frames, the MIDI sequencer and three stopped clocks, then calls the other
 * subsystems' Build* methods. g_main holds the instance: Get creates it on first use, the
 * constructor records it and the destructor clears it. Existing is therefore null before
 * construction and after destruction.
 */
#include "state/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "platform/ui/command_key_menus.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/top_windows.h"
#include "state/game_state.h"

namespace mv {

namespace {

Main* g_main = nullptr;

// The map view: 18 x 17 tiles of 24 pixels.
constexpr int kViewWidth = 432;
// 18 tiles × 24 = 432 wide, and 17 × 24 = 408 high.
constexpr int kViewHeight = 408;
constexpr int kViewLeft = 16;
// The view starts 16 pixels below the 24-pixel menu bar.
constexpr int kViewTop = 40;

}  // namespace

Main& Main::Get() {
    // Get keeps no pointer of its own. The constructor stores this in g_main, and that is what
    // makes the return valid.
    if (!g_main) new Main();
    return *g_main;
}

Main* Main::Existing() { return g_main; }

// All three clocks start disabled with empty handlers, and their handlers are attached further
// down. popupdisplay calls PopupClosed when the notice goes.
Main::Main(QWidget* parent)
    : QWidget(parent),
      AniTimer({}, 200, false),
      NPCWander({}, 300, false),
      daynight({}, 60000, false),
      popupdisplay([this] { PopupClosed(); }) {
    g_main = this;
    setWindowTitle(QStringLiteral("Morvane"));
    setFixedSize(800, 600);
    // Hidden while the level editor is open; back where the player left it.
    platform::KeepsPlace(this);

    menuBar = new QMenuBar(this);
    mnuMain = menuBar->addMenu(QStringLiteral("&Main"));
    mnuMainSave = mnuMain->addAction(QStringLiteral("(S)ave Character"));
    mnuMainSave->setEnabled(false);
    mnuHelp = menuBar->addMenu(QStringLiteral("&Help"));
    menuBar->setGeometry(0, 0, 800, 24);
    // The map's keys stay with the map: a menu has them only while it is open.
    platform::MakeCommandKeyMenuBar(menuBar);

    picBG = new platform::PictureBox(this);
    // Covers the whole window below the menu bar: 600 − 24 = 576.
    picBG->setGeometry(0, 24, 800, 576);
    picBG->setPicture(platform::NewPicture(800, 576));

    background = new platform::PictureBox(this);
    background->setGeometry(kViewLeft, kViewTop, kViewWidth, kViewHeight);
    background->setPicture(platform::NewPicture(kViewWidth, kViewHeight));
    totallevel = platform::NewPicture(kViewWidth, kViewHeight);

    framecapture = new platform::PictureBox(this);
    framecapture->setGeometry(kViewLeft, kViewTop, kViewWidth, kViewHeight);
    framecapture->setPicture(platform::NewPicture(kViewWidth, kViewHeight));
    framecapture->hide();

    introframe = new QFrame(this);
    introframe->setGeometry(kViewLeft, kViewTop, kViewWidth, kViewHeight);
    introframe->setFrameShape(QFrame::Box);

    // The player panels lay these two frames out.
    inventoryframe = new QFrame(this);
    inventoryframe->hide();
    PlayerInfoFrame = new QFrame(this);
    PlayerInfoFrame->hide();

    optionsframe = new QFrame(this);
    optionsframe->setGeometry(200, 200, 400, 160);
    optionsframe->setFrameShape(QFrame::Box);
    auto* optionsCaption = platform::PlainLabel(QStringLiteral("Options"), optionsframe);
    optionsCaption->move(8, 4);
    chkMusic = new QCheckBox(QStringLiteral("Play Music"), optionsframe);
    chkMusic->move(16, 32);
    chkMusic->setChecked(true);
    chkSounds = new QCheckBox(QStringLiteral("Play Sounds"), optionsframe);
    chkSounds->move(16, 60);
    chkSounds->setChecked(true);
    optionsframe->hide();
    // The rules read the two options from the game state.
    Game().Flags.PlayMusic = true;
    Game().Flags.PlaySounds = true;
    connect(chkMusic, &QCheckBox::toggled, this, [](bool on) { Game().Flags.PlayMusic = on; });
    connect(chkSounds, &QCheckBox::toggled, this, [](bool on) { Game().Flags.PlaySounds = on; });

    mvmid.SetNotify(true);
    mvmid.SetWait(true);
    mvmid.SetShareable(false);
    mvmid.SetDeviceType("Sequencer");

    AniTimer.SetTickHandler([this] { AniTimer_Timer(); });
    NPCWander.SetTickHandler([this] { NPCWander_Timer(); });
    daynight.SetTickHandler([this] { daynight_Timer(); });
    BuildPlayerPanels();
    BuildMapViewControls();
    BuildMessageControls();
    BuildEquipmentAndShopControls();
    InstallKeyPreview();
    InstallModalLoopHold();

    // Runs last because it inserts around mnuMainSave and uses introframe, optionsframe,
    // background and picBG, all made above.
    BuildStartControls();
    // The keys start with the map view, not with a list of the panels.
    background->setFocus();
}

Main::~Main() {
    // Removes the modal loop watch only while it is still this window's own, leaving any other
    // watch in place.
    if (platform::CurrentModalLoopWatch() == modalLoopHold_.get()) platform::SetModalLoopWatch(nullptr);
    if (g_main == this) g_main = nullptr;
}

}  // namespace mv
