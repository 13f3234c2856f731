#include "world/key_table.h"

#include "world/key_codes.h"

namespace mv {

namespace {

// The window as the stages reach it, noting whether a stage did anything.
class NotingHost : public GameKeyboardHost {
public:
    explicit NotingHost(GameKeyboardHost& host) : host_(host) {}

    bool acted = false;

    bool IsVisible(KeyFrame frame) const override { return host_.IsVisible(frame); }
    bool BarterEnabled() const override { return host_.BarterEnabled(); }
    bool SaveEnabled() const override { return host_.SaveEnabled(); }
    MessageMode MessageOption() const override { return host_.MessageOption(); }
    bool StepInProgress() const override { return host_.StepInProgress(); }
    bool TypingAnswer() const override { return host_.TypingAnswer(); }
    void Run(KeyCommand command, int index) override {
        acted = true;
        host_.Run(command, index);
    }
    void ApplyMessageKey(MessageKeyAction action) override {
        acted = true;
        host_.ApplyMessageKey(action);
    }
    void CheckFight() override {
        acted = true;
        host_.CheckFight();
    }
    void MoveChar(int KCommand) override {
        acted = true;
        host_.MoveChar(KCommand);
    }

private:
    GameKeyboardHost& host_;
};

constexpr int kKeyM = LetterKey('M');
constexpr int kKeyU = LetterKey('U');
constexpr int kKeyD = LetterKey('D');

// Stage 3, the letter table. Each check of a row is made when it is reached,
// so a command run by an earlier check of the same row is seen by the later
// ones. Returns true when the row ends the handler.
bool RunLetterKey(GameState& g, GameKeyboardHost& host, int key) {
    const GameFlags& f = g.Flags;
    const MessageState& m = g.Message;
    auto visible = [&host](KeyFrame frame) { return host.IsVisible(frame); };
    auto run = [&host](KeyCommand command, int index = 0) { host.Run(command, index); };
    using F = KeyFrame;
    using C = KeyCommand;

    switch (key) {
        case LetterKey('A'):
            if (visible(F::QFrame)) run(C::lblAnswer_Click);
            if (visible(F::unequipframe)) run(C::cmdunequip_Click, 1);
            if (visible(F::opframe) && host.BarterEnabled()) run(C::lblshop_Click, 7);
            return false;
        case LetterKey('B'):
            if (visible(F::unequipframe)) run(C::cmdunequip_Click, 4);
            if (visible(F::introframe) && !f.GameRunning) run(C::mnuMainBattle_Click);
            if (visible(F::opframe)) run(C::lblshop_Click, 1);
            return false;
        case LetterKey('C'):
            if ((f.GameRunning && !f.unloaded() && !m.msging && !m.eventinuse) ||
                (visible(F::introframe) && !f.GameRunning))
                run(C::mnuMainCreateCustom_Click);
            if (visible(F::PlayerInfoFrame)) run(C::cmdpstatsclose_Click);
            if (visible(F::inventoryframe) && !visible(F::unequipframe)) run(C::CloseInventory);
            if (visible(F::GIFrame)) run(C::lblGI_Click, 1);
            if (visible(F::unequipframe)) run(C::cmdcloseunequip_Click);
            if (visible(F::ShopFrame)) run(C::lblshop_Click, 3);
            if (visible(F::opframe)) run(C::lblshop_Click, 6);
            if (visible(F::NewGameFrame)) run(C::lblNG_Click, 1);
            if (visible(F::journalframe)) run(C::lblj_Click, 0);
            return false;
        case LetterKey('D'):
            if (visible(F::inventoryframe)) run(C::lbluseitem_Click, 1);
            if (visible(F::ShopFrame)) run(C::lblshop_Click, 0);
            if (!visible(F::inventoryframe) && !visible(F::ShopFrame) && f.ListFocus) run(C::lblItems_Click, 1);
            return false;
        case LetterKey('E'):
            if (visible(F::inventoryframe)) run(C::lbluseitem_Click, 2);
            if (visible(F::opframe)) run(C::lblshop_Click, 7);
            return false;
        case LetterKey('F'):
            if (f.GameRunning && !f.ControlsDisabled && !f.ListFocus) {
                run(C::FocusItemList);
                g.Flags.ListFocus = true;
            }
            return false;
        case LetterKey('G'):
            if (visible(F::unequipframe)) run(C::cmdunequip_Click, 5);
            // Looking at the ground opens a frame of the map, so it needs the
            // map free like the other frame keys (I, J, P); it marks nothing.
            if (f.GameRunning && !f.unloaded() && !visible(F::GIFrame) && !f.ControlsDisabled)
                run(C::LookAtGround);
            return false;
        case LetterKey('H'):
            if (visible(F::unequipframe)) run(C::cmdunequip_Click, 3);
            return false;
        case LetterKey('I'):
            if (f.GameRunning && !f.unloaded()) {
                if (!visible(F::inventoryframe) && !f.ControlsDisabled) run(C::OpenInventory);
                return true;
            }
            return false;
        case LetterKey('J'):
            if (f.GameRunning && !f.unloaded() && !visible(F::journalframe) && !f.ControlsDisabled) {
                run(C::ShowJournal);
                return true;
            }
            return false;
        case LetterKey('L'):
            run(C::mnuMainLoad_Click);
            return false;
        case LetterKey('N'):
            run(C::mnuMainNew_Click);
            return false;
        case LetterKey('O'):
            run(C::mnuMainOptions_Click);
            return false;
        case LetterKey('P'):
            if (f.GameRunning && !f.unloaded()) {
                if (!visible(F::PlayerInfoFrame) && !f.ControlsDisabled) run(C::OpenStatsPanel);
                return true;
            }
            // Over the intro, the New Game frame's "(P)lay Game" is the P meant.
            if (visible(F::NewGameFrame)) {
                run(C::lblNG_Click, 0);
                return false;
            }
            if (visible(F::introframe) && !f.GameRunning) run(C::mnuMainPlayCustom_Click);
            if (visible(F::GIFrame)) run(C::lblGI_Click, 0);
            return false;
        case LetterKey('R'):
            if (visible(F::opframe)) run(C::lblshop_Click, 5);
            return false;
        case LetterKey('S'):
            if (f.GameRunning && !f.unloaded() && host.SaveEnabled()) run(C::mnuMainSave_Click);
            if (visible(F::unequipframe)) run(C::cmdunequip_Click, 2);
            if (visible(F::opframe)) run(C::lblshop_Click, 2);
            return false;
        case LetterKey('U'):
            if (visible(F::inventoryframe)) run(C::lbluseitem_Click, 3);
            if (!visible(F::inventoryframe) && f.ListFocus) run(C::lblItems_Click, 0);
            return false;
        case LetterKey('W'):
            if (visible(F::unequipframe)) run(C::cmdunequip_Click, 0);
            return false;
        case LetterKey('X'):
            run(C::mnuMainExit_Click);
            return false;
        case kKeyReturn:
            // Return presses the main button of the open frame.
            if (visible(F::NewGameFrame)) run(C::lblNG_Click, 0);
            if (visible(F::ShopFrame)) run(C::lblshop_Click, 0);
            if (visible(F::optionsframe)) run(C::cmdDone_Click);
            return false;
        case kKeyEscape:
            run(C::ToggleMenus);
            return false;
        default:
            return false;
    }
}

}  // namespace

MessageKeyAction DecideMessageKey(const MessageState& m, int keyCode, MessageMode mode) {
    if (!m.msging || (keyCode != kKeySpace && keyCode != kKeyM)) return MessageKeyAction::None;
    if (keyCode == kKeyM) return MessageKeyAction::Close;
    if (!m.moremsg && (mode == MessageMode::Paste || m.MessageWaiting)) return MessageKeyAction::Close;
    if (m.moremsg) return mode == MessageMode::Paste ? MessageKeyAction::NextPastedPage : MessageKeyAction::NextTypedPage;
    if (mode == MessageMode::Both) return MessageKeyAction::CompletePage;
    return MessageKeyAction::None;
}

int DirectionOfArrowKey(int keyCode) {
    switch (keyCode) {
        case kKeyUp: return 1;
        case kKeyDown: return 0;
        case kKeyLeft: return 2;
        case kKeyRight: return 3;
        default: return -1;
    }
}

namespace {

void RunGameKey(GameState& g, GameKeyboardHost& host, int keyCode) {
    // A dialog, or the game window's own work that lets the window handle
    // its events (the vantor list read), holds the game: no key steps, runs
    // a command or turns a message meanwhile.
    if (g.InPlay.Held()) return;
    // 1. The message on screen.
    const MessageKeyAction messageKey = DecideMessageKey(g.Message, keyCode, host.MessageOption());
    if (messageKey != MessageKeyAction::None) {
        host.ApplyMessageKey(messageKey);
        if (messageKey == MessageKeyAction::Close) return;
    }

    // 2. While the item list has the keys, any key but its own gives them back.
    if (g.Flags.ListFocus && keyCode != kKeyUp && keyCode != kKeyDown && keyCode != kKeyU && keyCode != kKeyD) {
        g.Flags.ListFocus = false;
        host.Run(KeyCommand::FocusMapView, 0);
        return;
    }

    // 3. The letter table, unless the letter is being typed into an answer
    // (an answer may hold any letter; Enter takes it).
    if (host.TypingAnswer() && keyCode >= LetterKey('A') && keyCode <= LetterKey('Z')) return;
    if (RunLetterKey(g, host, keyCode)) return;

    // 4. The arrows. A key that arrives while a step is still under way (the
    // step let the window handle its messages) takes no step of its own.
    const int direction = DirectionOfArrowKey(keyCode);
    if (direction < 0) return;
    const GameFlags& f = g.Flags;
    // A game that has ended (the player died on the map) takes no steps; a
    // running game has a character, also one a vantor leaves unnamed.
    if (!f.GameRunning || !host.IsVisible(KeyFrame::background) || f.unloaded() || f.ListFocus ||
        f.ControlsDisabled || f.InCombat || host.StepInProgress())
        return;
    host.CheckFight();
    if (g.Flags.InCombat) return;
    g.Player.PlayerFacing = direction;
    g.Player.PlayerSprite = GameValue::Number(direction);
    host.MoveChar(keyCode);
}

}  // namespace

bool HandleGameKey(GameState& g, GameKeyboardHost& host, int keyCode) {
    NotingHost noting(host);
    RunGameKey(g, noting, keyCode);
    return noting.acted;
}

}  // namespace mv
