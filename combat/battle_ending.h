#pragma once
// Which ending Space gives a finished battle.
#include <string>

namespace mv {

enum class BattleEnding {
    Survival,        // the player lives: back to the map, victory events or the held-back scan
    SurvivedDefeat,  // an event battle with defeat events: 1 HP, then those events
    GameOver,        // back to the intro
};

// A player with any HP above 0 survives (also below 1, where only whole
// hit points would say so); at 0 or below an event battle with defeat events
// is survived and everything else ends the game.
BattleEnding BattleEndingFor(double playerHP, bool eventBattle, const std::string& defeatEvents);

}  // namespace mv
