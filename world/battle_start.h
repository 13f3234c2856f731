#pragma once
// Starting a battle: after the encounter roll or a Combat action has set
// InCombat, paused the map's tune and stopped the day clock and the NPC tick,
// the battle window is shown, modeless; it chooses its enemy itself.
namespace mv {

void ShowBattleScreen();

}  // namespace mv
