#pragma once
// How a battle was decided, and which ending Space then gives it.
#include <optional>
#include <string>
#include <string_view>

#include "state/game_state.h"

namespace mv {

// What decided the battle. Once it is decided nothing acts any more: neither
// the player's commands nor the enemy (a victory may wait for its level-ups
// before Space ends the battle).
enum class BattleResult {
    Undecided,
    Victory,      // the enemy's HP ran out
    PlayerFled,
    EnemyFled,
    Surrendered,  // the enemy bought its life
    NoEnemy,      // no enemy could be fought, or it had no name
    PlayerFell,
};

enum class BattleEnding {
    Survival,        // the player lives: back to the map, victory events or the held-back scan
    SurvivedDefeat,  // an event battle with defeat events: 1 HP, then those events
    GameOver,        // back to the intro
};

// The notice of a close refused while the battle goes on.
inline constexpr std::string_view kBattleGoesOnText = "The battle is not over yet. Fight on, or try to run.";

// The player's HP decide, by the game window's death rule: HP below 1 is a
// defeat; a defeated event battle with defeat events is survived and any
// other defeat ends the game.
BattleEnding BattleEndingFor(const PlayerState& player, bool eventBattle, const std::string& defeatEvents);

// The player falls in the battle, by the enemy's blow or by an item's events
// that took the last hit points: HP 0 and the enemy's low-health and
// low-skill reactions ready again. The battle log's line when it happened;
// nothing when the player still stands.
std::optional<std::string> PlayerFallsWhenDead(GameState& g);

// An event battle's victory events run only after a victory: flight, the
// enemy's flight, a surrender or no enemy end it with the held-back scan.
bool RunsVictoryEvents(BattleResult result);

}  // namespace mv
