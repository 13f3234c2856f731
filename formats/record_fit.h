#pragma once
// Whether a whole record fits: each of its fields asked of the field table
// (formats/field_rules.h). The answer is the writer's error for the first
// field that does not fit, or nothing when the record reads back as written.
// The writers refuse a record that does not fit, before anything is written.
#include <optional>
#include <string>

#include "formats/action_records.h"
#include "formats/carried_goods.h"
#include "formats/enemy_record.h"
#include "formats/equipment_record.h"
#include "formats/event_records.h"
#include "formats/item_record.h"
#include "formats/level_objects.h"
#include "formats/map_file.h"
#include "formats/save_file.h"
#include "formats/skill_record.h"
#include "formats/tileset_file.h"
#include "formats/vantor_file.h"

namespace mv {

std::optional<std::string> UnfitField(const SpecialTileRecord& tile);
std::optional<std::string> UnfitField(const LevelEnemyList& enemies);
std::optional<std::string> UnfitField(const PileRecord& pile);
std::optional<std::string> UnfitField(const NPCRecord& npc);
std::optional<std::string> UnfitField(const MapFile& map);
std::optional<std::string> UnfitField(const EventRecord& event);
std::optional<std::string> UnfitField(const ShopArticle& article);
// The fields of an action of any of the nine kinds.
std::optional<std::string> UnfitField(const ActionData& action);
std::optional<std::string> UnfitField(const EquipRecord& equip);
std::optional<std::string> UnfitField(const SkillRecord& skill);
std::optional<std::string> UnfitField(const ItemRecord& item);
std::optional<std::string> UnfitField(const EnemyRecord& enemy);
std::optional<std::string> UnfitField(const TilesetFile& tileset);
std::optional<std::string> UnfitField(const VantorRecord& vantor);
std::optional<std::string> UnfitField(const SaveFile& save);
std::optional<std::string> UnfitField(const InventoryEquipEntry& piece);

// A writer's refusal: true, with `error` (when given) set, when `unfit`
// names a field; false when the record may be written.
bool RefuseUnfit(const std::optional<std::string>& unfit, std::string* error);

}  // namespace mv
