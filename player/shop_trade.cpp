/*
 * Carries out a shop's buy, sell and repair commands on the player's state. Each command edits the
 * carried equipment, items, skills and gold strings only when it succeeds. It returns an empty
 * optional when nothing applies, a message when the command is refused, or an empty string to
 * clear the comment box. Gold moves only after the goods have changed.
 */
#include "player/shop_trade.h"

#include <algorithm>

#include "formats/action_parts.h"
#include "formats/article_entry.h"
#include "formats/carried_goods.h"
#include "formats/numbers.h"
#include "player/shop_prices.h"

namespace mv {

namespace {

// The quoted article must match an article's raw text exactly, so a quote from another shop's
// stock finds nothing here.
bool InStock(std::string_view stock, std::string_view articleText) {
    for (const StockArticle& s : ParseShopStock(stock))
        if (s.text == articleText) return true;
    return false;
}

// Takes a negative amount to spend gold.
void AddGold(PlayerState& p, double amount) { p.PlayerGold = GameValue::Number(p.PlayerGold.asNumber() + amount); }

// An equipment article's record ("EquipRecord#durability") as a carried
// entry; a record without its "#" starts at its own durability.
InventoryEquipEntry BoughtPiece(const ShopArticle& a) {
    // A record with no "#" is read as a list record. Otherwise "^1" is appended to parse it, and
    // the entry's kind is then taken from the article.
    if (a.article.record.find('#') == std::string::npos) return InventoryEquipEntry::FromListRecord(a.article.record);
    InventoryEquipEntry e = InventoryEquipEntry::Parse(a.article.record + "^1");
    e.kind = a.article.kind;
    return e;
}

}  // namespace

CommentChange BuyArticle(PlayerState& p, std::string_view stock, std::string_view quotedArticle) {
    // A quote of another shop, or none, buys nothing.
    if (quotedArticle.empty() || !InStock(stock, quotedArticle)) return std::nullopt;
    const ShopArticle a = ShopArticle::Parse(quotedArticle);
    const std::optional<ArticleKind> kind = ArticleKindFromField(a.article.kind);
    // An article of unreadable kind buys nothing.
    if (!kind) return std::nullopt;

    const double price = NumberOf(a.price);
    const double gold = p.PlayerGold.asNumber();
    // A price of 150 against 100 gold answers "You need $50 more gold!", and nothing changes.
    if (price > gold) return "You need $" + FormatNumber(price - gold) + " more gold!";

    switch (*kind) {
        case ArticleKind::Item: p.PlayerItems += kCarriedItemSeparator + a.ContentRecord(); break;
        case ArticleKind::Equipment:
            p.PlayerEquipment += kCarriedEquipmentSeparator + BoughtPiece(a).Build();
            break;
        case ArticleKind::Skill: {
            const SkillRecord skill = SkillRecord::Parse(a.ContentRecord());
            // This is checked after the gold, so a player short of gold sees that message even for
            // a known skill.
            if (FindLearnedSkill(ParseSkillList(p.PlayerSkills), SkillKey(skill)))
                return "You already know the " + skill.name + " spell!";
            // Learned skills are "/"-separated, which is how LearnedSkillLines splits them.
            p.PlayerSkills += "/" + a.ContentRecord();
            break;
        }
    }
    // Gold is only taken once the good has been added.
    AddGold(p, -price);
    return std::string();
}

CommentChange SellOwnGood(PlayerState& p, std::string_view selectedOwnGood, double sellQuote) {
    std::vector<InventoryEquipEntry> kept;
    bool sold = false;
    // Only the first matching piece of equipment kind is removed, so a duplicate stays.
    for (const InventoryEquipEntry& e : ParsePlayerEquipment(p.PlayerEquipment)) {
        if (!sold && e.isEquipment() && e.ListText() == selectedOwnGood) {
            sold = true;
            continue;
        }
        kept.push_back(e);  // entries of other kinds stay as they are
    }
    // Rebuilt even when nothing matched.
    p.PlayerEquipment = BuildPlayerEquipment(kept);
    // A skill is sold only when no piece matched the line.
    if (!sold) {
        std::vector<SkillRecord> skills = ParseSkillList(p.PlayerSkills);
        if (const std::optional<std::size_t> i = FindLearnedSkill(skills, selectedOwnGood)) {
            skills.erase(skills.begin() + static_cast<std::ptrdiff_t>(*i));
            p.PlayerSkills = BuildSkillList(skills);
            sold = true;
        }
    }
    // Nothing found leaves the gold untouched and the comment as it was.
    if (!sold) return std::nullopt;
    AddGold(p, std::max(0.0, sellQuote));  // a sale never costs the player gold
    return std::string();
}

CommentChange RepairOwnGood(PlayerState& p, std::string_view selectedOwnGood, double repairQuote) {
    std::vector<InventoryEquipEntry> entries = ParsePlayerEquipment(p.PlayerEquipment);
    const std::optional<std::size_t> i = FindCarriedEquipment(entries, selectedOwnGood);
    // A missing piece, a quote of 0 or below, or too little gold changes nothing.
    if (!i || repairQuote <= 0 || p.PlayerGold.asNumber() < repairQuote) return std::nullopt;

    InventoryEquipEntry& e = entries[*i];
    // Writes the maximum into field 3 of the record's first "/"-part, padding it to four
    // ":"-fields. "a:b:c:12/x" with a maximum of 30 becomes "a:b:c:30/x", and later parts are
    // kept.
    std::vector<std::string_view> parts = SplitAll(e.record, '/');
    std::vector<std::string> head;
    for (std::string_view f : SplitAll(parts[0], ':')) head.emplace_back(f);
    head.resize(std::max<std::size_t>(head.size(), 4));
    head[3] = e.maxDurability;
    std::string record = JoinFields(head, ':');
    for (std::size_t k = 1; k < parts.size(); ++k) {
        record += '/';
        record += parts[k];
    }
    e.record = std::move(record);
    p.PlayerEquipment = BuildPlayerEquipment(entries);
    AddGold(p, -repairQuote);
    return std::string();
}

}  // namespace mv
