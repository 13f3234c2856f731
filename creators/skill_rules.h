#pragma once
// The skill creator's rules: the record Done builds from the six boxes and
// the chosen kind, and where it goes in the skill list.
#include <array>
#include <string>
#include <string_view>

namespace mv {

// The six boxes (name, cost, level, damage, heal, restore) and the chosen
// option (0 "Dam", 1 "HP", 2 "MP").
struct SkillBoxes {
    std::array<std::string, 6> stats;
    int option = 0;
};

struct SkillDone {
    std::string refusal;  // empty when the skill was stored
    std::string list;     // the new skill list
};
// Done. Empty cost, level and chosen amount boxes get "0", "1" and "1" in
// `boxes` first (when a name was given). A key held by another skill is
// refused, new skill or edited one.
SkillDone FinishSkill(SkillBoxes& boxes, bool editing, std::string_view editedKey, std::string_view skillList);

// The labels of the six boxes.
extern const std::array<const char*, 6> kSkillBoxLabels;

}  // namespace mv
