// Starting a battle shows a freshly loaded battle window.
#include "combat/battle_screen.h"
#include "platform/ui/top_windows.h"
#include "state/main_window.h"
#include "state/update_character_window.h"
#include "world/battle_start.h"

namespace mv {

void ShowBattleScreen() {
    // The stat-upgrade window confirms a level gained in battle through the
    // battle window that is loaded at the time.
    UpdateCharacter::SetBattleHooks({
        [] {
            if (BattleScreen* w = BattleScreen::Existing()) w->CheckForLevelUp();
        },
        [] {
            if (BattleScreen* w = BattleScreen::Existing()) platform::TakeFocus(w);
        },
    });
    // The game window hands the focus on to the battle window whenever it
    // is activated during a battle, and its tune loop brings it to the front.
    if (Main* main = Main::Existing()) {
        main->later.battleWindow = []() -> QWidget* { return BattleScreen::Existing(); };
        // A game that ends under its battle (a load, an exit) takes the
        // battle window and its tune with it.
        main->later.closeBattle = [] { BattleScreen::Unload(); };
    }
    // Victory events may start a new battle while the finished one's window
    // is still loaded: the new battle gets a window of its own.
    // Its tune is closed; the map tune stays paused for the new battle.
    if (BattleScreen* old = BattleScreen::Existing()) {
        old->mvmid1.Command("Close");
        BattleScreenWindow::Unload();
    }
    BattleScreen& window = BattleScreen::Get();
    platform::ShowOver(&window, Main::Existing());
    platform::TakeFocus(&window);
}

}  // namespace mv
