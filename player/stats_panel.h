#pragma once
// What the game window's player panels show, worked out from the player
// state: the "Player Stats" values with their tool tips, the protection total,
// the hit range, the combat mastery, the side panel's three bars and the
// lines of the carried-goods lists.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "state/game_state.h"

namespace mv {

// A full bar of the side panel, in twips.
inline constexpr int kFullBarTwips = 2880;

struct StatsPanelTexts {
    // Indexed as the value labels of "Player Stats" (0 to 28).
    std::array<std::string, 29> values;
    // The six worn-slot labels' tool tips (4 to 8 and 16); empty elsewhere.
    std::array<std::string, 29> toolTips;
    double combatMastery = 0;  // the number the "Combat Mastery:" line reads
};

StatsPanelTexts StatsPanelOf(const PlayerState& p);

// Defence plus the five armour pieces' power, as a whole number.
std::string ProtectionTotal(const PlayerState& p);
// "low To high": the weapon's damage spread around weapon power + strength.
std::string HitRange(const PlayerState& p);
// The level as a percentage with two decimals: "3.00 %".
std::string CombatMasteryText(const PlayerState& p);

// Widths of the side panel's bars in twips, 0 to a full bar. A maximum or
// level of 0 or below gives an empty bar (the hit points and experience) or
// counts as a full scale (the skill points); values beyond the scale are
// held at its ends.
struct SideBars {
    int hp = 0;
    int sp = 0;
    int exp = 0;
};
SideBars SideBarWidths(const PlayerState& p);

// The list lines: carried items Name(uses), carried equipment of kind 1
// Name-Type (durability/max), learned skills Name-Kind.
std::vector<std::string> CarriedItemLines(std::string_view playerItems);
std::vector<std::string> CarriedEquipmentLines(std::string_view playerEquipment);
std::vector<std::string> LearnedSkillLines(std::string_view playerSkills);

}  // namespace mv
