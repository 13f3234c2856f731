// Stand-ins for battle window handlers that are not written yet; each is
// removed from here when its real definition lands.
#include "combat/battle_screen.h"

namespace mv {

void BattleScreen::cmdattack_Click() {}
void BattleScreen::cmdmagic_Click() {}
void BattleScreen::cbospell_Click() {}
void BattleScreen::cmdcastspell_Click() {}
void BattleScreen::cmdcancelmagic_Click() {}
void BattleScreen::cmdflee_Click() {}
void BattleScreen::cmditem_Click() {}
void BattleScreen::cmdcancelitem_Click() {}
void BattleScreen::lbluseitem_Click() {}
void BattleScreen::cmdequipweap_Click() {}
void BattleScreen::cmdequip_Click() {}
void BattleScreen::UseHPPotion() {}
void BattleScreen::UseMPPotion() {}
void BattleScreen::EquipBonus(const std::string&) {}
void BattleScreen::HurtArmour() {}

}  // namespace mv
