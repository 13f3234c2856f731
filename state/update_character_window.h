#pragma once
// The stat-upgrade window UpdateCharacter ("Upgrade Your Stats"): after a
// level-up the player spreads the vantor's points per level over seven
// stats. "Upgrade!" applies them, refills hit and skill points and runs the
// level-up check again, so experience enough for several levels grants them
// one after another. Unloaded after each upgrade; each showing loads it
// afresh with empty entries and the current values.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <QWidget>

#include "state/popup_box.h"
#include "state/stat_upgrade.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mv {

class UpdateCharacter : public QWidget {
public:
    explicit UpdateCharacter(QWidget* parent = nullptr);
    ~UpdateCharacter() override;
    // Loads the window (running Form_Load) when it is not loaded; the
    // level-up checks show it through this.
    static UpdateCharacter& Get();
    static UpdateCharacter* Existing();
    static void Unload();

    // What the battle window offers this window while a battle runs: its
    // level-up check (grants the next level when the experience suffices,
    // else marks the battle as over) and taking the focus. Until a battle
    // window registers them, an upgrade during a battle runs no check and the
    // focus stays here.
    struct BattleHooks {
        std::function<void()> CheckForLevelUp;
        std::function<void()> TakeFocus;
    };
    static void SetBattleHooks(BattleHooks hooks);

    void ShowPopup(const std::string& text, const std::string& caption);

    void Form_Load();
    void elements_Change(int index);
    void cmdcreate_Click();
    // The window itself (not one of its controls) taking or losing the focus.
    void Form_GotFocus();
    void Form_LostFocus();
    void popupdisplay_Timer();

    UpgradeEntries EntryTexts() const;

    QGroupBox* Frame1 = nullptr;  // "Upgrade Character"
    QLabel* txtName = nullptr;
    QLabel* race = nullptr;
    // Indexed as the entries: 0 Strength, 1 Defence, 2 Hit points,
    // 3 Skill Points, 4 Speed, 5 Agility, 6 Skill Power.
    std::array<QLabel*, kUpgradeStatCount> prevelements{};
    std::array<QLineEdit*, kUpgradeStatCount> elements{};
    QLabel* Label7 = nullptr;  // "Points Remaining:"
    QLabel* lblpointsleft = nullptr;
    QPushButton* cmdcreate = nullptr;  // "Upgrade!"
    PopupWatch popupdisplay;

    int16_t PointsLeft = 0;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace mv
