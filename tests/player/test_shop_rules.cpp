// Shop lines, values, quotes and the trading commands over the player's state.
#include <gtest/gtest.h>

#include "formats/numbers.h"
#include "platform/system/random.h"
#include "player/shop_prices.h"
#include "player/shop_trade.h"
#include "state/new_character.h"

namespace mv {
namespace {

const std::string kSwordArticle = "Sword:Iron Sword:5:20//#20@1~150~";
const std::string kSkillArticle = "Fireball:4:2:Dam:6@2~300~";
const std::string kPotionArticle = "Potion\xD6" "3\xD6\xD6\xD6" "1\xD6" "1@3~25~Fresh today!";
const std::string kStock = "`" + kSwordArticle + "`" + kSkillArticle + "`" + kPotionArticle;
const std::string kWornSword = "Sword:Old Sword:5:10//#20^1";  // carried, damaged

PlayerState Player(double gold, const std::string& equipment = "", const std::string& skills = "") {
    PlayerState p;
    PutOnDefaultEquipment(p);
    p.PlayerGold = GameValue::Number(gold);
    p.PlayerEquipment = equipment;
    p.PlayerSkills = skills;
    p.CombatMastery = GameValue::Number(0);
    return p;
}

TEST(ShopLines, EachKindOfGoodAndOwnGood) {
    std::vector<std::string> lines;
    for (const StockArticle& a : ParseShopStock(kStock + "`Odd@4~1~")) {
        if (auto line = ShopGoodLine(a.article)) lines.push_back(*line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Iron Sword-Sword $(150)", "Fireball-Dam $(300)", "Potion $(25)"}));

    PlayerState p = Player(0, "*" + kWornSword + "*Fireball:4:2:Dam:6^2", "/Heal:2:1:HP:5");
    p.PlayerItems = "/Potion\xD6" "3\xD6\xD6\xD6" "1\xD6" "1";
    // Worn pieces, items and entries of other kinds are not offered.
    EXPECT_EQ(OwnGoodLines(p), (std::vector<std::string>{"Old Sword-Sword (10/20)", "Heal-HP"}));
}

struct ValueCase {
    const char* record;
    double mastery;
    double value, sell, repair;
};

TEST(ShopPrices, EquipmentValueSellAndRepair) {
    const std::vector<ValueCase> cases = {
        {"Sword:S:5:10//", 0, 550, 275, 50},
        {"Sword:S:5:10//", 4, 550, 330, 50},
        {"Sword:S:5:20//", 0, 600, 300, 0},
        {"Bow:B:2:0/|a:0:1|b:1:2|c:2:3|d:3:4|e:4:5|f:5:6|g:6:7|h:7:8|i:9:99/", 0, 200 + 10 + 20 - 30 - 40 + 25 + 30 - 35 - 40,
         70, 100},
        {"Sword:S:x:y//", 0, 0, 0, 100},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.record);
        const EquipRecord r = EquipRecord::Parse(c.record);
        EXPECT_EQ(EquipmentValue(r), c.value);
        EXPECT_EQ(EquipmentSellQuote(c.value, c.mastery), c.sell);
        EXPECT_EQ(RepairCost(r.durabilityValue(), 20), c.repair);
    }
    EXPECT_EQ(EquipmentSellQuote(5, 0), 3);  // halves away from zero
    EXPECT_EQ(SkillValue(SkillRecord::Parse("F:4:2:Dam:6")), 200 - 40 + 900);
    EXPECT_EQ(SkillValue(SkillRecord::Parse("H:2:1:HP:5")), 100 - 20 + 500);
    EXPECT_EQ(SkillValue(SkillRecord::Parse("M:1:1:MP:2")), 100 - 10 + 400);
    EXPECT_EQ(SkillValue(SkillRecord::Parse("Q:1:1:XX:2")), 90);
    EXPECT_EQ(SkillSellQuote(490, 2), 539);
}

// A piece of huge power is worth the largest number (the keeper pays half of
// it), and selling it leaves the gold a number no larger than the largest.
TEST(ShopPrices, HugeNumbersQuoteAndPayWithinTheLargestNumber) {
    const std::string rune = "Sword:Rune:1e307:1//#1^1";
    PlayerState p = Player(kLargestNumber - 5, "*" + rune);
    EXPECT_EQ(EquipmentValue(EquipRecord::Parse("Sword:Rune:1e307:1//")), kLargestNumber);
    const std::optional<OwnGoodQuote> q = QuoteOwnGood(p, "Rune-Sword (1/1)");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->sell, kLargestNumber / 2);
    EXPECT_NE(q->comment.find("$4.5035996273705E+15"), std::string::npos) << q->comment;
    EXPECT_EQ(SellOwnGood(p, "Rune-Sword (1/1)", q->sell), "");
    EXPECT_EQ(p.PlayerGold.asNumber(), kLargestNumber);
    EXPECT_EQ(SkillSellQuote(SkillValue(SkillRecord::Parse("Nova:1:1:Dam:1e308")), 1e308), kLargestNumber);
    EXPECT_EQ(RepairCost(-1e308, 1e308), kLargestNumber);
}

TEST(ShopQuotes, ShopGoodsShowTheCommentOrTheStandardSentence) {
    auto q = QuoteShopGood(kStock, "Iron Sword-Sword $(150)");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->articleText, kSwordArticle);
    EXPECT_EQ(q->comment, "I can sell you the Iron Sword for only $150");
    EXPECT_EQ(QuoteShopGood(kStock, "Fireball-Dam $(300)")->comment, "I can sell you this Fireball spell for only $300");
    EXPECT_EQ(QuoteShopGood(kStock, "Potion $(25)")->comment, "Fresh today!");
    EXPECT_FALSE(QuoteShopGood(kStock, "Iron Sword-Sword $(149)"));
}

TEST(ShopQuotes, OwnGoodsWordingFollowsTheDice) {
    const PlayerState p = Player(0, "*" + kWornSword + "*Sword:New Sword:5:20//#20^1", "/Heal:2:1:HP:5");
    platform::ScriptRandom({0.5, 0.7});
    auto q = QuoteOwnGood(p, "Old Sword-Sword (10/20)");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->sell, 275);
    EXPECT_EQ(q->repair, 50);
    EXPECT_EQ(q->comment, "The Old Sword is worth roughly $275 to me\nIt'll cost you $50 to repair the Old Sword");

    platform::ScriptRandom({0.9});
    q = QuoteOwnGood(p, "New Sword-Sword (20/20)");
    EXPECT_EQ(q->comment, "I will pay $300 for the New Sword");  // full durability: no repair line
    EXPECT_EQ(q->repair, 0);

    platform::ScriptRandom({0.1});
    q = QuoteOwnGood(p, "Heal-HP");
    EXPECT_EQ(q->sell, 580);
    EXPECT_EQ(q->comment, "I'll buy the Heal spell for $580");
    EXPECT_EQ(platform::ScriptedDrawsLeft(), 0u);
    platform::ClearRandomScript();
}

// Bonuses or a skill's cost can make a good's value negative: the keeper
// then offers nothing, and no sale ever takes gold from the player.
TEST(ShopQuotes, AGoodOfNegativeValueIsQuotedNothingAndSoldForNothing) {
    const std::string cursed = "Gloves:Cursed Gloves:0:10/|Curse:2:20/#10^1";
    PlayerState p = Player(30, "*" + cursed, "/Drain:50:1:XX:0");
    EXPECT_EQ(EquipmentValue(EquipRecord::Parse("Gloves:Cursed Gloves:0:10/|Curse:2:20/")), -150);
    platform::ScriptRandom({0.1, 0.1});
    const auto gloves = QuoteOwnGood(p, "Cursed Gloves-Gloves (10/10)");
    const auto drain = QuoteOwnGood(p, "Drain-XX");
    platform::ClearRandomScript();
    ASSERT_TRUE(gloves && drain);
    EXPECT_EQ(gloves->sell, 0);
    EXPECT_EQ(gloves->comment, "The Cursed Gloves is worth roughly $0 to me");
    EXPECT_EQ(drain->sell, 0);
    EXPECT_EQ(drain->comment, "I'll buy the Drain spell for $0");

    // A quote below 0 handed to the sale pays nothing either.
    EXPECT_EQ(SellOwnGood(p, "Cursed Gloves-Gloves (10/10)", -75), "");
    EXPECT_EQ(SellOwnGood(p, "Drain-XX", drain->sell), "");
    EXPECT_EQ(p.PlayerGold.asNumber(), 30);
    EXPECT_EQ(p.PlayerEquipment, "");
}

// An author may price an article below what the keeper would pay for it:
// the keeper then pays no more than her own lowest price for the same piece
// or skill, so buying and selling back never makes gold.
TEST(ShopQuotes, TheKeeperNeverPaysMoreThanHerShopSellsTheSameGoodFor) {
    const std::string helm = "Helmet:Iron Helm:2:60//";
    const PlayerState p = Player(0, "*Sword:Old Sword:5:10//#20^1*" + helm + "#60^1", "/Fireball:4:2:Dam:6");
    struct Case {
        const char* what;
        std::string stock;
        std::string line;
        double sell;
    };
    const Case cases[] = {
        {"cheap helm", "`" + helm + "#60@1~100~", "Iron Helm-Helmet (60/60)", 100},
        {"lowest of two", "`" + helm + "#60@1~300~`" + helm + "#60@1~90~", "Iron Helm-Helmet (60/60)", 90},
        {"dear helm", "`" + helm + "#60@1~900~", "Iron Helm-Helmet (60/60)", 250},
        {"not sold here", kStock, "Old Sword-Sword (10/20)", 275},
        {"another type", "`Shield:Old Sword:5:20//#20@1~10~", "Old Sword-Sword (10/20)", 275},
        {"cheap skill", "`Fireball:4:2:Dam:6@2~300~", "Fireball-Dam", 300},
        {"no shop", "", "Fireball-Dam", 1060},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ScriptRandom({0.9});
        const auto q = QuoteOwnGood(p, c.line, c.stock);
        ASSERT_TRUE(q);
        EXPECT_EQ(q->sell, c.sell);
        EXPECT_NE(q->comment.find("$" + FormatNumber(c.sell)), std::string::npos) << q->comment;
    }
    platform::ClearRandomScript();

    // Bought at 100 and sold straight back: no gold made.
    PlayerState buyer = Player(100);
    const std::string stock = "`" + helm + "#60@1~100~";
    EXPECT_EQ(BuyArticle(buyer, stock, helm + "#60@1~100~"), "");
    platform::ScriptRandom({0.9});
    const auto q = QuoteOwnGood(buyer, "Iron Helm-Helmet (60/60)", stock);
    platform::ClearRandomScript();
    ASSERT_TRUE(q);
    SellOwnGood(buyer, "Iron Helm-Helmet (60/60)", q->sell);
    EXPECT_EQ(buyer.PlayerGold.asNumber(), 100);
}

TEST(ShopTrade, BuyingNeedsTheGoldAndAnArticleOfThisShop) {
    PlayerState p = Player(100);
    EXPECT_EQ(BuyArticle(p, kStock, kSwordArticle), "You need $50 more gold!");
    EXPECT_EQ(p.PlayerGold.asNumber(), 100);
    EXPECT_EQ(p.PlayerEquipment, "");

    p.PlayerGold = GameValue::Number(300);
    EXPECT_EQ(BuyArticle(p, kStock, kSwordArticle), "");
    EXPECT_EQ(BuyArticle(p, kStock, kSwordArticle), "");  // the same quote buys again
    EXPECT_EQ(p.PlayerGold.asNumber(), 0);
    EXPECT_EQ(p.PlayerEquipment, "*Sword:Iron Sword:5:20//#20^1*Sword:Iron Sword:5:20//#20^1");

    // A quote from another shop, or none, buys nothing here.
    p.PlayerGold = GameValue::Number(1000);
    EXPECT_FALSE(BuyArticle(p, "`" + kPotionArticle, kSwordArticle));
    EXPECT_FALSE(BuyArticle(p, kStock, ""));
    EXPECT_EQ(p.PlayerGold.asNumber(), 1000);
}

TEST(ShopTrade, BoughtItemsAndSkillsJoinTheirLists) {
    PlayerState p = Player(1000);
    EXPECT_EQ(BuyArticle(p, kStock, kPotionArticle), "");
    EXPECT_EQ(p.PlayerItems, "/Potion\xD6" "3\xD6\xD6\xD6" "1\xD6" "1");
    EXPECT_EQ(BuyArticle(p, kStock, kSkillArticle), "");
    EXPECT_EQ(p.PlayerSkills, "/Fireball:4:2:Dam:6");
    EXPECT_EQ(p.PlayerGold.asNumber(), 675);
    // A skill already learned is not sold twice.
    EXPECT_EQ(BuyArticle(p, kStock, kSkillArticle), "You already know the Fireball spell!");
    EXPECT_EQ(p.PlayerGold.asNumber(), 675);
    EXPECT_EQ(p.PlayerEquipment, "");
}

// Only equipment carries the "#" durability: an item or a skill holding "#"
// is stored whole, and a piece's name may hold "#" before its own.
TEST(ShopTrade, AHashInARecordIsKeptUnlessItIsTheDurability) {
    const std::string scroll = "Scroll #1\xD6" "3\xD6\xD6\\events\\fire.mve\xD6" "1\xD6" "0";
    const std::string bolt = "Bolt #2:4:2:Dam:6";
    const std::string blade = "Sword:Blade #7:5:20//";
    const std::string scrollArticle = scroll + "@3~10~";
    const std::string boltArticle = bolt + "@2~10~";
    const std::string bladeArticle = blade + "#20@1~10~";
    const std::string stock = "`" + scrollArticle + "`" + boltArticle + "`" + bladeArticle;
    PlayerState p = Player(1000);
    EXPECT_EQ(BuyArticle(p, stock, scrollArticle), "");
    EXPECT_EQ(BuyArticle(p, stock, boltArticle), "");
    EXPECT_EQ(BuyArticle(p, stock, bladeArticle), "");
    EXPECT_EQ(p.PlayerItems, "/" + scroll);
    EXPECT_EQ(p.PlayerSkills, "/" + bolt);
    EXPECT_EQ(p.PlayerEquipment, "*" + blade + "#20^1");
    EXPECT_EQ(OwnGoodLines(p), (std::vector<std::string>{"Blade #7-Sword (20/20)", "Bolt #2-Dam"}));
    std::vector<std::string> lines;
    for (const StockArticle& a : ParseShopStock(stock))
        if (auto line = ShopGoodLine(a.article)) lines.push_back(*line);
    EXPECT_EQ(lines, (std::vector<std::string>{"Scroll #1 $(10)", "Bolt #2-Dam $(10)", "Blade #7-Sword $(10)"}));
}

TEST(ShopTrade, SellingTakesTheFirstMatchingPieceOrSkill) {
    const std::string other = "Sword:Other:1:1//#1^1";
    PlayerState p = Player(10, "*" + kWornSword + "*Fireball:4:2:Dam:6^2*" + kWornSword + "*Junk^7", "/Heal:2:1:HP:5");
    EXPECT_EQ(SellOwnGood(p, "Old Sword-Sword (10/20)", 275), "");
    EXPECT_EQ(p.PlayerGold.asNumber(), 285);
    EXPECT_EQ(p.PlayerEquipment, "*Fireball:4:2:Dam:6^2*" + kWornSword + "*Junk^7");

    EXPECT_EQ(SellOwnGood(p, "Heal-HP", 580), "");
    EXPECT_EQ(p.PlayerSkills, "");
    EXPECT_EQ(p.PlayerGold.asNumber(), 865);

    // The worn weapon is not a carried good: selling its line sells nothing.
    p.PlayerEquipment = "*" + other;
    EXPECT_FALSE(SellOwnGood(p, "Fists-Fists (99/99)", 100));
    EXPECT_EQ(p.Weapon.Name.asText(), "Fists");
    EXPECT_EQ(p.PlayerGold.asNumber(), 865);
    EXPECT_EQ(p.PlayerEquipment, "*" + other);
}

TEST(ShopTrade, RepairCostsTheQuoteAndRestoresTheMaximum) {
    PlayerState p = Player(49, "*Sword:Old Sword:5:10/|Might:0:2/\\p.bmp#20^1");
    const std::string before = p.PlayerEquipment;
    EXPECT_FALSE(RepairOwnGood(p, "Old Sword-Sword (10/20)", 50));  // too little gold
    EXPECT_EQ(p.PlayerGold.asNumber(), 49);
    EXPECT_EQ(p.PlayerEquipment, before);

    p.PlayerGold = GameValue::Number(60);
    EXPECT_EQ(RepairOwnGood(p, "Old Sword-Sword (10/20)", 50), "");
    EXPECT_EQ(p.PlayerGold.asNumber(), 10);
    EXPECT_EQ(p.PlayerEquipment, "*Sword:Old Sword:5:20/|Might:0:2/\\p.bmp#20^1");
    // Nothing left to repair, and a quote that would pay the player, change nothing.
    EXPECT_FALSE(RepairOwnGood(p, "Old Sword-Sword (20/20)", 0));
    EXPECT_FALSE(RepairOwnGood(p, "Old Sword-Sword (20/20)", -25));
    EXPECT_EQ(p.PlayerGold.asNumber(), 10);
}

// Articles of no kind, and own goods that nothing selects or no entry
// matches, trade nothing; entries of other kinds ride along untouched.
TEST(ShopTrade, DamagedOrUnselectedGoodsTradeNothing) {
    const std::string carried = "*" + kWornSword + "*Junk^7*Fireball:4:2:Dam:6^2";
    PlayerState p = Player(500, carried, "/Heal:2:1:HP:5");
    for (const std::string article : {"x@9~5~", "@~~", "Potion@~5~", "`"}) {
        SCOPED_TRACE(article);
        EXPECT_FALSE(BuyArticle(p, "`" + article, article));
    }
    for (const std::string line : {"", "Junk- (/)", "Nothing-Sword (1/1)", "Heal-MP"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(SellOwnGood(p, line, 100));
        EXPECT_FALSE(RepairOwnGood(p, line, 50));
    }
    EXPECT_EQ(p.PlayerGold.asNumber(), 500);
    EXPECT_EQ(p.PlayerEquipment, carried);
    EXPECT_EQ(p.PlayerSkills, "/Heal:2:1:HP:5");
    EXPECT_EQ(p.PlayerItems, "");

    // Selling a piece keeps the others of every kind in their order.
    EXPECT_EQ(SellOwnGood(p, "Old Sword-Sword (10/20)", 100), "");
    EXPECT_EQ(p.PlayerEquipment, "*Junk^7*Fireball:4:2:Dam:6^2");
}

}  // namespace
}  // namespace mv
