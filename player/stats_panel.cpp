/*
 * Works out the texts and bar widths the game window's player panels show, all from a PlayerState.
 * StatsPanelOf fills the 29 labels of "Player Stats" and the six slots' tool tips from a slot
 * table. It also hands back the combat mastery read from its own text. SideBarWidths scales the
 * side panel's bars into twips, and the list functions turn the carried-goods strings into list
 * lines.
 */
#include "player/stats_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "formats/carried_goods.h"
#include "formats/numbers.h"
#include "formats/separated_fields.h"

namespace mv {

namespace {

double N(const GameValue& v) { return v.asNumber(); }

// The slot labels of "Player Stats": name label, durability label, and what
// the tool tip calls the power.
struct SlotLabels {
    // A pointer to member, so a single loop reads all six worn slots.
    const EquipSlot PlayerState::*slot;
    int name;
    int durability;
    const char* powerWord;
};
// Name and durability entries are indexes into StatsPanelTexts::values; only the weapon's tool tip
// says "Damage".
constexpr SlotLabels kSlotLabels[] = {
    {&PlayerState::Weapon, 4, 17, " Damage: "},     {&PlayerState::Armour, 5, 18, " Protection: "},
    {&PlayerState::Shield, 6, 19, " Protection: "}, {&PlayerState::Helmet, 7, 20, " Protection: "},
    {&PlayerState::Boots, 8, 21, " Protection: "},  {&PlayerState::Gloves, 16, 22, " Protection: "},
};

// NaN or infinity gives 0. Otherwise the value is floored and then held between 0 and 2880, so
// 3000.7 gives 2880 and −5 gives 0.
int BarTwips(double width) {
    if (!std::isfinite(width)) return 0;
    return static_cast<int>(std::clamp(IntFloor(width), 0.0, static_cast<double>(kFullBarTwips)));
}

}  // namespace

std::string ProtectionTotal(const PlayerState& p) {
    return FormatZero(N(p.PlayerDefence) + N(p.Armour.Power) + N(p.Shield.Power) + N(p.Helmet.Power) +
                      N(p.Boots.Power) + N(p.Gloves.Power));
}

std::string HitRange(const PlayerState& p) {
    const double weapon = N(p.Weapon.Power);
    const double strength = N(p.PlayerStrength);
    const double level = N(p.PlayerLevel);
    const double base = weapon + strength;
    // Weapon 10, strength 20 and level 5 give base 30 and spread 10 + 2 + 0.05 × 30 = 13.5, a
    // range of 16.5 to 43.5 before FormatZero.
    const double spread = weapon + strength * 0.1 + level * 0.01 * base;
    return FormatZero(base - spread) + " To " + FormatZero(base + spread);
}

std::string CombatMasteryText(const PlayerState& p) {
    char text[64];
    // level × 0.01 × 100 is the level itself: level 3 reads "3.00 %".
    std::snprintf(text, sizeof text, "%.2f", N(p.PlayerLevel) * 0.01 * 100);
    return std::string(text) + " %";
}

StatsPanelTexts StatsPanelOf(const PlayerState& p) {
    StatsPanelTexts t;
    auto& v = t.values;
    v[0] = p.PlayerName.asText();
    v[1] = p.PlayerRace.asText();
    v[2] = p.PlayerStrength.asText();
    v[3] = p.PlayerDefence.asText();
    for (const SlotLabels& s : kSlotLabels) {
        const EquipSlot& slot = p.*s.slot;
        v[s.name] = slot.Name.asText();
        v[s.durability] = slot.Durability.asText() + "/" + slot.MaxDurability.asText();
        // A worn slot gets a tool tip such as "Name Damage: 12"; an empty slot gets none.
        if (v[s.name] != "None") t.toolTips[s.name] = v[s.name] + s.powerWord + slot.Power.asText();
    }
    v[9] = p.PlayerHP.asText() + " / " + p.PlayerMaxHP.asText();
    v[10] = p.PlayerSP.asText() + " / " + p.PlayerMaxSP.asText();
    v[11] = p.PlayerLevel.asText();
    v[12] = p.PlayerExperience.asText();
    v[13] = p.ExpToNextLevel.asText();
    v[14] = HitRange(p);
    v[15] = ProtectionTotal(p);
    v[23] = CombatMasteryText(p);
    // Read back from the two-decimal text, so the stored mastery is the number shown.
    t.combatMastery = NumberOf(v[23]);
    v[24] = p.PlayerSpellpower.asText();
    v[25] = p.PlayerSpeed.asText();
    v[26] = p.PlayerAgility.asText();
    v[27] = p.PlayerGold.asText();
    // A new character has counted no day yet: its count shows 0, not a blank.
    v[28] = p.dayspassed.isEmpty() ? "0" : p.dayspassed.asText();
    return t;
}

SideBars SideBarWidths(const PlayerState& p) {
    SideBars bars;
    const double maxHP = N(p.PlayerMaxHP);
    // Max HP 40 and HP 10 give 2880 / 40 × 10 = 720 twips.
    if (maxHP > 0) bars.hp = BarTwips(kFullBarTwips / maxHP * N(p.PlayerHP));
    const double maxSP = N(p.PlayerMaxSP);
    // With a skill-point maximum of 0, each point scales to a full bar, so 1 SP fills it; a
    // negative maximum leaves the bar at 0.
    const double spScale = maxSP == 0 ? kFullBarTwips : kFullBarTwips / maxSP;
    if (maxSP >= 0) bars.sp = BarTwips(spScale * N(p.PlayerSP));
    const double level = N(p.PlayerLevel);
    // Level 2 with 500 experience to go gives 2880 / 2000 × 500 = 720 twips.
    if (level > 0) bars.exp = BarTwips(kFullBarTwips / (1000 * level) * N(p.ExpToNextLevel));
    return bars;
}

std::vector<std::string> CarriedItemLines(std::string_view playerItems) {
    std::vector<std::string> lines;
    for (const ItemRecord& item : ParsePlayerItems(playerItems)) lines.push_back(CarriedItemListText(item));
    return lines;
}

std::vector<std::string> CarriedEquipmentLines(std::string_view playerEquipment) {
    std::vector<std::string> lines;
    for (const InventoryEquipEntry& entry : ParsePlayerEquipment(playerEquipment))
        if (entry.isEquipment()) lines.push_back(entry.ListText());
    return lines;
}

std::vector<std::string> LearnedSkillLines(std::string_view playerSkills) {
    std::vector<std::string> lines;
    for (std::string_view skill : SplitSkippingEmpty(playerSkills, '/'))
        lines.push_back(std::string(PieceAt(skill, ':', 0)) + "-" + std::string(PieceAt(skill, ':', 3)));
    return lines;
}

}  // namespace mv
