#include "combat/armour_wear.h"

#include <array>

#include "platform/system/random.h"
#include "player/equipment_bonus.h"

namespace mv {
namespace {

struct SlotWear {
    ArmourSlot id;
    EquipSlot PlayerState::*slot;
    const char* defaultName;
    double defaultPower;
    double defaultDurability;   // also the maximum; 0 leaves the durability as it is
    const char* defaultPicture; // the slot's default sheet ("" for the shield)
    const char* neverWears;     // the default piece that never wears out, if any
    const char* breakEnding;
};

// In draw order: r up to 0.2 picks the body, up to 0.4 the shield, and so on.
constexpr std::array<SlotWear, 5> kSlots = {{
    {ArmourSlot::Body, &PlayerState::Armour, "Light Clothes", 1, 99, "\\images\\bodies\\defaultbody.bmp",
     "Light Clothes", " crashes to the ground!"},
    {ArmourSlot::Shield, &PlayerState::Shield, "None", 0, 0, "", nullptr, " is destroyed!"},
    {ArmourSlot::Helmet, &PlayerState::Helmet, "None", 0, 0, "\\images\\heads\\defaulthead.bmp", nullptr,
     " is crushed to pieces!"},
    {ArmourSlot::Boots, &PlayerState::Boots, "Boots", 1, 99, "\\images\\boots\\defaultboots.bmp", "Boots",
     " shred apart!"},
    {ArmourSlot::Gloves, &PlayerState::Gloves, "None", 0, 0, "\\images\\gloves\\defaultgloves.bmp", nullptr,
     " fall to pieces!"},
}};

bool IsWorn(const EquipSlot& s) { return s.MaxDurability.asNumber() >= 1; }

std::size_t DrawSlot() {
    platform::Randomize();
    double r = platform::Rnd();
    if (r <= 0.2) return 0;
    if (r <= 0.4) return 1;
    if (r <= 0.6) return 2;
    if (r <= 0.8) return 3;
    return 4;
}

}  // namespace

ArmourWear WearArmour(PlayerState& p) {
    ArmourWear out;
    bool anyProtection = false;
    bool anyWorn = false;
    for (const SlotWear& w : kSlots) {
        const EquipSlot& s = p.*w.slot;
        anyProtection = anyProtection || s.Power.asNumber() != 0;
        anyWorn = anyWorn || IsWorn(s);
    }
    // Without a worn slot the redraw below would never end.
    if (!anyProtection || !anyWorn) return out;

    std::size_t pick = DrawSlot();
    while (!IsWorn(p.*kSlots[pick].slot)) pick = DrawSlot();

    const SlotWear& w = kSlots[pick];
    EquipSlot& s = p.*w.slot;
    out.worn = w.id;
    bool defaultPiece = w.neverWears && s.Name.asText() == w.neverWears;
    if (s.Durability.asNumber() >= 1) {
        if (!defaultPiece) s.Durability = GameValue::Number(s.Durability.asNumber() - 1);
        return out;
    }

    out.broke = true;
    out.line = "Your " + s.Name.asText() + w.breakEnding;
    out.defaultPicture = w.defaultPicture;
    // The battle put this piece's bonuses on the stats at its start and takes
    // back the slot's list at its end: take them back now and give the slot
    // the default's empty list, so the broken piece leaves nothing behind.
    ApplyEquipBonus(p, s.Bonuses, true);
    s.Bonuses.clear();
    s.PicturePath = GameValue::Text(w.defaultPicture);
    s.Name = GameValue::Text(w.defaultName);
    s.Power = GameValue::Number(w.defaultPower);
    if (w.defaultDurability > 0) s.Durability = GameValue::Number(w.defaultDurability);
    s.MaxDurability = GameValue::Number(w.defaultDurability);
    return out;
}

}  // namespace mv
