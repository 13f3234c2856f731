// The battle window's victory: after each of the player's attacking actions
// the enemy's HP decide between passing the turn and the victory with its
// pay, rewards and level-up.
#include <QLabel>
#include <QPlainTextEdit>

#include "combat/battle_screen.h"
#include "combat/rewards.h"
#include "platform/ui/top_windows.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/update_character_window.h"

namespace mv {

void BattleScreen::CheckStats() {
    GameState& g = Game();
    if (ehp.asNumber() > 0) {
        g.Battle.PlayerTurn = !g.Battle.PlayerTurn;
        return;
    }
    ehp = GameValue::Number(0);
    result = BattleResult::Victory;
    for (const std::string& line : PayVictory(g, exppoints.asText(), egold.asText())) Print(line);
    for (const std::string& line : GrantRewards(g, earticles.asText(), ename.asText())) Print(line);
    ClearLowReactions(g);
    ehealer = esword = efists = earrow = false;
    CheckForLevelUp();
}

void BattleScreen::CheckForLevelUp() {
    const BattleLevelCheck check = CheckBattleLevel(Game());
    switch (check.outcome) {
        case LevelCheck::NotDue: endfight = true; return;
        case LevelCheck::Waiting: return;  // the upgrade on screen calls again when confirmed
        case LevelCheck::Raised: break;
    }
    Print(check.notice);
    UpdateCharacter& upgrade = UpdateCharacter::Get();
    // The log's last line, the level just gained, stays in sight.
    platform::ShowOver(&upgrade, Main::Existing(), events);
    for (QLabel* c : {cmdattack, cmdmagic, cmditem}) c->setEnabled(false);
    if (Main* main = Main::Existing()) main->UpdateStats();
    platform::TakeFocus(&upgrade);
}

}  // namespace mv
