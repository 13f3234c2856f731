// The battle window's player panel, its skill and item lists, and the weapon
// list of the "Equip Weapon" frame.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>

#include "combat/battle_panel.h"
#include "combat/battle_screen.h"
#include "platform/system/text_encoding.h"
#include "state/game_state.h"
#include "state/main_window.h"

namespace mv {

void BattleScreen::UpdatePlayerStats() {
    const PlayerState& p = Game().Player;
    QString drawn;  // the entry whose figures the frame shows
    if (cbospell->count() > 0) {
        cbospell->setCurrentIndex(0);
        cbospell_Click();
        drawn = cbospell->currentText();
    }
    cbospell->clear();
    for (const std::string& line : BattleSkillLines(p.PlayerSkills, p.PlayerSpellpower.asNumber()))
        cbospell->addItem(platform::FromWin1252(line));
    // A box filled anew shows its first entry by itself; it shows the entry
    // whose figures were drawn instead, or none while none were (the first
    // opening in a battle).
    cbospell->setCurrentIndex(drawn.isEmpty() ? -1 : cbospell->findText(drawn, Qt::MatchExactly));
    const std::array<std::string, 10> texts = BattlePanelTexts(p);
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (elements[i] != nullptr) elements[i]->setText(platform::FromWin1252(texts[i]));
    lstPItems->clear();
    for (const std::string& line : BattleItemLines(p.PlayerItems)) lstPItems->addItem(platform::FromWin1252(line));
    if (Main* main = Main::Existing()) {
        main->UpdateStats();
        main->update();
    }
}

void BattleScreen::DrawEquips() {
    lstequipweap->clear();
    for (const std::string& line : BattleWeaponLines(Game().Player.PlayerEquipment))
        lstequipweap->addItem(platform::FromWin1252(line));
}

}  // namespace mv
