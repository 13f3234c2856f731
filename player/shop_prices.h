#pragma once
// What the shop lists and what the keeper quotes: the lines of the shop's
// goods and of the player's goods, the value of a carried piece or a learned
// skill, and the keeper's sentences. Lines are keys: the quote and the
// trading commands find their good by rebuilding the same line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/action_parts.h"
#include "formats/carried_goods.h"
#include "state/game_state.h"

namespace mv {

// One article of the shop's stock with its raw text (behind its grave accent).
struct StockArticle {
    std::string text;
    ShopArticle article;
};

// The articles of a ShopStock text ("`"-prefixed), empty pieces skipped.
std::vector<StockArticle> ParseShopStock(std::string_view stock);

// The shop-goods line of an article: Name "-" Type " $(" price ")" for
// equipment, Name "-" Kind " $(" price ")" for a skill, Name " $(" price ")"
// for an item; nothing for another kind.
std::optional<std::string> ShopGoodLine(const ShopArticle& article);

// The player's goods the shop deals in: carried equipment of kind 1, then
// the learned skills (Name "-" Kind). Carried items are not listed.
std::vector<std::string> OwnGoodLines(const PlayerState& p);

// The value of a carried piece: power x 100 + current durability x 5 and its
// bonuses (strength and defence x 10, agility and speed x 5, signed).
double EquipmentValue(const EquipRecord& record);
// Half the value raised by 5 % per point of combat mastery, to the nearest
// whole number (halves away from zero); never below 0.
double EquipmentSellQuote(double value, double combatMastery);
// 5 gold per missing point of durability.
double RepairCost(double currentDurability, double maxDurability);
// The value of a learned skill: level x 100 - cost x 10 + amount x 150
// (damage), 100 (heal) or 200 (skill points).
double SkillValue(const SkillRecord& skill);
// What the shop pays for a skill: its value raised by 5 % per point of
// combat mastery, to the nearest whole number; never below 0.
double SkillSellQuote(double value, double combatMastery);

// The keeper's answer to a click on a line of the shop's goods: the article
// (its raw text) and the comment to show.
struct ShopGoodQuote {
    std::string articleText;
    std::string comment;
};
std::optional<ShopGoodQuote> QuoteShopGood(std::string_view stock, std::string_view line);

// The keeper's answer to a click on a line of the player's goods: what a
// sale and a repair fetch, and the comment. Rolls the dice for the wording.
// The offer is at most the lowest price at which `stock` (the open shop's
// ShopStock) sells the same piece or skill.
struct OwnGoodQuote {
    double sell = 0;
    double repair = 0;
    std::string comment;
};
std::optional<OwnGoodQuote> QuoteOwnGood(const PlayerState& p, std::string_view line, std::string_view stock = {});

}  // namespace mv
