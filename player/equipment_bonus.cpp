/*
 * Adds or removes the stat effects of a worn piece's bonus list, changing one player stat per
 * recognised entry, and gives the order in which the slots are processed.
 */
#include "player/equipment_bonus.h"

#include "formats/numbers.h"

namespace mv {

namespace {

// An enum value outside the four listed falls back to strength.
GameValue& StatOf(PlayerState& p, BonusStat stat) {
    switch (stat) {
        case BonusStat::Strength: return p.PlayerStrength;
        case BonusStat::Defence: return p.PlayerDefence;
        case BonusStat::Agility: return p.PlayerAgility;
        case BonusStat::Speed: return p.PlayerSpeed;
    }
    return p.PlayerStrength;
}

}  // namespace

std::vector<BonusStat> ApplyEquipBonus(PlayerState& p, std::string_view bonusList, bool takeBack) {
    std::vector<BonusStat> touched;
    for (const BonusEntry& entry : ParseBonusList(bonusList)) {
        const std::optional<BonusKind> kind = entry.bonusKind();
        if (!kind) continue;
        const BonusStat stat = BonusKindStat(*kind);
        // Example: an Increase entry of 2 on Strength adds 2 when applied and adds -2 when taken
        // back; a Decrease entry does the reverse.
        const double sign = BonusKindDirection(*kind) * (takeBack ? -1 : 1);
        GameValue& value = StatOf(p, stat);
        value = GameValue::Number(ExactDecimalSum(value.asNumber(), sign * entry.amountValue()));
        touched.push_back(stat);
    }
    return touched;
}

std::array<const EquipSlot*, 6> SlotsInBonusOrder(const PlayerState& p) {
    return {&p.Weapon, &p.Armour, &p.Helmet, &p.Shield, &p.Gloves, &p.Boots};
}

}  // namespace mv
