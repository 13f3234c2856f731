// The battle window's clockwork: the enemy's tick, the command labels, the
// battle tune and its loop, the pop-up notice and the focus.
#include <vector>

#include <QLabel>
#include <QPushButton>

#include "combat/battle_screen.h"
#include "combat/battle_setup.h"
#include "platform/system/random.h"
#include "platform/system/stored_path.h"
#include "platform/ui/top_windows.h"
#include "player/level_checks.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/update_character_window.h"

namespace mv {

void BattleScreen::Timer1_Timer() {
    // The enemy waits while a dialog is open (the exit question, a tool's
    // file dialog, the surrender offer of its own turn).
    if (Game().InPlay.Held()) return;
    const std::string type = etype.asText();
    if (type == "Mage") {
        EnemyEngine(2);
    } else if (type == "Warrior") {
        EnemyEngine(1);
    } else if (type == "Both") {
        platform::Randomize();
        EnemyEngine(platform::Rnd() <= 0.5 ? 1 : 2);
    } else {
        // A class the game does not know fights as a Warrior, so its battle
        // can always end.
        EnemyEngine(1);
    }
}

void BattleScreen::DisableButtons() {
    for (QLabel* c : {cmdattack, cmditem, cmdmagic, cmdflee, cmdequipweap}) c->setEnabled(false);
}

void BattleScreen::EnableButtons() {
    for (QLabel* c : {cmdattack, cmditem, cmdmagic, cmdflee, cmdequipweap}) c->setEnabled(true);
}

void BattleScreen::PlayMusic() {
    if (isVisible()) activateWindow();
    platform::Randomize();
    const std::string_view tune = BattleTuneFor(platform::Rnd());
    mvmid1.Command("Close");
    mvmid1.SetFileName(platform::ProgramFolderText() + std::string(tune));
    if (Game().Flags.PlayMusic && mvmid1.Command("Open")) mvmid1.Command("Play");
}

void BattleScreen::mvmid1_Done(int notifyCode) {
    if (isVisible()) activateWindow();
    if (notifyCode == 1) PlayMusic();
}

void BattleScreen::ShowPopup(const std::string& text, const std::string& caption) {
    batbusy = true;
    displaypopup.Start();
    PopupBox::Get().ShowNotice(text, caption);
}

void BattleScreen::displaypopup_Timer() { displaypopup.Tick(); }

void BattleScreen::Form_Activate() {
    const GameState& g = Game();
    if (g.Flags.InCombat) setFocus();
    // The waiting upgrade and the notice in front of it, whichever are shown.
    std::vector<QWidget*> chain;
    if (g.Flags.LevelUpPending)
        if (UpdateCharacter& upgrade = UpdateCharacter::Get(); upgrade.isVisible()) chain.push_back(&upgrade);
    if (PopupBox::IsOpen()) chain.push_back(&PopupBox::Get());
    platform::TakeFocusAlong(chain);
}

void BattleScreen::Form_Unload() {
    mvmid1.Command("Close");
    const GameState& g = Game();
    Main* main = Main::Existing();
    if (main != nullptr && !g.Level.musicpath.empty() && !PlayerHasDied(g.Player))
        main->mvmid.Command("Play");
}

}  // namespace mv
