#pragma once
// A game window on the virtual clock with a vantor enemy list on disk, from
// which a battle window is loaded the way a battle starts.
#include <string>

#include "combat/battle_screen.h"
#include "tests/state/game_fixture.h"

namespace mv::test {

class BattleWindowFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // An enemy record: stats with the given name, class, HP, weapon class,
    // stored picture and flee field, the other numbers small and distinct.
    static std::string Enemy(const std::string& name, const std::string& cls, const std::string& hp = "30",
                             const std::string& weapon = "2", const std::string& picture = "",
                             const std::string& flee = "1", const std::string& skills = "",
                             const std::string& rewards = "");
    // Writes the enemy list file named by ListFiles entry 3.
    void WriteEnemies(const std::string& records);
    // Starts a battle as the starters do and returns its window.
    BattleScreen& Start();
    // The ending key.
    void PressSpace() { BattleScreen::Get().Form_KeyDown(32, 0); }
};

}  // namespace mv::test
