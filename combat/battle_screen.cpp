// The battle window's controls, its one instance and its battle log.
#include "combat/battle_screen.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "combat/battle_screen_end.h"
#include "state/stat_upgrade.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/click_handler.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/plain_text_box.h"
#include "platform/ui/selected_line.h"
#include "platform/ui/window_close.h"
#include "platform/ui/window_keys.h"
#include "state/game_state.h"
#include "world/key_codes.h"

namespace mv {
namespace {

// A key pressed, as the game's key code: Shift reads as Shift, and a key
// the game has no code for (the Windows and Menu keys, F13 and beyond) as 0,
// never as the letter or Space its Qt number ends in.
int16_t BattleKeyCode(const QKeyEvent& key) { return static_cast<int16_t>(VirtualKeyOfQtKey(key.key())); }

QLabel* Caption(QWidget* parent, const char* text, int x, int y) {
    auto* label = platform::PlainLabel(QString::fromLatin1(text), parent);
    label->move(x, y);
    return label;
}

// A label for a figure written later: as wide as its place in the window,
// since a label sized to its first, empty text would cut every figure off.
QLabel* Figure(QWidget* parent, int x, int y, int width) {
    auto* label = platform::PlainLabel(parent);
    label->setGeometry(x, y, width, 16);
    return label;
}

// A label used as a button: a click runs the handler only while it is enabled.
QLabel* Command(QWidget* parent, const char* text, int x, int y, std::function<void()> handler) {
    QLabel* label = Caption(parent, text, x, y);
    label->setCursor(Qt::PointingHandCursor);
    platform::OnClick(label, [label, handler = std::move(handler)] {
        if (label->isEnabled()) handler();
    });
    return label;
}

}  // namespace

BattleScreen& BattleScreen::Get() { return BattleScreenWindow::Get(); }
BattleScreen* BattleScreen::Existing() { return BattleScreenWindow::Existing(); }
void BattleScreen::Unload() {
    BattleScreen* w = BattleScreenWindow::Existing();
    if (w == nullptr) return;
    w->Form_Unload();
    BattleScreenWindow::Unload();
}

BattleScreen::BattleScreen(QWidget* parent)
    : QWidget(parent, Qt::Window),
      Timer1([this] { Timer1_Timer(); }, 1, false),
      displaypopup([this] { batbusy = false; }) {
    // What the window does not show takes no key.
    platform::KeepKeysInSight(this);
    // The window manager's close box: refused with a word while the battle
    // runs (or its level-up waits); once it is over it ends the battle as
    // Space does.
    platform::CloseRunsOwnClose(this, [this] {
        if (!endfight) {
            if (!batbusy && !PopupBox::IsOpen())
                ShowPopup(std::string(Game().Flags.LevelUpPending ? kPlacePointsBeforeCloseText : kBattleGoesOnText),
                          "Morvane");
            return false;
        }
        EndBattle(*this);
        return true;
    });
    setWindowTitle(QStringLiteral("Battle"));
    BuildControls();
    mvmid1.SetDoneHandler([this](int notifyCode) { mvmid1_Done(notifyCode); });
    Form_Load();
    Timer1.SetEnabled(true);
    // Only a window whose load went through becomes the battle window: a
    // failure above leaves no registered window behind.
    BattleScreenWindow::Register(this);
}

BattleScreen::~BattleScreen() { BattleScreenWindow::Forget(this); }

bool BattleScreen::PlayerMayAct() const { return result == BattleResult::Undecided && Game().Battle.PlayerTurn; }

void BattleScreen::BuildControls() {
    resize(640, 480);
    events = new platform::PlainTextBox(this);
    events->setReadOnly(true);
    events->setGeometry(8, 8, 400, 120);
    events->setFocusPolicy(Qt::NoFocus);
    badguypic = new platform::PictureBox(this);
    badguypic->setGeometry(420, 8, 200, 200);
    lblmname = Figure(this, 420, 212, 212);
    Caption(this, "HP:", 420, 232);
    Label3 = Figure(this, 460, 232, 172);
    Caption(this, "SP:", 420, 252);
    Label4 = Figure(this, 460, 252, 172);

    cmdattack = Command(this, "(A)ttack", 8, 140, [this] { cmdattack_Click(); });
    cmdmagic = Command(this, "(S)kills", 88, 140, [this] { cmdmagic_Click(); });
    cmditem = Command(this, "Use (I)tem", 168, 140, [this] { cmditem_Click(); });
    cmdflee = Command(this, "(F)lee", 248, 140, [this] { cmdflee_Click(); });
    cmdequipweap = Command(this, "Equip (W)eapon", 318, 140, [this] { cmdequipweap_Click(); });

    itemframe = new QGroupBox(QStringLiteral("Items"), this);
    itemframe->setGeometry(8, 170, 400, 140);
    lstPItems = new platform::CommandKeyList(itemframe);
    lstPItems->setGeometry(8, 20, 250, 110);
    lbluseitem = Command(itemframe, "(U)se Item", 270, 30, [this] { lbluseitem_Click(); });
    cmdcancelitem = Command(itemframe, "(C)ancel", 270, 60, [this] { cmdcancelitem_Click(); });
    itemframe->hide();

    magicframe = new QGroupBox(QStringLiteral("Skills"), this);
    magicframe->setGeometry(8, 170, 400, 140);
    cbospell = new QComboBox(magicframe);
    cbospell->setGeometry(8, 20, 250, 24);
    platform::OnEntryChosen(cbospell, [this] { cbospell_Click(); });
    Caption(magicframe, "Your SP:", 8, 54);
    lblyourmp = Figure(magicframe, 100, 54, 164);
    // Retitled by the skill chosen ("Est. Restore:"): as wide as the room
    // before its figure.
    QLabel* estimate = Caption(magicframe, "Damages:", 8, 74);
    estimate->resize(88, estimate->sizeHint().height());
    lblInfo = Figure(magicframe, 100, 74, 164);
    Caption(magicframe, "SP Needed:", 8, 94);
    lblmpneeded = Figure(magicframe, 100, 94, 164);
    cmdcastspell = Command(magicframe, "(U)se Skill", 270, 30, [this] { cmdcastspell_Click(); });
    cmdcancelmagic = Command(magicframe, "(C)ancel", 270, 60, [this] { cmdcancelmagic_Click(); });
    magicframe->hide();

    EquipFrame = new QGroupBox(QStringLiteral("Equip Weapon"), this);
    EquipFrame->setGeometry(8, 170, 400, 140);
    lstequipweap = new platform::CommandKeyList(EquipFrame);
    lstequipweap->setGeometry(8, 20, 250, 110);
    cmdequip = Command(EquipFrame, "(E)quip Selected", 270, 30, [this] { cmdequip_Click(); });
    cmdclose = Command(EquipFrame, "(C)ancel", 270, 60, [this] { cmdclose_Click(); });
    EquipFrame->hide();

    static const char* const kCaptions[10] = {"Name:", "Race:", "Attack:", "Defence:", "HP:", "SP:",
                                              "Estimated Damage:", nullptr, "Skill Level:", "Gross Protection:"};
    int y = 320;
    for (int i = 0; i < 10; ++i) {
        if (kCaptions[i] == nullptr) continue;
        Caption(this, kCaptions[i], 8, y);
        elements[i] = Figure(this, 140, y, 264);
        y += 16;
    }
    textfocus = new QLineEdit(this);
    textfocus->setGeometry(-100, -100, 10, 10);  // off the window: it only holds the focus
    platform::HoldKeysOutOfSight(textfocus);

    // The window sees every key before its controls, in the skill list's
    // drop-down too (a window of its own, which takes the keys while it is
    // down); a key that ran a command reaches no control.
    platform::TakeCommandKeys(this, [this](const QKeyEvent& key) {
        ChooseTheDroppedSkill(key);
        return Form_KeyDown(BattleKeyCode(key), static_cast<int>(key.modifiers()));
    });
    // No control opens a menu of its own (below).
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// A letter pressed in the skill list's drop-down acts on the skill shown
// highlighted there, where the arrows moved it, as a click on that line
// would have chosen it.
void BattleScreen::ChooseTheDroppedSkill(const QKeyEvent& key) {
    QAbstractItemView* dropDown = cbospell->view();
    if (!dropDown->isVisible() || key.key() < Qt::Key_A || key.key() > Qt::Key_Z) return;
    const int row = dropDown->currentIndex().row();
    if (row < 0 || row == cbospell->currentIndex()) return;
    cbospell->setCurrentIndex(row);
    cbospell_Click();
}

void BattleScreen::Print(const std::string& line) {
    eventLines_.push_back(line);
    events->appendPlainText(platform::FromWin1252(line));
}

void BattleScreen::ClearEvents() {
    eventLines_.clear();
    events->clear();
}

bool BattleScreen::eventFilter(QObject* watched, QEvent* event) {
    // The Menu key asks the focused control for a menu of its own (the focus
    // holder's Cut and Paste), which would take the keys: only the battle's
    // own keys act here.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
        return true;
    return QWidget::eventFilter(watched, event);
}

void BattleScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
    QWidget::changeEvent(event);
}

}  // namespace mv
