#pragma once
// Random bonus lists with decimal amounts ("2.7") on the six worn pieces, as
// the equipment creator accepts them: up to `perPiece` entries of any kind,
// amounts from 0.1 to `largestTenths` tenths.
#include <random>
#include <string>

#include "state/game_state.h"

namespace mv::test {

inline void GiveDecimalBonuses(PlayerState& p, std::mt19937& draws, int largestTenths, int perPiece = 2) {
    std::uniform_int_distribution<int> kind(0, 7), tenths(1, largestTenths), count(0, perPiece);
    for (EquipSlot* slot : {&p.Weapon, &p.Armour, &p.Shield, &p.Helmet, &p.Boots, &p.Gloves}) {
        slot->Bonuses.clear();
        for (int n = count(draws); n > 0; --n) {
            const int amount = tenths(draws);
            slot->Bonuses += "|b:" + std::to_string(kind(draws)) + ":" + std::to_string(amount / 10) + "." +
                             std::to_string(amount % 10);
        }
    }
}

}  // namespace mv::test
