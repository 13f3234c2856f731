/*
 * Decides whether a step on the current map starts a random battle, from the map's enemy table,
 * its encounter rate and the player's level. The table is split on "/" into entries of
 * colon-separated fields, and the parsed level bounds of each entry are tested against the player.
 */
#include "world/encounter_roll.h"

#include <cmath>

#include "formats/level_objects.h"
#include "formats/separated_fields.h"
#include "platform/system/random.h"

namespace mv {

bool MapHasEncounters(std::string_view mapEnemyList) { return !mapEnemyList.empty() && mapEnemyList != "0"; }

bool EncounterEntryFits(std::string_view entry, double playerLevel) {
    const std::vector<std::string_view> f = SplitAll(entry, ':');
    // Entries with fewer than three fields are rejected before they are parsed.
    if (f.size() < 3) return false;
    return LevelEnemyEntry::Parse(entry).appliesToLevel(playerLevel);
}

std::vector<std::string> FittingEnemyKeys(std::string_view mapEnemyList, double playerLevel) {
    std::vector<std::string> keys;
    for (std::string_view entry : SplitSkippingEmpty(mapEnemyList, '/')) {
        if (entry == "0" || !EncounterEntryFits(entry, playerLevel)) continue;
        keys.emplace_back(PieceAt(entry, ':', 0));
    }
    return keys;
}

// With r = 0.347, floor(34.7) = 34, so a rate of 35 hits and a rate of 34 misses.
bool EncounterDrawHits(double rate, double r) { return std::floor(r * 100) < rate; }

bool RollForEncounter(const GameState& g) {
    if (!MapHasEncounters(g.Level.MapEnemyList)) return false;
    // The generator is seeded again before each draw.
    platform::Randomize();
    if (!EncounterDrawHits(g.Level.EncounterRate.asNumber(), platform::Rnd())) return false;
    return !FittingEnemyKeys(g.Level.MapEnemyList, g.Player.PlayerLevel.asNumber()).empty();
}

}  // namespace mv
