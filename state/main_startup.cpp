// The game window's start-up: its load, the intro screen with its timed
// lines and tune, the tune loop, and the focus rules.
#include <vector>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/system/random.h"
#include "platform/system/stored_path.h"
#include "platform/ui/click_handler.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/plain_text_box.h"
#include "platform/ui/selected_line.h"
#include "platform/ui/top_windows.h"
#include "platform/ui/window_close.h"
#include "state/game_state.h"
#include "state/intro_sequence.h"
#include "state/main_window.h"
#include "state/shared_services.h"
#include "state/update_character_window.h"
#include "state/welcome_window.h"

namespace mv {

namespace {

// Clicks on the game window's labels and frames, and the window's
// activation, routed to the window's handlers.
class StartControlEvents : public QObject {
public:
    // The filter is owned by the window as its Qt parent. Installing it on the window itself is
    // what lets eventFilter see the window's activation.
    explicit StartControlEvents(Main* main) : QObject(main), main_(main) { main->installEventFilter(this); }

    // Turns on mouse tracking so moves arrive with no button held, then registers the widget with
    // this filter. If a widget is registered twice, only the first matching entry's handler runs,
    // because the search stops at the first hit.
    void OnMouseMove(QWidget* w, std::function<void()> handler) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
        moves_.push_back({w, std::move(handler)});
    }

protected:
    // Always returns false, so no event is swallowed and each watched widget still gets its own
    // events. For the window, only WindowActivate matters and it runs Form_Activate. For any other
    // widget, only mouse moves are looked up in moves_.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == main_) {
            if (event->type() == QEvent::WindowActivate) main_->Form_Activate();
            return false;
        }
        const auto type = event->type();
        if (type != QEvent::MouseMove) return false;
        for (auto& [w, handler] : moves_)
            if (w == watched) {
                handler();
                break;
            }
        return false;
    }

private:
    struct Watch {
        QObject* widget;
        std::function<void()> handler;
    };
    Main* main_;
    std::vector<Watch> moves_;
};

// Makes a bold 15-pixel label in the given CSS colour on a transparent ground. It is sized to its
// text and its top left corner is put at (x, y).
QLabel* IntroChoice(QWidget* parent, const QString& text, int x, int y, const char* colour) {
    auto* label = platform::PlainLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 15px; font-weight: bold; background: transparent;")
                             .arg(QLatin1String(colour)));
    label->adjustSize();
    label->move(x, y);
    return label;
}

}  // namespace

// Needs the constructor's mnuMain, mnuMainSave, mnuHelp, introframe, optionsframe, background and
// picBG to exist already, since it inserts into them and connects them.
void Main::BuildStartControls() {
    auto* events = new StartControlEvents(this);
    // A close by the close box runs Form_Unload; a false result keeps the window open.
    platform::CloseRunsOwnClose(this, [this] { return Form_Unload(); });
    EndProgram = [] { QCoreApplication::exit(0); };

    // The "&Main" menu around the "(S)ave Character" entry made with the
    // window, in its order.
    mnuMainNew = new QAction(QStringLiteral("(N)ew Character"), this);
    // Inserting before mnuMainSave puts New ahead of the Save entry made earlier. The rest are
    // appended after Save, so the order is New, Save, Load, then the separated groups.
    mnuMain->insertAction(mnuMainSave, mnuMainNew);
    mnuMainLoad = mnuMain->addAction(QStringLiteral("(L)oad Character"));
    mnuMain->addSeparator();
    mnuMainCreateCustom = mnuMain->addAction(QStringLiteral("(C)reate Custom Levels"));
    mnuMainPlayCustom = mnuMain->addAction(QStringLiteral("(P)lay Custom Levels"));
    mnuMain->addSeparator();
    mnuMainOptions = mnuMain->addAction(QStringLiteral("(O)ptions"));
    mnuMainBattle = mnuMain->addAction(QStringLiteral("(B)attle Arena!"));
    mnuMain->addSeparator();
    mnuMainExit = mnuMain->addAction(QStringLiteral("E(x)it Morvane"));
    mnuHelpAbout = mnuHelp->addAction(QStringLiteral("About 'Morvane'"));
    connect(mnuMainNew, &QAction::triggered, this, [this] { mnuMainNew_Click(); });
    connect(mnuMainSave, &QAction::triggered, this, [this] { mnuMainSave_Click(); });
    connect(mnuMainLoad, &QAction::triggered, this, [this] { mnuMainLoad_Click(); });
    connect(mnuMainCreateCustom, &QAction::triggered, this, [this] { mnuMainCreateCustom_Click(); });
    connect(mnuMainPlayCustom, &QAction::triggered, this, [this] { mnuMainPlayCustom_Click(); });
    connect(mnuMainOptions, &QAction::triggered, this, [this] { mnuMainOptions_Click(); });
    connect(mnuMainBattle, &QAction::triggered, this, [this] { mnuMainBattle_Click(); });
    connect(mnuMainExit, &QAction::triggered, this, [this] { mnuMainExit_Click(); });
    connect(mnuHelpAbout, &QAction::triggered, this, [this] { mnuHelpAbout_Click(); });

    // The intro screen: the line now shown and the four choices, each over
    // its grey shadow.
    introframe->setStyleSheet(QStringLiteral("QFrame { background: black; }"));
    lblintromsg = platform::PlainLabel(introframe);
    // The line area starts 90 pixels down and leaves 16 pixels on each side, so it is 32 pixels
    // narrower than introframe.
    lblintromsg->setGeometry(16, 90, introframe->width() - 32, 80);
    lblintromsg->setAlignment(Qt::AlignCenter);
    lblintromsg->setWordWrap(true);
    lblintromsg->setStyleSheet(QStringLiteral("color: white; font-size: 16px; background: transparent;"));
    const char* choices[] = {"(L)oad Game", "(N)ew Game", "(B)attle Arena", "E(x)it Morvane"};
    for (int i = 0; i < 4; ++i) {
        const int x = 150;
        // The choices stand 36 pixels apart, at y = 220, 256, 292 and 328.
        const int y = 220 + 36 * i;
        // Each shadow is made before its coloured label and sits 2 pixels right and down. Qt
        // stacks later-created siblings on top, so the coloured text covers its shadow.
        lblshowatstart[4 + i] = IntroChoice(introframe, QString::fromLatin1(choices[i]), x + 2, y + 2, "grey");
        // A light blue: the deep one hardly shows on the black screen.
        lblshowatstart[i] = IntroChoice(introframe, QString::fromLatin1(choices[i]), x, y, "rgb(96, 160, 255)");
    }
    // All eight labels get a click handler. A click on a shadow arrives with index 4 to 7, which
    // lblshowatstart_Click ignores.
    for (int i = 0; i < 8; ++i) platform::OnClick(lblshowatstart[i], [this, i] { lblshowatstart_Click(i); });
    // Clicks on the intro frame, its message line and both picture boxes all go to
    // background_Click, which acts only while a character is being created.
    platform::OnClick(introframe, [this] { background_Click(); });
    platform::OnClick(lblintromsg, [this] { background_Click(); });
    connect(background, &platform::PictureBox::mouseDown, this, [this] { background_Click(); });
    connect(picBG, &platform::PictureBox::mouseDown, this, [this] { background_Click(); });
    introtimer.SetTickHandler([this] { introtimer_Timer(); });

    // The options frame: the message mode and "Done" beside the two ticks,
    // on a plain ground of its own over the view.
    optionsframe->setAutoFillBackground(true);
    // The three buttons share optionsframe, so Qt keeps only one checked. They sit at y = 32, 60
    // and 88, and "Both" starts checked.
    const char* modes[] = {"Type Message", "Paste Message", "Both"};
    for (int i = 0; i < 3; ++i) {
        optmessage[i] = new QRadioButton(QString::fromLatin1(modes[i]), optionsframe);
        optmessage[i]->move(200, 32 + 28 * i);
    }
    optmessage[2]->setChecked(true);
    cmdDone = new QPushButton(QStringLiteral("Done"), optionsframe);
    cmdDone->setGeometry(150, 120, 100, 28);
    connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });

    // The New Game frame.
    NewGameFrame = new QFrame(this);
    NewGameFrame->setGeometry(180, 90, 440, 400);
    NewGameFrame->setFrameShape(QFrame::Box);
    NewGameFrame->setAutoFillBackground(true);
    (platform::PlainLabel(QStringLiteral("New Game"), NewGameFrame))->move(8, 4);
    (platform::PlainLabel(QStringLiteral("Vantor List"), NewGameFrame))->move(16, 28);
    lstVantors = new platform::CommandKeyList(NewGameFrame);
    lstVantors->setGeometry(16, 48, 180, 300);
    platform::OnLineChosen(lstVantors, [this] { lstVantors_Click(); });
    (platform::PlainLabel(QStringLiteral("Description"), NewGameFrame))->move(212, 28);
    txtDescription = new platform::PlainTextBox(NewGameFrame);
    txtDescription->setGeometry(212, 48, 212, 300);
    txtDescription->setReadOnly(true);
    // A QPlainTextEdit receives mouse moves on its viewport, so the watch goes there. Hovering the
    // description hands the keys back to the vantor list.
    events->OnMouseMove(txtDescription->viewport(), [this] { lstVantors->setFocus(); });
    const char* ngCaptions[] = {"(P)lay Game", "(C)ancel"};
    for (int i = 0; i < 2; ++i) {
        lblNG[i] = platform::PlainLabel(QString::fromLatin1(ngCaptions[i]), NewGameFrame);
        lblNG[i]->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
        lblNG[i]->adjustSize();
        // Both commands sit at y 362, below the two 300-pixel boxes that end at 48 + 300 = 348.
        lblNG[i]->move(i == 0 ? 60 : 300, 362);
        platform::OnClick(lblNG[i], [this, i] { lblNG_Click(i); });
    }
    NewGameFrame->hide();

    // The sequencer reports each tune's end here, with its notify code.
    mvmid.SetDoneHandler([this](int notifyCode) { mvmid_Done(notifyCode); });
    // The handler looks the window up through Existing instead of capturing this, so it does
    // nothing once the window is gone. It plays style 0, the vantor's start map.
    Welcome::SetPlayGameHandler([] {
        if (Main* main = Main::Existing()) main->PlayGame(0);
    });
}

// loadCreators runs only once a later part of the game has set it.
void Main::Form_Load() {
    if (later.loadCreators) later.loadCreators();
    Game().Display.SavedDisplayBits = 0;
    EnsureDisplay800x600();
    intromsgnum = 1;
    StartIntro();
    background->refresh();
    raise();
}

// Can run again after the first start. It clears the message line and empties the map before the
// tune and the timed lines begin.
void Main::StartIntro() {
    GameState& g = Game();
    introframe->show();
    introframe->raise();
    lblintromsg->clear();

    LevelFields& level = g.Level;
    // An empty height or width becomes 1, so ResetMap always gets numbers to empty the grids by.
    if (level.MapHeight.isEmpty()) level.MapHeight = GameValue::Number(1);
    if (level.MapWidth.isEmpty()) level.MapWidth = GameValue::Number(1);
    background->refresh();
    g.Player.PlayerVisible = false;
    ResetMap(level.MapHeight, level.MapWidth);

    // The intro tune; a tune that cannot be played leaves the intro silent.
    mvmid.SetFileName("");
    if (mvmid.Command("Close") && g.Flags.PlayMusic) {
        platform::Randomize();
        // The tune is chosen from a freshly seeded random number and is named relative to the
        // program folder.
        mvmid.SetFileName(platform::ProgramFolderText() + std::string(IntroTuneFor(platform::Rnd())));
        if (mvmid.Command("Open")) mvmid.Command("Play");
    }

    // Reads one text for each of the twelve entries of IntroLines, so IntroLineTexts must supply
    // at least twelve.
    for (std::size_t i = 0; i < IntroLines.size(); ++i) IntroLines[i] = std::string(IntroLineTexts()[i]);
    introframe->show();
    lblintromsg->clear();
    intromsgnum = 1;
    // The message line stays empty until the first tick, 4500 ms after the timer is enabled.
    introtimer.SetEnabled(true);
}

void Main::introtimer_Timer() {
    // NextIntroTick works from intromsgnum to choose which IntroLines entry to show and whether
    // this tick is the last. On the last tick the timer stops and that line stays on screen.
    const IntroTick tick = NextIntroTick(intromsgnum);
    lblintromsg->setText(QString::fromStdString(IntroLines[tick.entry]));
    if (tick.stop) introtimer.SetEnabled(false);
}

void Main::lblshowatstart_Click(int Index) {
    // The four choices run the same handlers as the menu entries Load, New, Battle Arena and Exit.
    switch (Index) {
        case 0: mnuMainLoad_Click(); break;
        case 1: mnuMainNew_Click(); break;
        case 2: mnuMainBattle_Click(); break;
        case 3: mnuMainExit_Click(); break;
        default: break;  // the grey shadows
    }
}

void Main::mvmid_Done(int notifyCode) {
    GameState& g = Game();
    const std::string& tune = g.Level.musicpath;
    // Only a level tune that played to its end starts again; an intro tune
    // is never kept in musicpath.
    if (tune.empty() || notifyCode != platform::SequencerDevice::kNotifySuccessful) return;
    // Under a dialog the tune starts again once the dialog returns.
    if (g.InPlay.Held()) {
        // The restart is owed instead of dropped, and is picked up once the last hold is released.
        tuneHandOverDue_ = true;
        return;
    }
    // The device is closed and reloaded with the level tune named relative to the program folder.
    // With music off, the name is set but nothing is opened.
    mvmid.Command("Close");
    mvmid.SetFileName(platform::ProgramFolderText() + tune);
    // During a battle the focus goes to the battle window, if one exists, whenever a level tune
    // starts again.
    if (g.Flags.InCombat && later.battleWindow) platform::TakeFocus(later.battleWindow());
    if (g.Flags.PlayMusic) {
        mvmid.Command("Open");
        mvmid.Command("Play");
    }
}

void Main::Form_Activate() {
    // The chain is built in a fixed order: the battle, a pending level-up, the notice, then a
    // visible welcome window. An entry may be null, for example a battle with no battleWindow set
    // or no UpdateCharacter window.
    const GameFlags& f = Game().Flags;
    // Each hand-off that holds passes the focus on from the one before; one
    // that fails ends the chain.
    std::vector<QWidget*> chain;
    if (f.InCombat) chain.push_back(later.battleWindow ? later.battleWindow() : nullptr);
    if (f.LevelUpPending) chain.push_back(UpdateCharacter::Existing());
    if (PopupBox::IsOpen()) chain.push_back(&PopupBox::Get());
    if (Welcome* welcome = Welcome::Existing(); welcome && welcome->isVisible()) chain.push_back(welcome);
    platform::TakeFocusAlong(chain);
}

void Main::background_Click() {
    // Outside character creation, clicks on the background do nothing. During it, the focus is
    // sent to the welcome window.
    if (!Game().Flags.CreatingCharacter) return;
    platform::TakeFocus(Welcome::Existing());
}

}  // namespace mv
