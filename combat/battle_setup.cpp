#include "combat/battle_setup.h"

#include "formats/numbers.h"
#include "formats/separated_fields.h"

namespace mv {

int ChosenPosition(double r, int n) {
    for (int i = 1; i < n; ++i)
        if (static_cast<double>(i) / n >= r) return i;
    return n;
}

EnemyRecordParts SplitEnemyRecord(std::string_view record) {
    EnemyRecordParts parts;
    const std::vector<std::string_view> segments = SplitAll(record, ',');
    const std::vector<std::string_view> stats = SplitAll(segments[0], ':');
    parts.stats.assign(20, std::string());
    for (std::size_t i = 0; i < stats.size() && i < parts.stats.size(); ++i) parts.stats[i] = std::string(stats[i]);
    if (segments.size() > 1) parts.skills = std::string(segments[1]);
    if (segments.size() > 2) parts.rewards = std::string(segments[2]);
    return parts;
}

std::optional<std::string> FindEnemyRecord(std::string_view enemyList, const std::vector<std::string>& keys,
                                           int from) {
    int position = 1;
    for (const std::string& key : keys) {
        if (key.empty()) continue;
        if (position++ < from) continue;
        for (std::string_view record : SplitSkippingEmpty(enemyList, '\\')) {
            const EnemyRecordParts parts = SplitEnemyRecord(record);
            if (key == parts.stats[0] + "-" + parts.stats[1]) return std::string(record);
        }
    }
    return std::nullopt;
}

std::string EnemyDisplayName(std::string_view field0) {
    std::string_view name = field0.substr(0, field0.find('&'));
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return std::string(name);
}

std::string_view BattleTuneFor(double r) {
    if (r <= 0.4) return "\\sfx\\battle1.mid";
    if (r <= 0.7) return "\\sfx\\battle2.mid";
    return "\\sfx\\battle3.mid";
}

}  // namespace mv
