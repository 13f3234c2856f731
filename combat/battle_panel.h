#pragma once
// What the battle window's own player panel and its three lists show.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "state/game_state.h"

namespace mv {

// Indexed as the panel labels 0 to 9; index 7 stays empty.
std::array<std::string, 10> BattlePanelTexts(const PlayerState& p);
// Defence plus body armour, shield, helmet and boots: the gloves do not count
// in battle.
std::string BattleProtection(const PlayerState& p);
// "name-kind" of every learned skill whose required level is at most the
// player's skill level.
std::vector<std::string> BattleSkillLines(std::string_view playerSkills, double spellpower);
// "name(uses)" of every carried item that can be used in combat.
std::vector<std::string> BattleItemLines(std::string_view playerItems);
// "name-type (current/maximum)" of every carried sword, bow or fists.
std::vector<std::string> BattleWeaponLines(std::string_view playerEquipment);

}  // namespace mv
