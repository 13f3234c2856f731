#pragma once
// Whether a whole record fits: each of its fields asked of the field table
// (formats/field_rules.h). The answer is the writer's error for the first
// field that does not fit, or nothing when the record reads back as written.
// The writers refuse a record that does not fit, before anything is written.
#include <optional>
#include <string>

#include "formats/action_records.h"
#include "formats/field_rules.h"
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

// The first field of a record that cannot hold its text, and the character.
struct Misfit {
    RecordField field;
    char character;
};

std::optional<Misfit> MisfitOf(const SpecialTileRecord& tile);
std::optional<Misfit> MisfitOf(const LevelEnemyList& enemies);
std::optional<Misfit> MisfitOf(const PileRecord& pile);
std::optional<Misfit> MisfitOf(const NPCRecord& npc);
std::optional<Misfit> MisfitOf(const MapFile& map);
std::optional<Misfit> MisfitOf(const EventRecord& event);
std::optional<Misfit> MisfitOf(const ShopArticle& article);
// The fields of an action of any of the nine kinds.
std::optional<Misfit> MisfitOf(const ActionData& action);
std::optional<Misfit> MisfitOf(const EquipRecord& equip);
std::optional<Misfit> MisfitOf(const SkillRecord& skill);
std::optional<Misfit> MisfitOf(const ItemRecord& item);
std::optional<Misfit> MisfitOf(const EnemyRecord& enemy);
std::optional<Misfit> MisfitOf(const TilesetFile& tileset);
std::optional<Misfit> MisfitOf(const VantorRecord& vantor);
std::optional<Misfit> MisfitOf(const SaveFile& save);
std::optional<Misfit> MisfitOf(const InventoryEquipEntry& piece);

// The writer's error for the misfit (UnfitFieldError), nothing when it fits.
std::optional<std::string> UnfitFieldError(const std::optional<Misfit>& misfit);

// The writer's error for the first field of a record that does not fit.
template <class Record>
std::optional<std::string> UnfitField(const Record& record) {
    return UnfitFieldError(MisfitOf(record));
}

// A writer's refusal: true, with `error` (when given) set, when `unfit`
// names a field; false when the record may be written.
bool RefuseUnfit(const std::optional<std::string>& unfit, std::string* error);

}  // namespace mv
