#include <QFrame>

#include "state/game_state.h"
#include "state/main_window.h"

namespace mv {

void Main::ShowPopup(const std::string& text, const std::string& caption) {
    GameFlags& flags = Game().Flags;
    // A second notice while one is open keeps the block found by the first.
    if (!popupdisplay.Running()) {
        unloadedBeforePopup_ = flags.unloaded;
        mainbusyBeforePopup_ = flags.mainbusy;
    }
    flags.unloaded = true;
    flags.mainbusy = true;
    PopupBox::Get().ShowNotice(text, caption);
    popupdisplay.Start();
}

void Main::popupdisplay_Timer() { popupdisplay.Tick(); }

void Main::PopupClosed() {
    // Closing the notice lifts only its own block: a message, prompt, shop or
    // frame that was open before it keeps the game window blocked, and the
    // inventory and the player information frame always do.
    GameFlags& flags = Game().Flags;
    flags.unloaded = unloadedBeforePopup_ || !inventoryframe->isHidden() || !PlayerInfoFrame->isHidden();
    flags.mainbusy = mainbusyBeforePopup_;
}

void Main::LiftBlock(bool unloaded, bool mainbusy) {
    GameFlags& flags = Game().Flags;
    if (unloaded) flags.unloaded = unloadedBeforePopup_ = false;
    if (mainbusy) flags.mainbusy = mainbusyBeforePopup_ = false;
}

}  // namespace mv
