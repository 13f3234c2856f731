/*
 * Checks the skill creator's boxes and stores the skill. StoreSkill fills empty defaults, runs
 * each box in use through SeparatorRefusal, builds a SkillRecord from name, cost, level, the
 * chosen kind's word and its amount, and hands it to PutRecord under its key. FinishSkill passes
 * the result and the old list to KeepListWhenRefused.
 */
#include "creators/skill_rules.h"

#include "creators/list_editing.h"
#include "formats/content_list_file.h"
#include "formats/skill_record.h"

namespace mv {

const std::array<const char*, 6> kSkillBoxLabels = {
    "Name of Skill:", "Skill Point Cost:", "Required Skill Level:", "Damage (Multipied by user's SL):",
    "Heal (Multipied by user's SL):", "Restore Skill Points (Multipied by user's SL):"};

namespace {

SkillDone StoreSkill(SkillBoxes& boxes, bool editing, std::string_view editedKey, std::string_view skillList) {
    SkillDone done;
    if (boxes.stats[0].empty()) {
        done.refusal = "You must enter a name for the skill!";
        return done;
    }
    // An option outside 0..2 counts as 0, the damage box.
    const int option = boxes.option >= 0 && boxes.option <= 2 ? boxes.option : 0;
    // Option 1 picks stats[4], the heal box. The two other amount boxes are neither checked nor
    // stored.
    std::string& amount = boxes.stats[3 + static_cast<std::size_t>(option)];
    if (boxes.stats[1].empty()) boxes.stats[1] = "0";
    if (boxes.stats[2].empty()) boxes.stats[2] = "1";
    if (amount.empty()) amount = "1";
    for (std::size_t i : {std::size_t{0}, std::size_t{1}, std::size_t{2}, 3 + static_cast<std::size_t>(option)}) {
        done.refusal =
            SeparatorRefusal(kSkillBoxLabels[i], boxes.stats[i], i == 0 ? RecordField::SkillName : RecordField::SkillNumber);
        if (!done.refusal.empty()) return done;
    }
    SkillRecord record{boxes.stats[0], boxes.stats[1], boxes.stats[2],
                       std::string(SkillKindWord(static_cast<SkillKind>(option))), amount};
    std::optional<std::string> list =
        PutRecord(ContentListKind::Skills, skillList, SkillKey(record), record.Build(), editing, editedKey);
    // PutRecord gives nothing when another skill holds the key, whether the skill is new or
    // edited.
    if (!list) done.refusal = "You already have a skill with that name and kind!";
    else done.list = std::move(*list);
    return done;
}

}  // namespace

SkillDone FinishSkill(SkillBoxes& boxes, bool editing, std::string_view editedKey, std::string_view skillList) {
    return KeepListWhenRefused(StoreSkill(boxes, editing, editedKey, skillList), skillList);
}

}  // namespace mv
