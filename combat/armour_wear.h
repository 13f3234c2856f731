#pragma once
// The wear of the player's armour when an enemy's blow lands: one worn piece,
// picked at random, loses a point of durability and breaks once worn out.
#include <functional>
#include <optional>
#include <string>

#include "state/game_state.h"

namespace mv {

enum class ArmourSlot { Body, Shield, Helmet, Boots, Gloves };

struct ArmourWear {
    std::optional<ArmourSlot> worn;    // the piece picked, if any
    bool broke = false;
    std::string line;                  // "Your ... crashes to the ground!" when it broke
    // The default sheet to load for the slot's picture box when it broke
    // (empty for the shield, which has no box).
    std::string defaultPicture;
};

// Wears one piece. Nothing happens while every protection is 0 or no slot
// is worn (maximum durability of at least 1). A broken piece takes its
// slot's default, and its bonus list is taken off the player's stats then,
// so that the battle's end takes back nothing a broken piece no longer has.
ArmourWear WearArmour(PlayerState& p);

}  // namespace mv
