#pragma once
// The bonus qualities of the worn equipment, put on the player's strength,
// defence, agility and speed while "Player Stats" is open (and taken back
// when it closes), always in the order weapon, armour, helmet, shield,
// gloves, boots.
#include <array>
#include <string_view>
#include <vector>

#include "formats/equipment_record.h"
#include "state/game_state.h"

namespace mv {

// Applies one bonus list (takeBack false) or takes it back (true): an
// Increase kind adds its amount while applied, a Decrease kind subtracts it;
// taking back does the reverse. Entries of any other kind change nothing.
// Returns the stat of every entry that acted, in list order.
std::vector<BonusStat> ApplyEquipBonus(PlayerState& p, std::string_view bonusList, bool takeBack);

// The six worn slots in the order their bonuses are applied and taken back.
std::array<const EquipSlot*, 6> SlotsInBonusOrder(const PlayerState& p);

}  // namespace mv
