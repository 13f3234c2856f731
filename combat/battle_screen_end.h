#pragma once
// The end of a finished battle (Space): equipment bonuses taken back, the
// Combat action's hand-over consumed, then survival, a survived defeat or
// the end of the game, and the battle window unloaded.
namespace mv {

class BattleScreen;
void EndBattle(BattleScreen& window);

}  // namespace mv
