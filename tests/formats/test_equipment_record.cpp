/*
 * Checks equipment records: type, name, power and durability separated by ":", then a "/" section
 * of "|"-led bonuses and a final "/" section holding the picture path. Parse keeps each field as
 * text, value accessors read the numbers, and Build must reproduce the exact bytes, empty fields
 * included. Also covered: tolerance for short or shifted records, exact matching of type words,
 * the eight bonus kinds with their stat and direction, and lenient reading of bonus lists.
 */
#include <gtest/gtest.h>

#include "formats/equipment_record.h"

namespace mv {
namespace {

TEST(EquipRecord, ReadsTheCompleteExample) {
    // The "/" splits the record into three sections: the four base fields, the bonuses, and the
    // picture.
    const std::string text = "Sword:Iron Sword:5:40/|Might:0:2|Clumsy:6:1/\\images\\weapons\\ironsword.bmp";
    const EquipRecord r = EquipRecord::Parse(text);
    EXPECT_EQ(r.type, "Sword");
    EXPECT_EQ(r.equipType(), EquipType::Sword);
    EXPECT_EQ(r.name, "Iron Sword");
    EXPECT_EQ(r.powerValue(), 5);
    EXPECT_EQ(r.durabilityValue(), 40);
    ASSERT_EQ(r.bonuses.size(), 2u);
    // A bonus is a name, a kind field and an amount; kind 0 raises strength.
    EXPECT_EQ(r.bonuses[0], (BonusEntry{"Might", "0", "2"}));
    EXPECT_EQ(r.bonuses[1], (BonusEntry{"Clumsy", "6", "1"}));
    EXPECT_EQ(r.picture, "\\images\\weapons\\ironsword.bmp");
    // Each bonus is written with a leading "|", so the text starts with a bar.
    EXPECT_EQ(r.bonusText(), "|Might:0:2|Clumsy:6:1");
    // The key is name, dash, type.
    EXPECT_EQ(EquipKey(r), "Iron Sword-Sword");
}

TEST(EquipRecord, WritesBackTheSameBytes) {
    for (const std::string text : {
             "Sword:Iron Sword:5:40/|Might:0:2|Clumsy:6:1/\\images\\weapons\\ironsword.bmp",
             "Helmet:Leather Cap:1:15//",         // no bonuses, no picture: two adjacent "/"
             "Shield:Buckler:2:30/|Guard:1:3/",  // bonuses, no picture: "/" right after the last bonus
             "Sword:Stick::20//",                 // an empty power box stays an empty field
             "Boots:Sandals:1.5:-3/|Quick:5: 2/\\images\\boots\\s.bmp",
         }) {
        EXPECT_EQ(EquipRecord::Parse(text).Build(), text);
    }
}

TEST(EquipRecord, NoBonusesIsTheEmptyTextNeverALoneBar) {
    EquipRecord r = EquipRecord::Parse("Helmet:Cap:1:15//");
    EXPECT_TRUE(r.bonuses.empty());
    EXPECT_EQ(r.bonusText(), "");
    r.bonuses.push_back({"Tough", "1", "2"});
    // An added bonus goes between the two slashes, led by its "|".
    EXPECT_EQ(r.Build(), "Helmet:Cap:1:15/|Tough:1:2/");
}

TEST(EquipRecord, ShortAndOverlongRecordsReadTolerantly) {
    const EquipRecord shortOne = EquipRecord::Parse("Sword:Stick");
    EXPECT_EQ(shortOne.name, "Stick");
    EXPECT_EQ(shortOne.power, "");
    EXPECT_EQ(shortOne.durability, "");
    EXPECT_TRUE(shortOne.bonuses.empty());
    EXPECT_EQ(shortOne.picture, "");
    // Power and durability are missing and become empty fields, so Build writes two colons and
    // then two empty sections.
    EXPECT_EQ(shortOne.Build(), "Sword:Stick:://");

    // A separator inside a field shifts the later fields; readers take the
    // positions as they are and ignore the rest.
    const EquipRecord shifted = EquipRecord::Parse("Sword:A:B:5:40/||x/\\p.bmp/extra");
    // The ":" after "A" splits the name, so "B" lands in power and the numbers move one place
    // right.
    EXPECT_EQ(shifted.name, "A");
    EXPECT_EQ(shifted.power, "B");
    EXPECT_EQ(shifted.durability, "5");
    ASSERT_EQ(shifted.bonuses.size(), 1u);  // the empty piece is skipped
    // "x" has no kind or amount, so both read as empty.
    EXPECT_EQ(shifted.bonuses[0], (BonusEntry{"x", "", ""}));
    // The picture is the third "/" section, and the trailing "/extra" is ignored.
    EXPECT_EQ(shifted.picture, "\\p.bmp");

    // An empty text builds as four empty base fields and two empty sections.
    EXPECT_EQ(EquipRecord::Parse("").Build(), ":::" "//");
}

TEST(EquipRecord, KeysAreWholeTexts) {
    // The type is part of the key, and a trailing space in the name makes a different key.
    EXPECT_NE(EquipKey(EquipRecord::Parse("Sword:Iron:1:1//")), EquipKey(EquipRecord::Parse("Shield:Iron:1:1//")));
    EXPECT_NE(EquipKey(EquipRecord::Parse("Sword:Iron Sword:1:1//")),
              EquipKey(EquipRecord::Parse("Sword:Iron Sword :1:1//")));
}

TEST(EquipType, WordsAreComparedExactly) {
    // Case, a trailing space and a spelling variant each fail to match.
    const std::vector<std::pair<std::string, std::optional<EquipType>>> cases = {
        {"Fists", EquipType::Fists},   {"Sword", EquipType::Sword},   {"Bow", EquipType::Bow},
        {"Armour", EquipType::Armour}, {"Helmet", EquipType::Helmet}, {"Shield", EquipType::Shield},
        {"Gloves", EquipType::Gloves}, {"Boots", EquipType::Boots},   {"sword", std::nullopt},
        {"Sword ", std::nullopt},      {"Armor", std::nullopt},       {"", std::nullopt},
    };
    for (const auto& [word, type] : cases) EXPECT_EQ(EquipTypeFromWord(word), type) << word;
    // Every listed type must survive the word and back.
    for (EquipType t : kEquipTypes) EXPECT_EQ(EquipTypeFromWord(EquipTypeWord(t)), t);
    EXPECT_TRUE(IsWeaponClass(EquipType::Bow));
    EXPECT_FALSE(IsWeaponClass(EquipType::Shield));
}

TEST(BonusKind, TheEightKindsAndNothingElse) {
    struct Case {
        std::string field;
        std::string_view caption;
        BonusStat stat;
        int direction;
    };
    // Kinds 0 to 3 act on strength and defence and kinds 4 to 7 on agility and speed, with the
    // increases before the decreases.
    const std::vector<Case> cases = {
        {"0", "Increase Strength", BonusStat::Strength, +1}, {"1", "Increase Defence", BonusStat::Defence, +1},
        {"2", "Decrease Strength", BonusStat::Strength, -1}, {"3", "Decrease Defence", BonusStat::Defence, -1},
        {"4", "Increase Agility", BonusStat::Agility, +1},   {"5", "Increase Speed", BonusStat::Speed, +1},
        {"6", "Decrease Agility", BonusStat::Agility, -1},   {"7", "Decrease Speed", BonusStat::Speed, -1},
    };
    for (const Case& c : cases) {
        const std::optional<BonusKind> kind = BonusKindFromField(c.field);
        ASSERT_TRUE(kind) << c.field;
        EXPECT_EQ(BonusKindCaption(*kind), c.caption);
        EXPECT_EQ(BonusKindStat(*kind), c.stat);
        EXPECT_EQ(BonusKindDirection(*kind), c.direction);
        EXPECT_EQ(BonusKindField(*kind), c.field);
    }
    // Only the exact one-digit texts 0 to 7 are kinds; out-of-range numbers, leading zeros,
    // blanks, signs and letters are rejected.
    for (const std::string bad : {"8", "", "00", " 1", "1 ", "-1", "a"}) EXPECT_FALSE(BonusKindFromField(bad)) << bad;
}

TEST(BonusList, SkipsEmptyPiecesAndReadsAmountsLeniently) {
    // Splitting on "|" gives six pieces, and the three empty ones are skipped.
    const std::vector<BonusEntry> list = ParseBonusList("||Might:0:2.5||Odd:9:abc|Bare");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].amountValue(), 2.5);
    // Kind 9 is outside 0 to 7, so the entry has no kind but is still kept.
    EXPECT_FALSE(list[1].bonusKind());
    // An amount that is not a number reads as 0.
    EXPECT_EQ(list[1].amountValue(), 0);
    EXPECT_EQ(list[2], (BonusEntry{"Bare", "", ""}));
    // A bare name gets its two empty fields back as "::" when built.
    EXPECT_EQ(BuildBonusList(list), "|Might:0:2.5|Odd:9:abc|Bare::");
}

}  // namespace
}  // namespace mv
