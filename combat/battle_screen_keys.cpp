// The battle window's keyboard: hot keys while the battle runs, Space to end
// it once it is over.
#include <QGroupBox>
#include <QLabel>

#include "combat/battle_screen_end.h"
#include "combat/battle_screen.h"

namespace mv {

void BattleScreen::Form_KeyDown(int16_t KeyCode, int /*Shift*/) {
    if (endfight) {
        if (KeyCode == 32) EndBattle(*this);
        return;
    }
    const bool noneOpen = !itemframe->isVisible() && !magicframe->isVisible() && !EquipFrame->isVisible();
    switch (KeyCode) {
    case 'A':
        if (noneOpen) cmdattack_Click();
        break;
    case 'C':
        if (itemframe->isVisible()) cmdcancelitem_Click();
        else if (magicframe->isVisible()) cmdcancelmagic_Click();
        else if (EquipFrame->isVisible()) cmdclose_Click();
        break;
    case 'E':
        if (cmdequipweap->isEnabled() && EquipFrame->isVisible()) cmdequip_Click();
        break;
    case 'F':
        if (noneOpen) cmdflee_Click();
        break;
    case 'H':
        if (itemframe->isVisible()) UseHPPotion();
        break;
    case 'I':
        if (noneOpen) cmditem_Click();
        break;
    case 'P':
        if (itemframe->isVisible()) UseMPPotion();
        break;
    case 'S':
        if (noneOpen) cmdmagic_Click();
        break;
    case 'U':
        if (magicframe->isVisible()) cmdcastspell_Click();
        if (itemframe->isVisible()) lbluseitem_Click();
        break;
    case 'W':
        if (cmdequipweap->isEnabled() && !EquipFrame->isVisible()) cmdequipweap_Click();
        break;
    default:
        break;
    }
}

void BattleScreen::cmdclose_Click() { EquipFrame->hide(); }

}  // namespace mv
