#pragma once
// A game window shown on the X desktop and active, with the battle window's
// enemy list on disk; a battle against a 1 HP Orc that one blow wins.
#include "tests/combat/battle_window_fixture.h"
#include "tests/desktop/x_desktop.h"

namespace mv::test {

class DesktopFixture : public BattleWindowFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a battle whose first blow, on the player's turn, wins it and
    // brings a level-up when `levelUp`.
    BattleScreen& StartBattle(bool levelUp);
    // Clicks the middle of a control through the X server.
    static bool Click(QWidget* control);
};

}  // namespace mv::test
