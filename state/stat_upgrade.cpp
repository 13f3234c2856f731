/*
 * Implements the level-up rules. Entry texts are summed as numbers and compared with the vantor's
 * points per level to judge an upgrade, and an accepted upgrade raises the player's stats and
 * clears the battle and level-up state.
 */
#include "state/stat_upgrade.h"

#include <algorithm>

#include "formats/numbers.h"
#include "state/game_state.h"

namespace mv {

namespace {

// Each entry counts by NumberOf, the same value Raise adds, so the judged sum is exactly what
// ApplyUpgrade grants.
double EntrySum(const UpgradeEntries& entries) {
    double sum = 0;
    for (const std::string& entry : entries) sum += NumberOf(entry);
    return sum;
}

void Raise(GameValue& stat, const std::string& entry) {
    stat = GameValue::Number(stat.asNumber() + NumberOf(entry));
}

}  // namespace

int16_t UpgradePointsLeft(double expStats, const UpgradeEntries& entries) {
    return ToInt16(expStats - EntrySum(entries));
}

UpgradeRefusal JudgeUpgrade(double expStats, const UpgradeEntries& entries) {
    const int16_t left = UpgradePointsLeft(expStats, entries);
    if (left >= 1) {
        // E.g. 70 points per level with every entry 9: 63 are used and 7 are left, but no entry is
        // below 9, so the result is None.
        const bool roomLeft = std::any_of(entries.begin(), entries.end(), [](const std::string& entry) {
            return NumberOf(entry) < kMostPointsPerStat;
        });
        return roomLeft ? UpgradeRefusal::PointsUnused : UpgradeRefusal::None;
    }
    // A negative balance with a sum of 0 can only mean the vantor grants 0 or fewer points, and
    // that case is accepted.
    if (left < 0 && EntrySum(entries) > 0) return UpgradeRefusal::TooManyPoints;
    return UpgradeRefusal::None;
}

std::string_view UpgradeRefusalText(UpgradeRefusal r) {
    switch (r) {
        case UpgradeRefusal::None: return {};
        case UpgradeRefusal::PointsUnused: return "Please use all available points!";
        case UpgradeRefusal::TooManyPoints: return "You are using too many points!";
    }
    return {};
}

void ApplyUpgrade(GameState& g, const UpgradeEntries& entries) {
    PlayerState& p = g.Player;
    Raise(p.PlayerStrength, entries[0]);
    Raise(p.PlayerDefence, entries[1]);
    Raise(p.PlayerMaxHP, entries[2]);
    Raise(p.PlayerMaxSP, entries[3]);
    Raise(p.PlayerSpeed, entries[4]);
    Raise(p.PlayerAgility, entries[5]);
    Raise(p.PlayerSpellpower, entries[6]);

    g.Battle.EnemyLowHPDone = false;
    g.Battle.TempAttack = GameValue::Number(0);
    g.Battle.TempDefence = GameValue::Number(0);

    // These are refilled after the raises so that HP and SP take the new maxima.
    p.PlayerHP = p.PlayerMaxHP;
    p.PlayerSP = p.PlayerMaxSP;
    g.Flags.LevelUpPending = false;
}

}  // namespace mv
