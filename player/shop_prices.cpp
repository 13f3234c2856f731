/*
 * Lists and prices the goods a shop window shows. ShopGoodLine and OwnGoodLines build the list
 * lines, and the two quote functions later find the clicked good by rebuilding those same lines. A
 * quote on the shop's side returns the article's raw text, which becomes the quoted article a
 * purchase checks. A quote on the player's side values the piece or skill, raises it by combat
 * mastery and caps it at the shop's own selling price. It also rolls the dice to choose each
 * sentence's wording.
 */
#include "player/shop_prices.h"

#include <algorithm>
#include <cmath>

#include "formats/article_entry.h"
#include "formats/numbers.h"
#include "platform/system/random.h"

namespace mv {

namespace {

// Splits a ShopStock text into articles; SplitSkippingEmpty drops empty pieces, so a leading or
// doubled "`" makes no empty article.
constexpr char kStockSeparator = '`';

// The price goes in as raw text, giving lines such as "Name-Type $(120)".
std::string PriceTag(const ShopArticle& a) { return " $(" + a.price + ")"; }

// One roll of the dice, re-seeded first: true for the first wording.
bool FirstWording() {
    // Re-seeded before every roll, so each sentence of a quote picks its wording on its own.
    platform::Randomize();
    return platform::Rnd() <= 0.5;
}

// Kept in the number rule's range: the price quoted is the price paid.
double RaisedByMastery(double value, double combatMastery) {
    // value × (1 + 0.05 × mastery): 200 at mastery 3 gives 200 + 200 × 3 × 0.05 = 230.
    return KeptInRange(value + value * combatMastery * 0.05);
}

// The lowest price at which the shop sells the good whose key (Name "-" Type
// for a piece, Name "-" Kind for a skill) is `key`, if it sells it at all.
std::optional<double> LowestStockPrice(std::string_view stock, ArticleKind kind, const std::string& key) {
    // Stays empty when no article of this kind has the key; with duplicates, the smallest price
    // wins.
    std::optional<double> lowest;
    for (const StockArticle& s : ParseShopStock(stock)) {
        // An unreadable kind field gives an empty optional, which never equals `kind`, so that
        // article is skipped.
        if (ArticleKindFromField(s.article.article.kind) != kind) continue;
        const std::string record = s.article.ContentRecord();
        const std::string articleKey =
            kind == ArticleKind::Skill ? SkillKey(SkillRecord::Parse(record)) : EquipKey(EquipRecord::Parse(record));
        if (articleKey != key) continue;
        const double price = NumberOf(s.article.price);
        if (!lowest || price < *lowest) lowest = price;
    }
    return lowest;
}

// A keeper never pays more for a good than the price at which the shop
// sells the same good: otherwise buying and selling back makes gold from
// nothing.
double CappedByStock(double offer, std::string_view stock, ArticleKind kind, const std::string& key) {
    const std::optional<double> price = LowestStockPrice(stock, kind, key);
    // An offer of 150 against a stock price of 120 becomes 120; a good the shop doesn't sell keeps
    // its 150.
    return price ? std::min(offer, *price) : offer;
}

}  // namespace

// Each article keeps its raw text, which QuoteShopGood hands out and the purchase later matches
// exactly.
std::vector<StockArticle> ParseShopStock(std::string_view stock) {
    std::vector<StockArticle> out;
    for (std::string_view piece : SplitSkippingEmpty(stock, kStockSeparator))
        out.push_back({std::string(piece), ShopArticle::Parse(piece)});
    return out;
}

std::optional<std::string> ShopGoodLine(const ShopArticle& a) {
    const std::string record = a.ContentRecord();
    // An unreadable kind becomes ArticleKind{0}; any value the cases don't list falls through to
    // the empty result below.
    switch (ArticleKindFromField(a.article.kind).value_or(ArticleKind{0})) {
        case ArticleKind::Equipment: return EquipKey(EquipRecord::Parse(record)) + PriceTag(a);
        case ArticleKind::Skill: return SkillKey(SkillRecord::Parse(record)) + PriceTag(a);
        case ArticleKind::Item: return ItemRecord::Parse(record).name + PriceTag(a);
    }
    return std::nullopt;
}

// Only carried entries of equipment kind are listed, then the skills. The same forms are what
// QuoteOwnGood matches.
std::vector<std::string> OwnGoodLines(const PlayerState& p) {
    std::vector<std::string> lines;
    for (const InventoryEquipEntry& e : ParsePlayerEquipment(p.PlayerEquipment))
        if (e.isEquipment()) lines.push_back(e.ListText());
    for (const SkillRecord& s : ParseSkillList(p.PlayerSkills)) lines.push_back(SkillKey(s));
    return lines;
}

double EquipmentValue(const EquipRecord& record) {
    // Power 5, durability 20 and a +2 strength bonus give 500 + 100 + 2 × 10 = 620, with each
    // bonus signed by BonusKindDirection.
    double v = record.powerValue() * 100 + record.durabilityValue() * 5;
    for (const BonusEntry& b : record.bonuses) {
        const std::optional<BonusKind> kind = b.bonusKind();
        // A bonus whose kind can't be read adds nothing to the value.
        if (!kind) continue;
        const BonusStat stat = BonusKindStat(*kind);
        const double weight = stat == BonusStat::Strength || stat == BonusStat::Defence ? 10 : 5;
        v += BonusKindDirection(*kind) * b.amountValue() * weight;
    }
    return KeptInRange(v);
}

// A piece or skill whose bonuses or cost make its value negative is worth
// nothing to the keeper: she never asks gold for taking it.
double EquipmentSellQuote(double value, double combatMastery) {
    // 620 at mastery 0 gives 310; 625 gives 312.5, which std::round takes to 313.
    return std::max(0.0, std::round(RaisedByMastery(value, combatMastery) / 2));
}

double RepairCost(double currentDurability, double maxDurability) {
    // Durability 22 of a maximum 30 gives (30 − 22) × 5 = 40.
    return KeptInRange(std::round((maxDurability - currentDurability) * 5));
}

double SkillValue(const SkillRecord& skill) {
    // Level 2, cost 5 and a damage amount of 3 give 200 − 50 + 450 = 600.
    double v = skill.levelValue() * 100 - skill.costValue() * 10;
    // A skill of no readable kind is worth its level and cost terms alone.
    if (const std::optional<SkillKind> kind = skill.skillKind()) {
        switch (*kind) {
            case SkillKind::Damage: v += skill.amountValue() * 150; break;
            case SkillKind::Heal: v += skill.amountValue() * 100; break;
            case SkillKind::RestoreSkillPoints: v += skill.amountValue() * 200; break;
        }
    }
    return KeptInRange(v);
}

double SkillSellQuote(double value, double combatMastery) {
    // Unlike equipment, a skill is quoted at its full raised value, not at half.
    return std::max(0.0, std::round(RaisedByMastery(value, combatMastery)));
}

// The first article whose rebuilt line equals the clicked line answers. Its raw text is what a
// purchase later checks against the stock.
std::optional<ShopGoodQuote> QuoteShopGood(std::string_view stock, std::string_view line) {
    for (const StockArticle& s : ParseShopStock(stock)) {
        if (ShopGoodLine(s.article) != line) continue;
        ShopGoodQuote q{s.text, s.article.comment};
        // An article without its own comment gets a stock sentence, with the price as raw text.
        if (q.comment.empty()) {
            const std::string record = s.article.ContentRecord();
            if (ArticleKindFromField(s.article.article.kind) == ArticleKind::Skill)
                q.comment = "I can sell you this " + SkillRecord::Parse(record).name + " spell for only $" +
                            s.article.price;
            else
                q.comment = "I can sell you the " +
                            (ArticleKindFromField(s.article.article.kind) == ArticleKind::Item
                                 ? ItemRecord::Parse(record).name
                                 : EquipRecord::Parse(record).name) +
                            " for only $" + s.article.price;
        }
        return q;
    }
    return std::nullopt;
}

std::optional<OwnGoodQuote> QuoteOwnGood(const PlayerState& p, std::string_view line, std::string_view stock) {
    // CombatMastery is written by UpdateStats, so this follows the level the panel last showed.
    const double mastery = p.CombatMastery.asNumber();
    const std::vector<InventoryEquipEntry> carried = ParsePlayerEquipment(p.PlayerEquipment);
    // Carried equipment is searched before skills, so a piece wins when a skill has the same line.
    if (const std::optional<std::size_t> i = FindCarriedEquipment(carried, line)) {
        const EquipRecord record = carried[*i].equip();
        // The maximum comes from the carried entry, and the current durability from its record.
        const double maximum = NumberOf(carried[*i].maxDurability);
        OwnGoodQuote q;
        q.sell = CappedByStock(EquipmentSellQuote(EquipmentValue(record), mastery), stock, ArticleKind::Equipment,
                               EquipKey(record));
        q.repair = RepairCost(record.durabilityValue(), maximum);
        const std::string sell = FormatZero(q.sell);
        q.comment = FirstWording() ? "The " + record.name + " is worth roughly $" + sell + " to me"
                                   : "I will pay $" + sell + " for the " + record.name;
        // The repair sentence is added only when durability is below the maximum, but q.repair is
        // set either way.
        if (maximum > record.durabilityValue()) {
            const std::string repair = FormatZero(q.repair);
            q.comment += "\n";
            q.comment += FirstWording() ? "Repairs for the " + record.name + " will cost you $" + repair
                                        : "It'll cost you $" + repair + " to repair the " + record.name;
        }
        return q;
    }
    const std::vector<SkillRecord> skills = ParseSkillList(p.PlayerSkills);
    if (const std::optional<std::size_t> i = FindLearnedSkill(skills, line)) {
        const SkillRecord& skill = skills[*i];
        OwnGoodQuote q;
        // The shop pays the amount the keeper names.
        q.sell = CappedByStock(SkillSellQuote(SkillValue(skill), mastery), stock, ArticleKind::Skill, SkillKey(skill));
        const std::string offer = FormatZero(q.sell);
        q.comment = FirstWording() ? "I'll buy the " + skill.name + " spell for $" + offer
                                   : "I can spare $" + offer + " for the " + skill.name + " spell";
        return q;
    }
    // A line that names neither a carried piece nor a learned skill gets no quote.
    return std::nullopt;
}

}  // namespace mv
