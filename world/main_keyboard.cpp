// The game keyboard of the game window: the window sees every key before
// the control that has the focus and runs it through the keyboard's rules
// (world/key_table.h); a key that did nothing there goes on to the focused
// control.
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/picture_box.h"
#include "platform/ui/window_keys.h"
#include "events/message_close.h"
#include "player/equipment_bonus.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "world/key_codes.h"
#include "world/key_table.h"

namespace mv {

namespace {

// No control of the game window acts on a click while the game holds, as
// no key does.
class HeldClicks : public QObject {
public:
    explicit HeldClicks(Main* main) : QObject(main), main_(main) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool click = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                           type == QEvent::MouseButtonDblClick;
        if (!click || !watched->isWidgetType()) return false;
        return static_cast<QWidget*>(watched)->window() == main_ && Game().InPlay.Held();
    }

private:
    Main* main_;
};

bool Shown(const QWidget* w) { return w != nullptr && w->isVisible(); }

void GiveFocus(QWidget* w) {
    if (w != nullptr) w->setFocus();
}

// The game window as the keyboard's rules see it: a frame is open while it
// is shown.
class MainKeyboard : public GameKeyboardHost {
public:
    explicit MainKeyboard(Main& m) : m_(m) {}

    bool IsVisible(KeyFrame frame) const override {
        switch (frame) {
            case KeyFrame::introframe: return Shown(m_.introframe);
            case KeyFrame::PlayerInfoFrame: return Shown(m_.PlayerInfoFrame);
            case KeyFrame::inventoryframe: return Shown(m_.inventoryframe);
            case KeyFrame::GIFrame: return Shown(m_.GIFrame);
            case KeyFrame::NewGameFrame: return Shown(m_.NewGameFrame);
            case KeyFrame::background: return Shown(m_.background);
            case KeyFrame::QFrame: return Shown(m_.PromptFrame);
            case KeyFrame::journalframe: return Shown(m_.journalframe);
            case KeyFrame::unequipframe: return Shown(m_.unequipframe);
            case KeyFrame::opframe: return Shown(m_.opframe);
            case KeyFrame::ShopFrame: return Shown(m_.ShopFrame);
            case KeyFrame::optionsframe: return Shown(m_.optionsframe);
        }
        return false;
    }

    bool BarterEnabled() const override { return m_.lblshop[7] != nullptr && m_.lblshop[7]->isEnabled(); }
    bool SaveEnabled() const override { return m_.mnuMainSave != nullptr && m_.mnuMainSave->isEnabled(); }

    MessageMode MessageOption() const override {
        for (int i = 0; i < 3; ++i) {
            const QRadioButton* option = m_.optmessage[static_cast<std::size_t>(i)];
            if (option != nullptr && option->isChecked()) return static_cast<MessageMode>(i);
        }
        return MessageMode::Both;
    }

    bool StepInProgress() const override { return m_.StepInProgress(); }
    bool TypingAnswer() const override {
        return m_.txtCAnswer != nullptr && m_.txtCAnswer->isVisible() && m_.txtCAnswer->hasFocus();
    }
    void CheckFight() override { m_.CheckFight(); }
    void MoveChar(int KCommand) override { m_.MoveChar(KCommand); }

    void Run(KeyCommand command, int index) override {
        switch (command) {
            case KeyCommand::lblAnswer_Click: m_.lblAnswer_Click(); break;
            case KeyCommand::cmdunequip_Click: m_.cmdunequip_Click(index); break;
            case KeyCommand::lblshop_Click: m_.lblshop_Click(index); break;
            case KeyCommand::cmdpstatsclose_Click: m_.cmdpstatsclose_Click(); break;
            case KeyCommand::lblGI_Click: m_.lblGI_Click(index); break;
            case KeyCommand::cmdcloseunequip_Click: m_.cmdcloseunequip_Click(); break;
            case KeyCommand::lblNG_Click: m_.lblNG_Click(index); break;
            case KeyCommand::lblj_Click: m_.lblj_Click(index); break;
            case KeyCommand::lbluseitem_Click: m_.lbluseitem_Click(index); break;
            case KeyCommand::lblItems_Click: m_.lblItems_Click(index); break;
            case KeyCommand::mnuMainNew_Click: m_.mnuMainNew_Click(); break;
            case KeyCommand::mnuMainLoad_Click: m_.mnuMainLoad_Click(); break;
            case KeyCommand::mnuMainSave_Click: m_.mnuMainSave_Click(); break;
            case KeyCommand::mnuMainCreateCustom_Click: m_.mnuMainCreateCustom_Click(); break;
            case KeyCommand::mnuMainPlayCustom_Click: m_.mnuMainPlayCustom_Click(); break;
            case KeyCommand::mnuMainOptions_Click: m_.mnuMainOptions_Click(); break;
            case KeyCommand::mnuMainBattle_Click: m_.mnuMainBattle_Click(); break;
            case KeyCommand::mnuMainExit_Click: m_.mnuMainExit_Click(); break;
            case KeyCommand::cmdDone_Click: m_.cmdDone_Click(); break;
            case KeyCommand::ShowJournal: m_.ShowJournal(); break;
            case KeyCommand::CloseInventory: CloseInventory(); break;
            case KeyCommand::OpenInventory: OpenInventory(); break;
            case KeyCommand::OpenStatsPanel: OpenStatsPanel(); break;
            case KeyCommand::LookAtGround: LookAtGround(); break;
            case KeyCommand::FocusItemList: GiveFocus(m_.lstPItems); break;
            case KeyCommand::FocusMapView: GiveFocus(m_.background); break;
            case KeyCommand::ToggleMenus: ToggleMenus(); break;
        }
    }

    // Continuing and closing the message on screen: its page and its
    // typewriter belong to the message window (events/main_messages.cpp).
    void ApplyMessageKey(MessageKeyAction action) override {
        MessageState& msg = Game().Message;
        switch (action) {
            case MessageKeyAction::None: break;
            case MessageKeyAction::Close: {
                const std::optional<std::string> resumed = CloseMessage(Game());
                m_.typemessage.SetEnabled(false);
                m_.ShowMessageText("");
                if (m_.MessageFrame) m_.MessageFrame->hide();
                GiveFocus(m_.background);
                if (resumed) m_.EventActions(*resumed);
                break;
            }
            case MessageKeyAction::NextPastedPage:
                m_.StartMessagePage();
                msg.moremsg = false;
                m_.PasteText();
                break;
            case MessageKeyAction::NextTypedPage:
                msg.MessageWaiting = false;
                m_.StartMessagePage();
                msg.moremsg = false;
                m_.typemessage.SetEnabled(true);
                break;
            case MessageKeyAction::CompletePage:
                msg.MessageWaiting = true;
                m_.PasteText();
                break;
        }
    }

private:
    // The inventory's own "(C)lose" (player/main_items.cpp).
    void CloseInventory() { m_.cmdpinventclose_Click(); }

    void OpenInventory() {
        m_.inventoryframe->show();
        GiveFocus(m_.inventorylistbox);
        Game().Flags.Block.Open(Blocker::Inventory);
    }

    void OpenStatsPanel() {
        m_.PlayerInfoFrame->show();
        m_.ResetColors();
        for (const EquipSlot* slot : SlotsInBonusOrder(Game().Player)) m_.EquipBonus(slot->Bonuses, false);
        m_.UpdateStats();
        Game().Flags.Block.Open(Blocker::StatsFrame);
    }

    // Lists the pile under the player in "Items on the Ground"; the frame
    // opens also when no pile lies there. Looking marks nothing: a pile
    // counts as taken only once it is emptied.
    void LookAtGround() {
        m_.RedrawGIs();
        if (m_.GIFrame == nullptr) return;
        m_.GIFrame->show();
        m_.GIFrame->raise();
        GiveFocus(m_.lstGI);
        Game().Flags.Block.Open(Blocker::GroundFrame);
    }

    void ToggleMenus() {
        const bool show = !m_.mnuMain->menuAction()->isVisible();
        m_.mnuMain->menuAction()->setVisible(show);
        m_.mnuHelp->menuAction()->setVisible(show);
        m_.menuBar->setVisible(show);
    }

    Main& m_;
};

}  // namespace

void Main::InstallKeyPreview() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(new HeldClicks(this));
    // Every key reaches Form_KeyDown once, before the focused control; a key
    // that did something there is the window's alone.
    platform::TakeCommandKeys(this, [this](const QKeyEvent& key) {
        return Form_KeyDown(VirtualKeyOfQtKey(key.key()), static_cast<int>(key.modifiers()));
    });
    // A control under an open frame takes no key; the map view holds the
    // keys also under the intro and the frames over it.
    platform::KeepKeysInSight(this);
    platform::HoldKeysOutOfSight(background);
}

bool Main::Form_KeyDown(int KeyCode, int /*Shift: Shift, Ctrl and Alt play no part*/) {
    MainKeyboard keyboard(*this);
    return HandleGameKey(Game(), keyboard, KeyCode);
}

}  // namespace mv
