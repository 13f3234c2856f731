#pragma once
// The rules of a battle's set-up: which enemy key is tried first, reading the
// vantor's enemy list, finding the enemy's record and filling the enemy's
// fields from it, and who moves first.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/enemy_state.h"
#include "state/game_state.h"

namespace mv {

// The position (1 to n) a draw r in [0, 1) picks among n candidates: the
// smallest i with i / n at least r, so r = 0 picks the first.
int ChosenPosition(double r, int n);

// The whole text of the first record of the "\"-separated enemy list whose
// key (stats fields 0 "-" 1) equals one of `keys`, visited in order from the
// 1-based position `from` on (empty keys skipped, not counted).
std::optional<std::string> FindEnemyRecord(std::string_view enemyList, const std::vector<std::string>& keys,
                                           int from = 1);

// The enemy's name: stats field 0 up to its first "&", without the blanks
// around it.
std::string EnemyDisplayName(std::string_view field0);

// The enemy's fields as the battle keeps them, from its record: the numbers
// as the record writes them, its heal and restore skills taken out of its
// skills (a later one of a kind wins), the other skills kept in `espells`.
EnemyState EnemyFromRecord(std::string_view record);

// The vantor's enemy list (the stored path of ListFiles entry 3), read with
// the list file reader. A missing, unreadable or empty file, a folder, or a
// list without a record gives no text and a notice naming the file and why.
struct EnemyListRead {
    std::optional<std::string> text;
    std::string notice;
};
EnemyListRead ReadEnemyList(std::string_view storedPath);
inline constexpr const char* kEnemyListNoticeCaption = "Battle Error";

struct BattleSetupResult {
    enum class Outcome {
        NoEncounters,  // a random battle on a map without encounters: nothing at all
        NoEnemy,       // no enemy to fight: "The enemy fled at the sight of you!"
        Enemy,         // an enemy to fight (the battle is over at once when its name is blank)
    };
    Outcome outcome = Outcome::NoEncounters;
    std::string notice;   // NoEnemy because the list could not be read
    EnemyState enemy;     // Enemy
    std::string picture;  // the enemy's picture path under the program folder, "" for none
    bool noFlee = false;  // only the flee field "1" lets the player flee
};

// Chooses the enemy: a random battle draws among the map's entries that fit
// the player's level (`draw` is called once, then), an event battle takes
// the first of the Combat action's keys the list holds. The list is read
// (`readList`) only when a record is to be looked up and becomes the battle's
// EnemyList; a list that cannot be read leaves EnemyList empty and is no
// enemy, never the list of an earlier battle.
BattleSetupResult ChooseEnemy(GameState& g, const std::function<double()>& draw,
                              const std::function<EnemyListRead()>& readList);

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
