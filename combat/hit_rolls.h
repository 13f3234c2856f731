#pragma once
// The two procedures that settle every blow of a battle, the player's and the
// enemy's alike: AttackRoll decides whether it lands, DamageRoll how hard.
// They know nothing of weapons or skills; the caller picks the numbers.
#include <functional>
#include <string>

#include "formats/game_value.h"

namespace mv {

// The numbers of one blow. Callers convert their fields leniently (text that
// is not a number counts as 0) before filling these in.
struct BlowNumbers {
    double attackerSpeed = 0;
    double defenderAgility = 0;
    double defence = 0;
    double armour = 0;
    double strength = 0;   // S: the striker's strength, or the skill level
    double power = 0;      // W: the weapon's power, or the skill's amount
    double shield = 0;
    double helmet = 0;
    double boots = 0;
    double gloves = 0;
};

// Who strikes and where the "Critical Hit!" line goes.
struct RollSetting {
    bool playerTurn = false;
    double playerLevel = 0;  // the level bonus applies on the player's turn only
    std::function<void(const std::string&)> appendLog;
};

// Draws whether the blow lands; when it does, returns DamageRoll's damage
// (at least 1), otherwise 0 and leaves both variables as they were.
// `tempDefence` and `attackBonus` are the caller's own variables.
double AttackRoll(const BlowNumbers& blow, GameValue& tempDefence, GameValue& attackBonus, const RollSetting& setting);

// The damage of a landed blow with hit ratio `hitRatio`. Afterwards the
// attack bonus and the temporary defence hold 0.
double DamageRoll(double hitRatio, const BlowNumbers& blow, GameValue& tempDefence, GameValue& attackBonus,
                  const RollSetting& setting);

}  // namespace mv
