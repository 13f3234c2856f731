// The game window's level-up and death checks on the map: a level gained
// opens the stat-upgrade window; death ends the game in play and sends the
// player back to the intro and the character window.
#include <QAction>
#include <QLabel>
#include <QListWidget>

#include "platform/graphics/picture.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/top_windows.h"
#include "player/level_checks.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/new_game.h"
#include "state/update_character_window.h"

namespace mv {

void Main::CheckForLevelUp() {
    const LevelCheckResult check = RaiseLevelWhenDue(Game());
    switch (check.outcome) {
        case LevelCheck::NotDue: UpdateStats(); return;
        case LevelCheck::Waiting: return;  // the waiting upgrade comes first
        case LevelCheck::Raised: break;
    }
    ShowPopup(check.notice, "Level Gained");
    UpdateCharacter& upgrade = UpdateCharacter::Get();
    platform::ShowOver(&upgrade, this);
    UpdateStats();
    platform::TakeFocus(&upgrade);
}

void Main::CheckForDeath() {
    GameState& g = Game();
    if (!PlayerHasDied(g.Player)) return;
    // In a battle the death is that battle's defeat, which the battle ends.
    if (GameInPlay::DeathIsBattleDefeat(g)) return;
    ShowDeathNotice();
    platform::Clear(background->picture(), platform::Rgb(0, 0, 0));
    background->refresh();
    mnuMainSave->setEnabled(false);
    g.Player.PlayerVisible = false;
    g.Flags.Block.Open(Blocker::DeadGame);
    // The dead game is over: at the intro nothing of it may act, not its
    // clocks, nor the rest of the event run that killed the player, nor a
    // level-up that waited.
    g.Flags.GameRunning = false;
    EndGameInPlay();
    StartIntro();
    ApplyDeath(g.Player);
    for (QLabel* label : lblPStats) label->hide();
    // The items stay carried; the emptied list is filled again by the first
    // refresh once a game is on screen, whatever the items are then.
    lstPItems->clear();
    ShownItems.reset();
    UpdateStats();
    // The next character plays the game that died, whichever vantor the New
    // Game list chose last: the loaded game's vantor, or the custom level
    // with the default lists. Its settings stay as the game left them.
    ShowCharacterWindow(VantorOfGameInPlay(g.Vantor));
}

void Main::ShowDeathNotice() { ShowPopup("You have died!", "Grim Reaper"); }

}  // namespace mv
