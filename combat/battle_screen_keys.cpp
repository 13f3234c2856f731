// The battle window's keyboard: hot keys while the battle runs, Space to end
// it once it is over.
#include <QGroupBox>
#include <QLabel>

#include "combat/battle_screen_end.h"
#include "combat/battle_screen.h"

namespace mv {

bool BattleScreen::Form_KeyDown(int16_t KeyCode, int /*Shift*/) {
    if (endfight) {
        if (KeyCode != 32) return false;
        EndBattle(*this);
        return true;
    }
    const bool noneOpen = !itemframe->isVisible() && !magicframe->isVisible() && !EquipFrame->isVisible();
    // Each row runs its command when its frame is open; a key that ran one
    // is the window's.
    switch (KeyCode) {
    case 'A':
        if (!noneOpen) return false;
        cmdattack_Click();
        return true;
    case 'C':
        if (itemframe->isVisible()) cmdcancelitem_Click();
        else if (magicframe->isVisible()) cmdcancelmagic_Click();
        else if (EquipFrame->isVisible()) cmdclose_Click();
        else return false;
        return true;
    case 'E':
        if (!cmdequipweap->isEnabled() || !EquipFrame->isVisible()) return false;
        cmdequip_Click();
        return true;
    case 'F':
        if (!noneOpen) return false;
        cmdflee_Click();
        return true;
    case 'H':
        if (!itemframe->isVisible()) return false;
        UseHPPotion();
        return true;
    case 'I':
        if (!noneOpen) return false;
        cmditem_Click();
        return true;
    case 'P':
        if (!itemframe->isVisible()) return false;
        UseMPPotion();
        return true;
    case 'S':
        if (!noneOpen) return false;
        cmdmagic_Click();
        return true;
    case 'U': {
        bool ran = false;
        if (magicframe->isVisible()) {
            cmdcastspell_Click();
            ran = true;
        }
        if (itemframe->isVisible()) {
            lbluseitem_Click();
            ran = true;
        }
        return ran;
    }
    case 'W':
        if (!cmdequipweap->isEnabled() || EquipFrame->isVisible()) return false;
        cmdequipweap_Click();
        return true;
    default:
        return false;
    }
}

void BattleScreen::cmdclose_Click() { EquipFrame->hide(); }

}  // namespace mv
