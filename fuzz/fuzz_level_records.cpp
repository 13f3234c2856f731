// Any bytes through the level-object and carried-goods records, the enemy set
// file and the comment log. The first byte picks the reader, the rest is the
// text. Building what was parsed must give a text that parses to the same
// records (build after parse is a fixed point).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/carried_goods.h"
#include "formats/comment_log_file.h"
#include "formats/enemy_set_file.h"
#include "formats/level_objects.h"
#include "fuzz/fuzz_check.h"

namespace {

template <class Parse, class Build>
void CheckFixedPoint(std::string_view text, Parse parse, Build build) {
    const auto first = parse(text);
    const std::string built = build(first);
    Require(parse(built) == first);
    Require(build(parse(built)) == built);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 8) {
        case 0:
            CheckFixedPoint(text, mv::ParsePileList, mv::BuildPileList);
            for (const mv::PileRecord& p : mv::ParsePileList(text)) (void)p.cell();
            break;
        case 1:
            CheckFixedPoint(text, mv::ParseNPCList, mv::BuildNPCList);
            for (const mv::NPCRecord& n : mv::ParseNPCList(text)) (void)n.cell();
            break;
        case 2:
            CheckFixedPoint(text, mv::ParseLevelEnemyList, mv::BuildLevelEnemyList);
            for (const mv::LevelEnemyEntry& e : mv::ParseLevelEnemyList(text)) (void)(e.appliesToLevel(3) + e.ListLine().size());
            break;
        case 3:
            CheckFixedPoint(text, mv::ParsePlayerEquipment, mv::BuildPlayerEquipment);
            for (const mv::InventoryEquipEntry& e : mv::ParsePlayerEquipment(text)) (void)(e.ListText().size() + e.equip().bonuses.size());
            (void)mv::FindCarriedEquipment(mv::ParsePlayerEquipment(text), "Short Sword-Sword (20/20)");
            break;
        case 4: {
            const auto items = mv::ParsePlayerItems(text);
            (void)mv::FindCarriedItem(items, "Potion(3)");
            (void)mv::BuildPlayerItems(items);
            break;
        }
        case 5:
            (void)mv::FindLearnedSkill(mv::ParseSkillList(text), "Fireball-Dam");
            break;
        case 6:
            if (const auto list = mv::ParseEnemySetFile(text)) {
                // The writer puts an apostrophe for a double quote, so the
                // second reading is the one that must hold still.
                const auto written = mv::ParseEnemySetFile(mv::FormatEnemySetFile(*list));
                Require(written.has_value());
                Require(mv::ParseEnemySetFile(mv::FormatEnemySetFile(*written)) == written);
            }
            break;
        case 7:
            if (const auto log = mv::ParseCommentLogFile(text)) {
                const std::string written = mv::FormatCommentLogFile(*log);
                Require(mv::FormatCommentLogFile(*mv::ParseCommentLogFile(written)) == written);
            }
            break;
    }
    return 0;
}
