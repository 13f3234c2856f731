/*
 * Turns the player's state into the texts of the battle window's player panel and its skill, item
 * and weapon lists. Skills and items arrive as '/'-separated records whose fields are split on a
 * separator character and picked by position. Weapons come from the parsed equipment entries.
 */
#include "combat/battle_panel.h"

#include "formats/carried_goods.h"
#include "formats/numbers.h"
#include "formats/separated_fields.h"
#include "player/stats_panel.h"

namespace mv {
namespace {

double N(const GameValue& v) { return v.asNumber(); }

// A field past the end comes back as an empty string, so "a:b" at index 2 gives "".
std::string Field(std::string_view text, char separator, std::size_t index) {
    const std::vector<std::string_view> pieces = SplitAll(text, separator);
    return index < pieces.size() ? std::string(pieces[index]) : std::string();
}

}  // namespace

std::string BattleProtection(const PlayerState& p) {
    return FormatZero(N(p.PlayerDefence) + N(p.Armour.Power) + N(p.Shield.Power) + N(p.Helmet.Power) +
                      N(p.Boots.Power));
}

std::array<std::string, 10> BattlePanelTexts(const PlayerState& p) {
    std::array<std::string, 10> t;
    t[0] = p.PlayerName.asText();
    t[1] = p.PlayerRace.asText();
    t[2] = p.PlayerStrength.asText();
    t[3] = p.PlayerDefence.asText();
    t[4] = p.PlayerHP.asText() + "/" + p.PlayerMaxHP.asText();
    t[5] = p.PlayerSP.asText() + "/" + p.PlayerMaxSP.asText();
    t[6] = HitRange(p);  // the same range as the game window's panel
    t[8] = p.PlayerSpellpower.asText();
    t[9] = BattleProtection(p);
    return t;
}

std::vector<std::string> BattleSkillLines(std::string_view playerSkills, double spellpower) {
    std::vector<std::string> lines;
    for (std::string_view skill : SplitSkippingEmpty(playerSkills, '/')) {
        // The third ':' field is compared with spellpower. For example, "a:b:5:c" is skipped at
        // spellpower 3 and gives "a-c" at 5.
        if (NumberOf(Field(skill, ':', 2)) > spellpower) continue;
        lines.push_back(Field(skill, ':', 0) + "-" + Field(skill, ':', 3));
    }
    return lines;
}

std::vector<std::string> BattleItemLines(std::string_view playerItems) {
    std::vector<std::string> lines;
    for (std::string_view item : SplitSkippingEmpty(playerItems, '/')) {
        // Only records whose sixth field is exactly "1" are kept, so a record with fewer fields is
        // dropped.
        if (Field(item, '\xD6', 5) != "1") continue;
        lines.push_back(Field(item, '\xD6', 0) + "(" + Field(item, '\xD6', 1) + ")");
    }
    return lines;
}

std::vector<std::string> BattleWeaponLines(std::string_view playerEquipment) {
    // The carried goods' own list line, which the weapon change looks for.
    std::vector<std::string> lines;
    for (const InventoryEquipEntry& entry : ParsePlayerEquipment(playerEquipment)) {
        // Entries that are not equipment, or whose equip type is unknown, never reach the list.
        if (!entry.isEquipment()) continue;
        const std::optional<EquipType> type = entry.equip().equipType();
        if (type && IsWeaponClass(*type)) lines.push_back(entry.ListText());
    }
    return lines;
}

}  // namespace mv
