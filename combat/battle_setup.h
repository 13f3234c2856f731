#pragma once
// The rules of a battle's set-up: which enemy key is tried first, finding the
// enemy's record in the enemy list, and who moves first.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

// The position (1 to n) a draw r in [0, 1) picks among n candidates: the
// smallest i with i / n at least r, so r = 0 picks the first.
int ChosenPosition(double r, int n);

// The whole text of the first record of the "\"-separated enemy list whose
// key (stats fields 0 "-" 1) equals one of `keys`, visited in order from the
// 1-based position `from` on (empty keys skipped, not counted).
std::optional<std::string> FindEnemyRecord(std::string_view enemyList, const std::vector<std::string>& keys,
                                           int from = 1);

// The record's three "," segments (missing ones empty).
struct EnemyRecordParts {
    std::vector<std::string> stats;  // always 20 fields
    std::string skills;
    std::string rewards;
};
EnemyRecordParts SplitEnemyRecord(std::string_view record);

// The enemy's name: stats field 0 up to its first "&", without the blanks
// around it.
std::string EnemyDisplayName(std::string_view field0);

struct WeaponClasses {
    bool fists = false, sword = false, bow = false;
};
// Who moves first: the longer weapon (Bow over Sword over Fists). Equal
// classes decide by the draw (player first when it is at most 0.5);
// std::nullopt when the enemy has no weapon class (the turn stays as it was).
// `draw` is only called for equal classes.
template <class Draw>
std::optional<bool> FirstTurnIsPlayer(WeaponClasses player, WeaponClasses enemy, Draw draw) {
    if (player.sword && enemy.bow) return false;
    if ((player.fists && enemy.fists) || (player.sword && enemy.sword) || (player.bow && enemy.bow))
        return draw() <= 0.5;
    if (player.bow && enemy.sword) return true;
    if (player.fists && enemy.sword) return false;
    if (player.sword && enemy.fists) return true;
    if (player.bow && enemy.fists) return true;
    if (player.fists && enemy.bow) return false;
    return std::nullopt;
}

// The battle tune a draw chooses: "\sfx\battle1.mid" up to 0.4,
// "\sfx\battle2.mid" up to 0.7, else "\sfx\battle3.mid".
std::string_view BattleTuneFor(double r);

}  // namespace mv
