#pragma once
// The four default content lists: equipment with bonuses, skills of each
// kind, items with their events and requirements, and enemies of each class.
// The starter adventure plays with these lists.
#include <string>
#include <vector>

#include "formats/enemy_record.h"
#include "formats/equipment_record.h"
#include "formats/item_record.h"
#include "formats/skill_record.h"
#include "tools/assetgen/output_folder.h"

namespace mv::assetgen {

struct ContentLists {
    std::vector<EquipRecord> equipment;
    std::vector<SkillRecord> skills;
    std::vector<ItemRecord> items;
    std::vector<EnemyRecord> enemies;

    // Lookups by name; the generator names only records it made, so a missing
    // name is a fault of the generator (an empty record is returned).
    const EquipRecord& Equipment(const std::string& name) const;
    const SkillRecord& Skill(const std::string& name) const;
    const ItemRecord& Item(const std::string& name) const;
    const EnemyRecord& Enemy(const std::string& name) const;
};

const ContentLists& StarterContent();

// The saved-event files the items' events name.
namespace item_events {
inline constexpr const char* kHealingPotion = "\\events\\healingpotion.mve";
inline constexpr const char* kManaPotion = "\\events\\manapotion.mve";
inline constexpr const char* kBread = "\\events\\bread.mve";
inline constexpr const char* kElderTonic = "\\events\\eldertonic.mve";
inline constexpr const char* kLuckyCharm = "\\events\\luckycharm.mve";
}  // namespace item_events

// Writes the four list files and the items' saved-event files.
void WriteContentLists(OutputFolder& out);

}  // namespace mv::assetgen
