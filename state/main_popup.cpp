#include <QFrame>

#include "state/game_state.h"
#include "state/main_window.h"

namespace mv {

void Main::ShowPopup(const std::string& text, const std::string& caption) {
    Game().Flags.Block.Open(Blocker::Notice);
    PopupBox::Get().ShowNotice(text, caption);
    popupdisplay.Start();
}

void Main::popupdisplay_Timer() { popupdisplay.Tick(); }

void Main::PopupClosed() {
    // Closing the notice lifts only its own block: whatever else is open
    // (a message, prompt, shop or frame) keeps the game window blocked.
    Game().Flags.Block.Close(Blocker::Notice);
}

}  // namespace mv
