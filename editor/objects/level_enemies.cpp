/*
 * Keeps the level's enemy list as one text, LevelEnemies, and changes it by parsing it into a
 * LevelEnemyList, editing that list and rebuilding the text with BuildLevelEnemyList, so callers
 * only ever hold the text form. Entries are told apart by their ListLine: that line is what makes
 * an added entry a duplicate and what Remove matches. LevelEnemyRefusal checks both entries typed
 * in the picker and entries read from a set file. The encounter rate has its own pair, ClampRate
 * for the box and RateToStore for what the level keeps.
 */
#include "editor/objects/level_enemies.h"

#include <tuple>

#include "editor/objects/entry_text.h"
#include "formats/content_list_file.h"
#include "formats/enemy_set_file.h"
#include "formats/numbers.h"

namespace mv {

std::vector<std::string> EnemyKeys(const std::string& enemyListText) {
    return ListEntries(ContentListKind::Enemies, enemyListText);
}

ObjectNotice LevelEnemyRefusal(const LevelEnemyEntry& entry) {
    // Key, lowest and highest are checked in that order and the first refusal is returned, so one
    // notice names one box; both bounds use the LevelEnemyLevel rule but carry their own box
    // names.
    for (const auto& [field, box, text] :
         {std::tuple{RecordField::LevelEnemyKey, "Enemy", &entry.key},
          std::tuple{RecordField::LevelEnemyLevel, "lowest Required Player Level", &entry.lowestLevel},
          std::tuple{RecordField::LevelEnemyLevel, "highest Required Player Level", &entry.highestLevel}})
        if (ObjectNotice refused = UnfitBox(field, box, *text); refused.refused()) return refused;
    return ObjectNotice::None();
}

std::vector<std::string> LevelEnemyLines(const std::string& levelEnemies) {
    std::vector<std::string> lines;
    for (const LevelEnemyEntry& e : ParseLevelEnemyList(levelEnemies)) lines.push_back(e.ListLine());
    return lines;
}

ObjectNotice AddLevelEnemy(std::string& levelEnemies, const std::string& key, const std::string& lowest,
                           const std::string& highest) {
    const LevelEnemyEntry entry{key, lowest, highest};
    if (ObjectNotice refused = LevelEnemyRefusal(entry); refused.refused()) return refused;
    LevelEnemyList list = ParseLevelEnemyList(levelEnemies);
    // An entry printing the same line as one already present is refused, since Remove erases by
    // line and would take both.
    for (const LevelEnemyEntry& e : list)
        if (e.ListLine() == entry.ListLine()) return ObjectNotice::Of(kEnemyTwice);
    list.push_back(entry);
    levelEnemies = BuildLevelEnemyList(list);
    return ObjectNotice::None();
}

void RemoveLevelEnemy(std::string& levelEnemies, const std::string& line) {
    LevelEnemyList list = ParseLevelEnemyList(levelEnemies);
    // Every entry with that line is erased, not just the first; the text is rebuilt even when
    // nothing matched.
    std::erase_if(list, [&](const LevelEnemyEntry& e) { return e.ListLine() == line; });
    levelEnemies = BuildLevelEnemyList(list);
}

void ClampRate(std::string& box) {
    // NumberOf is read again for each test, so "250" becomes "100" and "-5" becomes "0".
    if (NumberOf(box) > 100) box = "100";
    if (NumberOf(box) < 0) box = "0";
}

ObjectNotice RateToStore(const std::string& box, std::string& stored) {
    if (ObjectNotice refused = UnfitBox(RecordField::MapEncounterRate, kRateBox, box); refused.refused())
        return refused;
    // An empty box is kept as "0"; any other text is kept as typed.
    stored = box.empty() ? "0" : box;
    return ObjectNotice::None();
}

bool LoadEnemySet(const std::filesystem::path& file, std::string& levelEnemies, std::string& error) {
    const std::optional<LevelEnemyList> list = ReadEnemySetFile(file, &error);
    // A read failure already left its reason in `error`; the first refused entry puts its notice
    // text there instead, and LevelEnemies stays untouched in both cases.
    if (!list) return false;
    // An entry the level's enemy list cannot hold would shift the map's
    // encounter rate or the entries after it once the map is saved.
    for (const LevelEnemyEntry& entry : *list)
        if (ObjectNotice refused = LevelEnemyRefusal(entry); refused.refused()) {
            error = refused.text;
            return false;
        }
    levelEnemies = BuildLevelEnemyList(*list);
    return true;
}

bool SaveEnemySet(const std::filesystem::path& file, const std::string& levelEnemies, std::string& error) {
    // The set is written from the list parsed out of the text, one record per entry.
    return WriteEnemySetFile(file, ParseLevelEnemyList(levelEnemies), &error);
}

}  // namespace mv
