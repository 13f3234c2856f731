#pragma once
// The battle window BattleScreen: loaded afresh for every battle (its load
// handler chooses the enemy and sets the battle up) and unloaded when Space
// ends the battle. Its handlers are spread over combat/battle_screen_*.cpp;
// the rules they use live in plain classes of combat/.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <QWidget>

#include "combat/battle_ending.h"
#include "combat/enemy_state.h"
#include "formats/game_value.h"
#include "platform/media/sequencer_device.h"
#include "platform/system/timer.h"
#include "state/popup_box.h"
#include "state/unloadable_window.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace mv {
namespace platform {
class PictureBox;
}

class BattleScreen : public QWidget, public EnemyState {
public:
    explicit BattleScreen(QWidget* parent = nullptr);
    ~BattleScreen() override;

    // The one battle window: Get() loads it (running Form_Load) when it is
    // not loaded; Unload() hides and discards it (Form_Unload runs).
    static BattleScreen& Get();
    static BattleScreen* Existing();
    static void Unload();

    // --- The battle log `events`: one line per message ---
    void Print(const std::string& line);  // Windows-1252
    void ClearEvents();
    const std::vector<std::string>& EventLines() const { return eventLines_; }

    // ===== Set-up, turn flow, music, pop-up, focus, keyboard, the end of a
    // battle and the panel (battle_screen_setup.cpp, battle_screen_flow.cpp,
    // battle_screen_keys.cpp, battle_screen_end.cpp, battle_screen_panel.cpp)
    void Form_Load();
    void Timer1_Timer();
    void DisableButtons();
    void EnableButtons();
    void PlayMusic();
    void ShowPopup(const std::string& text, const std::string& caption);
    void displaypopup_Timer();
    void Form_Activate();
    void Form_Unload();
    void mvmid1_Done(int notifyCode);
    // The window's keys, read before any control's; true when the key ran a
    // command (it then reaches no control).
    bool Form_KeyDown(int16_t KeyCode, int Shift);
    void cmdclose_Click();
    void UpdatePlayerStats();
    void DrawEquips();

    // ===== Attack, skills, flight, items, potions, weapons, armour wear
    // (helper "brolls") =====
    void cmdattack_Click();
    void cmdmagic_Click();
    void cbospell_Click();
    void cmdcastspell_Click();
    void cmdcancelmagic_Click();
    void cmdflee_Click();
    void cmditem_Click();
    void cmdcancelitem_Click();
    void lbluseitem_Click();
    void cmdequipweap_Click();
    void cmdequip_Click();
    void UseHPPotion();
    void UseMPPotion();
    // Applies one bonus list, or takes it back once endfight is set.
    void EquipBonus(const std::string& equipbon);
    void HurtArmour();
    // ----- brolls: further declarations below this line -----

    // ===== Victory, rewards, level-up and the enemy's turn (helper
    // "bturn") =====
    void CheckStats();
    void CheckForLevelUp();
    void EnemyEngine(int op);  // 1 weapon, 2 skills
    // ----- bturn: further declarations below this line -----
    // Set while the enemy acts: a tick that arrives meanwhile (the surrender
    // question is modal) does nothing.
    bool enemyActing = false;

    // ===== Controls =====
    QPlainTextEdit* events = nullptr;            // the battle log
    platform::PictureBox* badguypic = nullptr;   // the enemy's picture
    QLabel* lblmname = nullptr;                  // the enemy's name
    QLabel* Label3 = nullptr;                    // enemy HP "ehp/ethp"
    QLabel* Label4 = nullptr;                    // enemy SP "emp/etmp"
    // Labels used as buttons; a disabled one ignores the mouse.
    QLabel* cmdattack = nullptr;     // "(A)ttack"
    QLabel* cmdmagic = nullptr;      // "(S)kills"
    QLabel* cmditem = nullptr;       // "Use (I)tem"
    QLabel* cmdflee = nullptr;       // "(F)lee"
    QLabel* cmdequipweap = nullptr;  // "Equip (W)eapon"

    QGroupBox* itemframe = nullptr;  // "Items", hidden at load
    QListWidget* lstPItems = nullptr;
    QLabel* lbluseitem = nullptr;     // "(U)se Item"
    QLabel* cmdcancelitem = nullptr;  // "(C)ancel"

    QGroupBox* magicframe = nullptr;  // "Skills", hidden at load
    QComboBox* cbospell = nullptr;
    QLabel* cmdcastspell = nullptr;    // "(U)se Skill"
    QLabel* cmdcancelmagic = nullptr;  // "(C)ancel"
    QLabel* lblyourmp = nullptr;       // beside "Your SP:"
    QLabel* lblInfo = nullptr;         // beside "Damages:"
    QLabel* lblmpneeded = nullptr;     // beside "SP Needed:"

    QGroupBox* EquipFrame = nullptr;  // "Equip Weapon", hidden at load
    QListWidget* lstequipweap = nullptr;
    QLabel* cmdequip = nullptr;  // "(E)quip Selected"
    QLabel* cmdclose = nullptr;  // "(C)ancel"

    // The player's panel: indices 0 to 6, 8 and 9 (there is no 7).
    std::array<QLabel*, 10> elements{};
    QLineEdit* textfocus = nullptr;  // holds the keyboard focus

    platform::SequencerDevice mvmid1;  // the battle tune
    platform::Timer Timer1;            // 1 ms, the enemy's turn
    PopupWatch displaypopup;           // 1 ms, the pop-up watch

    // ===== EnemyState: the enemy's fields (combat/enemy_state.h) and the
    // battle's own flags =====
    bool endfight = false;  // the battle is over: only Space acts
    bool batbusy = false;   // a pop-up notice of this window is open
    // What decided the battle; once decided, neither side acts.
    BattleResult result = BattleResult::Undecided;
    // The player's command acts: the battle is undecided and it is the
    // player's turn.
    bool PlayerMayAct() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    void ChooseTheDroppedSkill(const QKeyEvent& key);
    void ResetEnemy();
    std::vector<std::string> eventLines_;
};

using BattleScreenWindow = UnloadableWindow<BattleScreen>;

}  // namespace mv
