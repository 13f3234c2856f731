#pragma once
// The enemy's turn of a battle as a plain rule: one action chosen by a fixed
// order (a reaction to low health, one to low skill points, else the attack
// of its mode), reported in the battle log and applied to the player. The
// battle window copies its enemy fields in and out and supplies the log,
// the sounds and the armour wear.
#include <functional>
#include <string>

#include "state/game_state.h"

namespace mv {

struct Foe {
    std::string name;
    double hp = 0, maxHp = 0, sp = 0, maxSp = 0;
    double attack = 0, weapon = 0, speed = 0, agility = 0, skillLevel = 0, gold = 0;
    bool healer = false;
    std::string healName;
    double healPower = 0, healCost = 0;
    bool restorer = false;
    std::string restoreName;
    double restorePower = 0, restoreCost = 0;
    std::string skills;  // "/"-prefixed damage skill records
    double hpPotions = 0, hpPotionPower = 0, spPotions = 0, spPotionPower = 0;
    bool sword = false, bow = false, fists = false;
};

// What the window lends the rule.
struct EnemyTurnHooks {
    std::function<void(const std::string&)> print;  // appends a log line
    std::function<void()> clearLog;
    std::function<void()> hurtArmour;                // wears the player's armour
};

enum class EnemyTurnOutcome {
    Reacted,          // a reaction; the turn passed, the commands come back
    Surrendered,      // the surrender was accepted: the battle is over; the turn passed
    Fled,             // the enemy got away: the battle is over; the turn passed
    Attacked,         // an attack; the turn passed (the player may have fallen)
    RunAsPhysical,    // a skill user without damage skills: run the turn in mode 1
};

struct EnemyTurnResult {
    EnemyTurnOutcome outcome = EnemyTurnOutcome::Reacted;
    bool playerFell = false;
};

// The enemy acts once (mode 1 physical, 2 skills); the caller has paused
// before and does the window's part after (buttons, panel, endfight).
// The surrender offer is a modal Yes/No box titled "Morvane".
EnemyTurnResult TakeEnemyTurn(Foe& foe, GameState& g, int mode, const EnemyTurnHooks& hooks);

// The odds of catching a fleeing enemy: a draw at most this is caught.
inline constexpr double kFleeingEnemyCatchChance = 0.1;

}  // namespace mv
