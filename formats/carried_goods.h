#pragma once
// What the player carries besides the six worn pieces, and the list lines by
// which each good is shown and found again (the line is the key: the line
// built here is the one every command compares with).
//
//   PlayerEquipment: "*" InventoryEquipEntry, repeated
//   InventoryEquipEntry: EquipRecord "#" max durability "^" ArticleKind
//       (the record's own durability field is the current durability; a
//        shop may store other kinds, such as a skill record "^" "2")
//   PlayerItems:  "/" ItemRecord, repeated
//   PlayerSkills: "/" SkillRecord, repeated (the skill list's own form:
//                 ParseSkillList / BuildSkillList)
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/equipment_record.h"
#include "formats/item_record.h"
#include "formats/skill_record.h"

namespace mv {

inline constexpr char kCarriedEquipmentSeparator = '*';
inline constexpr char kCarriedItemSeparator = '/';

struct InventoryEquipEntry {
    std::string record;         // the EquipRecord text, current durability in it
    std::string maxDurability;  // after "#"
    bool hasMaxDurability = true;
    std::string kind = "1";     // ArticleKind after "^"

    // A piece taken from a list record (shop, pile, reward) at full
    // durability: the record, "#", the record's durability, "^1".
    static InventoryEquipEntry FromListRecord(std::string_view equipRecord);

    // Carried equipment is the kind 1, compared as a number.
    bool isEquipment() const;
    EquipRecord equip() const { return EquipRecord::Parse(record); }
    // Name "-" Type " (" durability "/" max durability ")", e.g.
    // Short Sword-Sword (20/20).
    std::string ListText() const;

    // `text` without its leading "*". The kind is what follows the last "^",
    // the maximum what follows the last "#" before it.
    static InventoryEquipEntry Parse(std::string_view text);
    std::string Build() const;  // without the leading "*"
    bool operator==(const InventoryEquipEntry&) const = default;
};

std::vector<InventoryEquipEntry> ParsePlayerEquipment(std::string_view text);
std::string BuildPlayerEquipment(const std::vector<InventoryEquipEntry>& entries);

// The first entry of kind 1 whose list text equals `line`; two identical
// pieces are told apart only by their order.
std::optional<std::size_t> FindCarriedEquipment(const std::vector<InventoryEquipEntry>& entries,
                                                std::string_view line);

std::vector<ItemRecord> ParsePlayerItems(std::string_view text);
std::string BuildPlayerItems(const std::vector<ItemRecord>& items);

// Name "(" uses left ")", no blank: Potion(3).
std::string CarriedItemListText(const ItemRecord& item);
// The first carried item whose list text equals `line`.
std::optional<std::size_t> FindCarriedItem(const std::vector<ItemRecord>& items, std::string_view line);

// The first learned skill whose Name "-" Kind equals `line` (Fireball-Dam).
std::optional<std::size_t> FindLearnedSkill(const std::vector<SkillRecord>& skills, std::string_view line);

}  // namespace mv
