// Armour wear: which slot a draw picks, durability loss, and breaking into
// the slot's default.
#include <gtest/gtest.h>

#include "combat/armour_wear.h"
#include "platform/system/random.h"
#include "state/new_character.h"

namespace mv {
namespace {

GameValue N(double n) { return GameValue::Number(n); }
GameValue T(const char* t) { return GameValue::Text(t); }

PlayerState Plain() {
    PlayerState p;
    PutOnDefaultEquipment(p);
    return p;
}

TEST(ArmourWear, DefaultPiecesNeverWearAndEmptySlotsAreRedrawn) {
    PlayerState p = Plain();
    // 0.5 picks the helmet (not worn), 0.7 the boots; then 0.1 the body.
    platform::ScriptRandom({0.5, 0.7, 0.1});
    ArmourWear first = WearArmour(p);
    ArmourWear second = WearArmour(p);
    EXPECT_EQ(first.worn, ArmourSlot::Boots);
    EXPECT_EQ(second.worn, ArmourSlot::Body);
    EXPECT_FALSE(first.broke || second.broke);
    EXPECT_EQ(p.Boots.Durability.asNumber(), 99);
    EXPECT_EQ(p.Armour.Durability.asNumber(), 99);
    EXPECT_EQ(platform::ScriptedDrawsLeft(), 0u);
}

TEST(ArmourWear, HelmetWearsThenBreaksIntoNone) {
    PlayerState p = Plain();
    p.Helmet = {T("Iron Cap"), N(2), N(1), N(10), T("\\images\\heads\\cap.bmp"), "|Guard:1:3"};
    p.PlayerDefence = N(13);  // 10 and the cap's 3, put on at the battle's start
    platform::ScriptRandom({0.6, 0.55});
    EXPECT_FALSE(WearArmour(p).broke);
    EXPECT_EQ(p.Helmet.Durability.asNumber(), 0);

    ArmourWear w = WearArmour(p);
    EXPECT_TRUE(w.broke);
    EXPECT_EQ(w.line, "Your Iron Cap is crushed to pieces!");
    EXPECT_EQ(w.defaultPicture, "\\images\\heads\\defaulthead.bmp");
    EXPECT_EQ(p.Helmet.Name.asText(), "None");
    EXPECT_EQ(p.Helmet.Power.asNumber(), 0);
    EXPECT_EQ(p.Helmet.MaxDurability.asNumber(), 0);
    // The broken cap's bonus is off the stats and out of the slot, so the
    // battle's end takes back nothing more.
    EXPECT_EQ(p.PlayerDefence.asNumber(), 10);
    EXPECT_EQ(p.Helmet.Bonuses, "");
}

TEST(ArmourWear, EachSlotBreaksWithItsOwnLineAndDefault) {
    struct Case {
        double draw;
        EquipSlot PlayerState::*slot;
        const char* line;
        const char* defaultName;
        double defaultPower;
    };
    const Case cases[] = {
        {0.2, &PlayerState::Armour, "Your Plate crashes to the ground!", "Light Clothes", 1},
        {0.4, &PlayerState::Shield, "Your Plate is destroyed!", "None", 0},
        {0.8, &PlayerState::Boots, "Your Plate shred apart!", "Boots", 1},
        {0.81, &PlayerState::Gloves, "Your Plate fall to pieces!", "None", 0},
    };
    for (const Case& c : cases) {
        PlayerState p = Plain();
        p.*c.slot = {T("Plate"), N(5), N(0), N(40), T("\\images\\x.bmp"), ""};
        platform::ScriptRandom({c.draw});
        ArmourWear w = WearArmour(p);
        EXPECT_TRUE(w.broke) << c.line;
        EXPECT_EQ(w.line, c.line);
        EXPECT_EQ((p.*c.slot).Name.asText(), c.defaultName);
        EXPECT_EQ((p.*c.slot).Power.asNumber(), c.defaultPower);
    }
}

TEST(ArmourWear, NothingHappensWithoutProtectionOrWornSlot) {
    // Body of protection 5 but maximum 0, nothing else worn.
    PlayerState p = Plain();
    p.Armour = {T("Rags"), N(5), N(0), N(0), T(""), ""};
    p.Boots = {T("None"), N(0), N(0), N(0), T(""), ""};
    platform::ScriptRandom({0.1});
    EXPECT_FALSE(WearArmour(p).worn);
    EXPECT_EQ(p.Armour.Name.asText(), "Rags");

    // All protections 0, even with a worn slot.
    PlayerState q = Plain();
    q.Armour.Power = N(0);
    q.Boots.Power = N(0);
    q.Gloves = {T("Mitts"), N(0), N(0), N(5), T(""), ""};
    EXPECT_FALSE(WearArmour(q).worn);
    EXPECT_EQ(q.Gloves.Name.asText(), "Mitts");
    EXPECT_EQ(platform::ScriptedDrawsLeft(), 1u);  // no draw taken
}

}  // namespace
}  // namespace mv
