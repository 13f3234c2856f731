#include "editor/objects/level_enemies.h"

#include "editor/objects/entry_text.h"
#include "formats/content_list_file.h"
#include "formats/enemy_set_file.h"
#include "formats/numbers.h"

namespace mv {

std::vector<std::string> EnemyKeys(const std::string& enemyListText) {
    return ListEntries(ContentListKind::Enemies, enemyListText);
}

std::vector<std::string> LevelEnemyLines(const std::string& levelEnemies) {
    std::vector<std::string> lines;
    for (const LevelEnemyEntry& e : ParseLevelEnemyList(levelEnemies)) lines.push_back(e.ListLine());
    return lines;
}

ObjectNotice AddLevelEnemy(std::string& levelEnemies, const std::string& key, const std::string& lowest,
                           const std::string& highest) {
    for (const auto& [what, text] : {std::pair<const char*, const std::string*>{"an enemy's name", &key},
                                     {"the lowest level", &lowest},
                                     {"the highest level", &highest}})
        if (std::string refused = RefusedCharacterNotice(what, *text, kLevelEnemySeparators); !refused.empty())
            return ObjectNotice::Of(refused);
    LevelEnemyList list = ParseLevelEnemyList(levelEnemies);
    const LevelEnemyEntry entry{key, lowest, highest};
    for (const LevelEnemyEntry& e : list)
        if (e.ListLine() == entry.ListLine()) return ObjectNotice::Of(kEnemyTwice);
    list.push_back(entry);
    levelEnemies = BuildLevelEnemyList(list);
    return ObjectNotice::None();
}

void RemoveLevelEnemy(std::string& levelEnemies, const std::string& line) {
    LevelEnemyList list = ParseLevelEnemyList(levelEnemies);
    std::erase_if(list, [&](const LevelEnemyEntry& e) { return e.ListLine() == line; });
    levelEnemies = BuildLevelEnemyList(list);
}

void ClampRate(std::string& box) {
    if (NumberOf(box) > 100) box = "100";
    if (NumberOf(box) < 0) box = "0";
}

bool RateToStore(const std::string& box, std::string& stored) {
    if (box.empty()) {
        stored = "0";
        return true;
    }
    if (!IsWholeNumberText(box)) return false;
    const double n = NumberOf(box);
    if (n < 0 || n > 100) return false;
    stored = box;
    return true;
}

bool LoadEnemySet(const std::filesystem::path& file, std::string& levelEnemies, std::string& error) {
    const std::optional<LevelEnemyList> list = ReadEnemySetFile(file, &error);
    if (!list) return false;
    levelEnemies = BuildLevelEnemyList(*list);
    return true;
}

bool SaveEnemySet(const std::filesystem::path& file, const std::string& levelEnemies, std::string& error) {
    return WriteEnemySetFile(file, ParseLevelEnemyList(levelEnemies), &error);
}

}  // namespace mv
