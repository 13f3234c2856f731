#pragma once
// The player's own moves in a battle as plain rules over the game state: the
// weapon blow, the skills, flight and the weapon change. The battle window
// calls these and shows what they report (log lines, sounds, pop-ups).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/hit_rolls.h"
#include "state/game_state.h"

namespace mv {

// The enemy's numbers a player's blow is measured against.
struct EnemyGuard {
    std::string name;
    double agility = 0;
    double defence = 0;
    double armour = 0;
    double spellpower = 0;
};

// What a move leaves for the window to show: the log is cleared and `line`
// printed when `printLine` is set; `sound` is played when not empty; a
// refusal is shown as a pop-up.
struct MoveReport {
    std::string sound;
    bool printLine = false;
    std::string line;
    double enemyDamage = 0;      // taken off the enemy's HP
    std::optional<std::string> refusal;
    bool checkStats = false;     // the move ends through CheckStats
};

// Bare hands: what a broken weapon leaves. The broken weapon's bonuses are
// taken off the stats (the battle put them on at its start and takes back the
// slot's list at its end, which is then empty).
void BreakWeapon(PlayerState& p);

// The weapon attack: rolls the blow and wears a Sword or Bow that lands (it
// breaks on the blow after its durability ran out, which still counts).
// `appendLog` takes the roll's "Critical Hit!" line.
MoveReport WeaponAttack(GameState& g, const EnemyGuard& enemy, const std::function<void(const std::string&)>& appendLog);

// The skill whose Name "-" Kind is `chosen`. No match reports nothing and
// ends nothing. Refusals: "You need more MP!", "You are already in perfect
// health!", "Your magic is already fully charged!".
MoveReport CastSkill(GameState& g, std::string_view chosen, const EnemyGuard& enemy,
                     const std::function<void(const std::string&)>& appendLog);

// One draw: true when the player gets away (a draw above 0.5).
bool FlightSucceeds();

// The weapon change of the Equip Weapon frame. Pop-ups come in order; a
// refusal ("You have a shield equiped ...") ends it with nothing changed.
struct WeaponChange {
    std::vector<std::string> notices;  // "You cannot equip that!", one per entry of another kind
    std::optional<std::string> refusal;
    std::string line;                  // " equips ..." line; empty after a refusal
};
WeaponChange ChangeWeapon(PlayerState& p, std::string_view chosen);

}  // namespace mv
