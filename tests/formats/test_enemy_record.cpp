/*
 * Checks enemy records: colon-separated fields with name and class first, then stats, a picture
 * path stored with grave accents and a flee flag, then skills after a "," and rewards after a
 * second ",". Parse keeps every field as text, typed accessors interpret those fields, and Build
 * must give back the same bytes. Also covered: short records, dashes in names, weapon class and
 * flee parsing, empty-stat defaults, and the kind of an article derived from its display key.
 */
#include <gtest/gtest.h>

#include "formats/enemy_record.h"

namespace mv {
namespace {

// The goblin of the enemy records, its picture \images\enemypics\goblin.bmp
// stored with a grave accent for every "\".
const std::string kGoblin =
    "Goblin:Warrior:30:1:2:5:6:4:3:3:20:15:1:2:1:1:10:1:`images`enemypics`goblin.bmp:1,,|Iron Sword-Sword:50:1";
// Empty picture field before a flee flag of 0, two "/"-led skills, and nothing after the final ","
// so there are no rewards.
const std::string kWitch =
    "Witch:Mage:25:40:1:2:3:2:4:4:35:20:3:1:1:2:10:15::0,/Fireball:4:2:Dam:6/Mend:5:1:HP:4,";

TEST(EnemyRecord, ReadsTheGoblin) {
    const EnemyRecord r = EnemyRecord::Parse(kGoblin);
    EXPECT_EQ(EnemyKey(r), "Goblin-Warrior");
    // The class field "Warrior" is read into its enum while the raw text stays in the record.
    EXPECT_EQ(r.classKind(), EnemyClass::Warrior);
    EXPECT_EQ(r.hitPoints, "30");
    EXPECT_EQ(r.weapon(), EnemyWeapon::Sword);
    EXPECT_EQ(r.weaponPower, "5");
    EXPECT_EQ(r.attack, "6");
    EXPECT_EQ(r.experience, "20");
    EXPECT_EQ(r.gold, "15");
    EXPECT_EQ(r.hpPotionPower, "10");
    EXPECT_EQ(r.mpPotionPower, "1");
    EXPECT_EQ(r.storedPicture, "`images`enemypics`goblin.bmp");
    EXPECT_EQ(r.picturePath(), "\\images\\enemypics\\goblin.bmp");
    // The flee field is "1", the one value these tests expect to allow fleeing.
    EXPECT_TRUE(r.playerCanFlee());
    EXPECT_TRUE(r.skills.empty());
    ASSERT_EQ(r.rewards.size(), 1u);
    // A reward is a display key and a chance of 50, plus a third field; its kind comes from the
    // key.
    EXPECT_EQ(r.rewards[0], (ArticleEntry{"Iron Sword-Sword", "50", "1"}));
    EXPECT_EQ(r.rewards[0].articleKind(), ArticleKind::Equipment);
}

TEST(EnemyRecord, ReadsTheWitch) {
    const EnemyRecord r = EnemyRecord::Parse(kWitch);
    EXPECT_EQ(EnemyKey(r), "Witch-Mage");
    EXPECT_EQ(r.weapon(), EnemyWeapon::Fists);
    EXPECT_EQ(r.storedPicture, "");
    EXPECT_EQ(r.picturePath(), "");
    // A flee field of "0" means the player cannot flee.
    EXPECT_FALSE(r.playerCanFlee());
    ASSERT_EQ(r.skills.size(), 2u);
    EXPECT_EQ(SkillKey(r.skills[1]), "Mend-HP");
    EXPECT_TRUE(r.rewards.empty());
}

TEST(EnemyRecord, WritesBackTheSameBytes) {
    // The third text has every optional section empty; the fourth has a dash in the name, a
    // repeated skill, and item and skill rewards.
    for (const std::string& text : {kGoblin, kWitch,
                                    std::string("Orc:Both:1:1:3:1:1:1:1:1:1:1:1:1:1:1:1:1::1,,"),  // no skills, rewards, picture
                                    std::string("Wood-Elf:Mage:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1::0,/Zap:1:1:Dam:2/Zap:1:1:Dam:2,|Potion:10:3|Fireball-Dam:100:2")}) {
        EXPECT_EQ(EnemyRecord::Parse(text).Build(), text);
    }
}

TEST(EnemyRecord, PicturePathsUseTheGraveAccent) {
    EnemyRecord r;
    // Each "\" is stored as "`" so the record can sit inside the "\"-separated enemy list.
    r.setPicturePath("\\images\\enemypics\\orc.bmp");
    EXPECT_EQ(r.storedPicture, "`images`enemypics`orc.bmp");
    EXPECT_EQ(r.Build().find('\\'), std::string::npos);  // nothing breaks the "\"-separated enemy list
    EXPECT_EQ(EnemyPictureFromStored(StoredEnemyPicture("\\a\\b.bmp")), "\\a\\b.bmp");
}

TEST(EnemyRecord, ShortRecordsReadAsEmptyFields) {
    const EnemyRecord r = EnemyRecord::Parse("Orc");
    EXPECT_EQ(EnemyKey(r), "Orc-");
    EXPECT_EQ(r.hitPoints, "");
    // An empty weapon class field names no weapon.
    EXPECT_FALSE(r.weapon());
    EXPECT_FALSE(r.playerCanFlee());
    // Build fills every missing field: 19 colons give the 20 fields, then two commas close the
    // empty skill and reward sections.
    EXPECT_EQ(r.Build(), "Orc" + std::string(19, ':') + ",,");
    EXPECT_EQ(EnemyKeyOfText("Orc"), "Orc-");
    // Even an empty text gives a key, made of the empty name, a dash and the empty class.
    EXPECT_EQ(EnemyKeyOfText(""), "-");
}

TEST(EnemyRecord, KeyWithDashesInTheName) {
    // The key joins the first two fields with a dash, so a dash inside the name passes through
    // unchanged.
    EXPECT_EQ(EnemyKeyOfText("Wood-Elf:Mage:1"), "Wood-Elf-Mage");
    EXPECT_EQ(EnemyKey(EnemyRecord::Parse("Wood-Elf:Mage:1")), "Wood-Elf-Mage");
}

TEST(EnemyRecord, WeaponClassAndFleeFlag) {
    // Only the values 1 to 3 name a weapon, and they are read as numbers, so "3.0" is a bow as
    // well.
    const std::vector<std::pair<std::string, std::optional<EnemyWeapon>>> weapons = {
        {"1", EnemyWeapon::Fists}, {"2", EnemyWeapon::Sword}, {"3", EnemyWeapon::Bow},
        {"3.0", EnemyWeapon::Bow}, {"0", std::nullopt},       {"4", std::nullopt},
        {"", std::nullopt},        {"x", std::nullopt},
    };
    for (const auto& [field, weapon] : weapons) {
        EnemyRecord r;
        r.weaponClass = field;
        EXPECT_EQ(r.weapon(), weapon) << field;
    }
    // Empty, word, padded and zero-led values all read as no fleeing, while the goblin's plain "1"
    // allows it.
    for (const std::string flee : {"0", "", "yes", "1 ", "01"}) {
        EnemyRecord r;
        r.canFlee = flee;
        EXPECT_FALSE(r.playerCanFlee()) << flee;
    }
}

TEST(EnemyRecord, EmptyStatBoxesBecomeOne) {
    // All 16 stat fields are empty, as is the picture; the flee flag is 0.
    EnemyRecord r = EnemyRecord::Parse("Bat:Warrior::::::::::::::::::0,,");
    r.weaponClass = "1";
    // The defaults fill each empty stat box with 1 but leave the picture field empty.
    ApplyEmptyDefaults(EnemyStatsFields(), r);
    EXPECT_EQ(r.Build(), "Bat:Warrior:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1::0,,");  // the picture stays empty
}

TEST(ArticleKind, FromTheDisplayKey) {
    // Keys with dashes in odd places, and one with a lower-case skill word, show which suffixes
    // make equipment or skills and which fall back to item.
    const std::vector<std::pair<std::string, ArticleKind>> cases = {
        {"Iron Sword-Sword", ArticleKind::Equipment}, {"Cap-Helmet", ArticleKind::Equipment},
        {"Fireball-Dam", ArticleKind::Skill},         {"Mend-HP", ArticleKind::Skill},
        {"Potion", ArticleKind::Item},                {"Iron-Sword", ArticleKind::Equipment},
        {"Wood-Elf", ArticleKind::Item},              {"Big-MP-Potion", ArticleKind::Skill},
        {"A-B-Sword", ArticleKind::Item},             {"Mend-hp", ArticleKind::Item},
        {"-", ArticleKind::Item},                     {"", ArticleKind::Item},
    };
    for (const auto& [key, kind] : cases) EXPECT_EQ(ArticleKindOfDisplayKey(key), kind) << key;
    // A skill is stored as kind field 2, the same kind seen on bought skills in the carried goods;
    // empty or unknown fields give no kind.
    EXPECT_EQ(ArticleKindField(ArticleKind::Skill), "2");
    EXPECT_FALSE(ArticleKindFromField("4"));
    EXPECT_FALSE(ArticleKindFromField(""));
}

TEST(ArticleList, ReadsRewardsWithEmptyPiecesSkipped) {
    // The doubled "|" leaves an empty piece, which is skipped rather than read as an empty reward.
    const std::vector<ArticleEntry> list = ParseArticleList("|Iron Sword-Sword:50:1||Potion:10:3");
    ASSERT_EQ(list.size(), 2u);
    // The second field is read as the chance, 10 for the potion.
    EXPECT_EQ(list[1].chanceValue(), 10);
    EXPECT_EQ(list[1].articleKind(), ArticleKind::Item);
    EXPECT_EQ(BuildArticleList(list), "|Iron Sword-Sword:50:1|Potion:10:3");
}

}  // namespace
}  // namespace mv
