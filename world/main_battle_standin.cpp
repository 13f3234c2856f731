// Stand-in for the battle window until it exists: the battle starts as the
// encounter roll and the Combat action start it, and ends by itself as soon
// as the window handles its messages again, as a battle the player survived
// ends: InCombat cleared, the day clock and the NPC tick running again, the
// map's tune going on. No enemy is met. A battle that a Combat action
// started gives its waiting event run back, which goes on with the events
// held back by its last scan.
#include "platform/system/clock.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "world/battle_start.h"

namespace mv {

void ShowBattleScreen() {
    platform::PostToMainThread([] {
        GameState& g = Game();
        if (!g.Flags.InCombat) return;
        g.Flags.InCombat = false;
        Main* main = Main::Existing();
        if (main == nullptr) return;
        main->daynight.SetEnabled(true);
        main->NPCWander.SetEnabled(true);
        if (!g.Level.PlayingTune.empty() && g.Flags.PlayMusic) main->mvmid.Command("Play");
        if (g.Battle.EventBattle) {
            g.Battle.EventBattle = false;
            g.Message.eventinuse = false;
            g.Message.finact = true;
            g.Message.leftoveractions.clear();  // the end of a battle never runs them
            main->EventActions("");
        }
    });
}

}  // namespace mv
