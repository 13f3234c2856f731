/*
 * Checks the carried-goods texts: player equipment entries separated by "*", each a record
 * followed by a "#" maximum durability and a "^" kind; player items separated by "/"; and learned
 * skills. Parsed entries feed lookup functions that match a displayed list text, and the build
 * functions write the entries back. Each test goes from parse to list text or find, and then to
 * build, and expects empty pieces between separators to be dropped on the way back.
 */
#include <gtest/gtest.h>

#include "formats/carried_goods.h"
#include "tests/formats/separator_bytes.h"

namespace mv {
namespace {

// The durability field 20 equals the "#20" maximum appended in the texts below, so this piece
// lists as 20/20.
const std::string kShortSword = "Sword:Short Sword:5:20/|Keen:0:2/\\images\\weapons\\short.bmp";
// Same record with durability 12 instead of 20, so against a maximum of 20 it lists as 12/20.
const std::string kWornSword = "Sword:Short Sword:5:12/|Keen:0:2/\\images\\weapons\\short.bmp";

TEST(PlayerEquipment, EntriesRoundTripWithTheirListText) {
    // A fresh piece, a worn one, a bought skill (kind 2, no maximum) and an
    // empty piece between separators.
    const std::string text = "*" + kShortSword + "#20^1*" + kWornSword + "#20^1**Fireball:4:2:Dam:6^2";
    // The "**" before the skill makes an empty piece, which is why four separators give three
    // entries.
    const auto entries = ParsePlayerEquipment(text);
    ASSERT_EQ(entries.size(), 3u);
    // List text is name, dash, type, then current and maximum durability in parentheses.
    EXPECT_EQ(entries[0].ListText(), "Short Sword-Sword (20/20)");
    EXPECT_EQ(entries[1].ListText(), "Short Sword-Sword (12/20)");
    EXPECT_EQ(entries[1].equip().bonuses.size(), 1u);
    EXPECT_TRUE(entries[0].isEquipment());
    EXPECT_FALSE(entries[2].isEquipment());
    // The skill text carries no "#" part, so it has no maximum.
    EXPECT_FALSE(entries[2].hasMaxDurability);
    EXPECT_EQ(entries[2].record, "Fireball:4:2:Dam:6");
    // Written back without the empty piece, each entry as it stood.
    EXPECT_EQ(BuildPlayerEquipment(entries), "*" + kShortSword + "#20^1*" + kWornSword + "#20^1*Fireball:4:2:Dam:6^2");
}

TEST(PlayerEquipment, ACommandActsOnTheFirstMatchingPieceOfKindOne) {
    // FromListRecord takes a bare record, and Build appends a maximum equal to its durability of
    // 20 and the kind 1.
    const InventoryEquipEntry fresh = InventoryEquipEntry::FromListRecord(kShortSword);
    EXPECT_EQ(fresh.Build(), kShortSword + "#20^1");
    InventoryEquipEntry stored = fresh;
    stored.kind = "3";
    const std::vector<InventoryEquipEntry> entries = {stored, fresh, fresh};
    // Index 0 is the kind 3 copy and is skipped, so the first match is index 1 even though index 2
    // matches as well.
    EXPECT_EQ(FindCarriedEquipment(entries, "Short Sword-Sword (20/20)"), 1u);  // the kind 3 copy is not listed
    // A maximum of 21 differs from the stored 20, and the text comparison is exact.
    EXPECT_FALSE(FindCarriedEquipment(entries, "Short Sword-Sword (20/21)"));
    EXPECT_TRUE(ParsePlayerEquipment("").empty());
    // A damaged entry keeps what it has and lists with empty parts.
    const auto damaged = InventoryEquipEntry::Parse("Bow");
    EXPECT_EQ(damaged.ListText(), "-Bow (/)");
    EXPECT_FALSE(damaged.isEquipment());
}

TEST(PlayerItems, ItemsListAsNameAndUsesLeft) {
    // The potion's second field, 0, is the count its list text shows in parentheses.
    const std::string potion = "Potion" OE "0" OE OC "&Player Level:2" OE "\\events\\heal.mve" OE "1" OE "1";
    const std::string key = "Old Key" OE "1" OE OE OE "0" OE "0";
    // The "//" leaves an empty piece between the two items, which BuildPlayerItems drops when
    // writing them back.
    const std::string text = "/" + potion + "//" + key;
    const auto items = ParsePlayerItems(text);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(CarriedItemListText(items[0]), "Potion(0)");
    EXPECT_EQ(FindCarriedItem(items, "Old Key(1)"), 1u);
    // List text has no space before the parenthesis, so this spaced form does not match.
    EXPECT_FALSE(FindCarriedItem(items, "Old Key (1)"));
    EXPECT_EQ(BuildPlayerItems(items), "/" + potion + "/" + key);
}

TEST(PlayerSkills, SkillsAreFoundByNameAndKind) {
    const auto skills = ParseSkillList("/Fireball:4:2:Dam:6/Mend:3:1:HP:5");
    // A skill key joins the first and fourth fields, and Mend's fourth field is HP.
    EXPECT_EQ(FindLearnedSkill(skills, "Mend-HP"), 1u);
    EXPECT_FALSE(FindLearnedSkill(skills, "Mend-Dam"));
}

}  // namespace
}  // namespace mv
