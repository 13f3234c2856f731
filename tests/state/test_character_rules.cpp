// The point rules of the character window and of the level-up upgrade, and
// the player a new character starts as.
#include <gtest/gtest.h>

#include "state/character_points.h"
#include "state/game_state.h"
#include "state/new_character.h"
#include "state/stat_upgrade.h"

namespace mv {
namespace {

TEST(CharacterPoints, RefusalsAndTheLenientCount) {
    struct Case {
        const char* what;
        CharacterStatTexts stats;
        bool counted;
        std::string name, defaultName;
        double left;
        CharacterRefusal refusal;
    };
    // Points left are the start points, 10 here, minus each entry's numeric value: "3", "3", "3"
    // leave 1 and "5", "6" leave -1. Letters and blanks count 0 and "7x" counts 7, so a, blank, 7x
    // and 3 use all 10. An empty name takes the default, but a name of blanks is refused even when
    // a default exists.
    const Case cases[] = {
        {"points left over", {"3", "3", "3", "", "", "", ""}, true, "Ann", "", 1, CharacterRefusal::PointsUnused},
        {"one point too many", {"5", "6", "", "", "", "", ""}, true, "Ann", "", -1, CharacterRefusal::TooManyPoints},
        {"all points used", {"4", "3", "2", "1", "", "", ""}, true, "Ann", "", 0, CharacterRefusal::None},
        {"letters and blanks count 0, \"7x\" counts 7", {"a", "", "7x", "3", "", "", ""}, true, "Ann", "", 0,
         CharacterRefusal::None},
        {"a negative entry is refused even when the sum fits", {"-5", "15", "", "", "", "", ""}, true, "Ann", "",
         0, CharacterRefusal::NegativeEntry},
        {"locked stats skip every points rule", {"-5", "40", "", "", "", "", ""}, false, "Ann", "", 0,
         CharacterRefusal::None},
        {"an empty name takes the default", {"10", "", "", "", "", "", ""}, true, "", "Hero", 0,
         CharacterRefusal::None},
        {"no name and no default", {"10", "", "", "", "", "", ""}, true, "", "", 0, CharacterRefusal::NoName},
        {"a name of blanks", {"10", "", "", "", "", "", ""}, true, "  ", "Hero", 0, CharacterRefusal::NoName},
        {"a name holding the save's separator", {"10", "", "", "", "", "", ""}, true, "Ann\xA5X", "", 0,
         CharacterRefusal::NameHoldsSeparator},
        {"a name holding a double quote", {"10", "", "", "", "", "", ""}, true, "\"Ann\"", "", 0,
         CharacterRefusal::NameHoldsSeparator},
        {"the points rule comes before the name", {"3", "", "", "", "", "", ""}, true, "", "", 7,
         CharacterRefusal::PointsUnused},
    };
    for (const Case& c : cases) {
        // Entries hold the name, the default name, the stat texts, whether points are counted, and
        // the start points.
        const CharacterEntries e{c.name, c.defaultName, c.stats, c.counted, 10};
        if (c.counted) {
            // The points count is checked only for counted cases, because locked stats skip the
            // points rules.
            EXPECT_EQ(CharacterPointsLeft(10, c.stats), c.left) << c.what;
        }
        // The points rules are judged before the name, as the last case shows with 3 points used
        // and no name.
        EXPECT_EQ(JudgeCharacter(e), c.refusal) << c.what;
    }
    // A locked name is the vantor's own, even when it is empty.
    CharacterEntries locked{"", "", {}, false, 10};
    // With the name not editable, an empty name and an empty default are still accepted.
    locked.nameEditable = false;
    EXPECT_EQ(JudgeCharacter(locked), CharacterRefusal::None);
    EXPECT_EQ(CharacterRefusalText(CharacterRefusal::PointsUnused), "Please use all your available points!");
    EXPECT_EQ(CharacterRefusalText(CharacterRefusal::TooManyPoints), "You are using too many points!");
    // CharacterName falls back to the default when the name is empty.
    EXPECT_EQ(CharacterName({"", "Hero", {}, false, 0}), "Hero");
}

// The vantor's own presets are the floor where they lie below 0: a race's
// penalty may be kept, never deepened; other points are taken from 0.
TEST(CharacterPoints, AVantorsOwnPenaltyMayBeKeptButNotDeepened) {
    struct Case {
        const char* what;
        CharacterStatTexts presets, stats;
        CharacterRefusal refusal;
    };
    // Every case sums to 10, so only the negative-entry rule decides. An entry may go as low as
    // its preset where the preset is below 0, and otherwise only to 0: preset -2 allows -2 and -1
    // but not -3, a stat without a preset may not be -2, and a preset of 10 may be spent down to 0
    // but not to -1.
    const Case cases[] = {
        {"a penalty left as preset", {"12", "", "", "", "", "-2", ""}, {"12", "", "", "", "", "-2", ""},
         CharacterRefusal::None},
        {"a penalty lessened", {"12", "", "", "", "", "-2", ""}, {"11", "", "", "", "", "-1", ""},
         CharacterRefusal::None},
        {"a penalty deepened", {"12", "", "", "", "", "-2", ""}, {"13", "", "", "", "", "-3", ""},
         CharacterRefusal::NegativeEntry},
        {"another stat taken below 0", {"12", "", "", "", "", "-2", ""}, {"14", "-2", "", "", "", "-2", ""},
         CharacterRefusal::NegativeEntry},
        {"a positive preset spent elsewhere", {"10", "", "", "", "", "", ""}, {"0", "10", "", "", "", "", ""},
         CharacterRefusal::None},
        {"a positive preset taken below 0", {"10", "", "", "", "", "", ""}, {"-1", "11", "", "", "", "", ""},
         CharacterRefusal::NegativeEntry},
    };
    for (const Case& c : cases) {
        CharacterEntries e{"Ann", "", c.stats, true, 10};
        e.presets = c.presets;
        EXPECT_EQ(JudgeCharacter(e), c.refusal) << c.what;
    }
}

TEST(CharacterPoints, AnEntryHoldsItsPresetAndTheStartPointsWhole) {
    // The length fits the longer of the preset text and the start points written out, and is at
    // least 2: "0" with 10 gives 2, "" with 0 still 2, "0" with 150 gives 3, "-32767" gives 6.
    EXPECT_EQ(CharacterEntryLength("0", 10), 2);
    EXPECT_EQ(CharacterEntryLength("", 0), 2);
    EXPECT_EQ(CharacterEntryLength("100", 100), 3);
    EXPECT_EQ(CharacterEntryLength("-10", 0), 3);
    EXPECT_EQ(CharacterEntryLength("0", 150), 3);
    EXPECT_EQ(CharacterEntryLength("-32767", 0), 6);
}

TEST(CharacterPoints, StartingStatsAreBasePlusEntry) {
    // Each stat is base plus entry, with empty or non-numeric text counting 0: 5 + 1 = 6, 20 + 3 =
    // 23, "x" + 2 = 2, 2.5 + "a" = 2.5, 3 + (-1) = 2.
    const auto stats = StartingStats({"5", "4", "20", "x", "2.5", "", "3"}, {"1", "", "3", "2", "a", "4", "-1"});
    const std::array<double, kCharacterStatCount> expected{6, 4, 23, 2, 2.5, 4, 2};
    EXPECT_EQ(stats, expected);
}

TEST(StatUpgrade, RefusalsAndTheSixteenBitCount) {
    struct Case {
        const char* what;
        double perLevel;
        UpgradeEntries entries;
        int left;
        UpgradeRefusal refusal;
    };
    // Points left are the grant minus the entries: 3 - 2 leaves 1 and is refused, 3 - 63 gives
    // -60, which is too many. A negative grant alone passes, but a point placed on it is too many.
    // A grant of 2.5 counts as 2. With all seven entries at 9, 37 of 100 left is accepted, but 38
    // left with one entry at 8 is not. A grant of a million is held to 32767.
    const Case cases[] = {
        {"one point left", 3, {"1", "1", "", "", "", "", ""}, 1, UpgradeRefusal::PointsUnused},
        {"all placed", 3, {"1", "1", "1", "", "", "", ""}, 0, UpgradeRefusal::None},
        {"more than granted", 3, {"9", "9", "9", "9", "9", "9", "9"}, -60, UpgradeRefusal::TooManyPoints},
        {"nothing granted, nothing placed", 0, {}, 0, UpgradeRefusal::None},
        {"a negative grant with empty entries", -2, {}, -2, UpgradeRefusal::None},
        {"a negative grant with a point placed", -2, {"1", "", "", "", "", "", ""}, -3,
         UpgradeRefusal::TooManyPoints},
        {"\"-\" and \".\" count 0", 2, {"-", ".", "2", "", "", "", ""}, 0, UpgradeRefusal::None},
        {"half points go to the even neighbour", 2.5, {"2", "", "", "", "", "", ""}, 0, UpgradeRefusal::None},
        {"more than seven entries can hold, all full", 100, {"9", "9", "9", "9", "9", "9", "9"}, 37,
         UpgradeRefusal::None},
        {"more than seven entries can hold, one not full", 100, {"9", "9", "9", "9", "9", "9", "8"}, 38,
         UpgradeRefusal::PointsUnused},
        {"beyond the 16-bit range", 1e6, {}, 32767, UpgradeRefusal::PointsUnused},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpgradePointsLeft(c.perLevel, c.entries), c.left) << c.what;
        // The refusal is checked on the same entries whose count was just checked, so each case
        // ties its count to its verdict.
        EXPECT_EQ(JudgeUpgrade(c.perLevel, c.entries), c.refusal) << c.what;
    }
    EXPECT_EQ(UpgradeRefusalText(UpgradeRefusal::PointsUnused), "Please use all available points!");
}

TEST(StatUpgrade, RaisesEachStatByItsEntryAndRefills) {
    GameState g;
    PlayerState& p = g.Player;
    p.PlayerStrength = GameValue::Number(5);
    p.PlayerDefence = GameValue::Text("strong");  // no number: counts from 0
    p.PlayerMaxHP = GameValue::Number(20);
    p.PlayerHP = GameValue::Number(3);
    p.PlayerMaxSP = GameValue::Number(10);
    p.PlayerSP = GameValue::Number(0);
    p.PlayerSpeed = GameValue::Number(1);
    p.PlayerAgility = GameValue::Number(2);
    p.PlayerSpellpower = GameValue::Number(3);
    g.Flags.LevelUpPending = true;
    g.Battle.EnemyLowHPDone = true;
    g.Battle.TempAttack = GameValue::Number(4);

    // Entries add, in order, to strength, defence, maximum HP, maximum SP, speed, agility and
    // skill power. Defence held text, so it counts from 0: 0 + 2 = 2. HP and SP are then refilled
    // to their maxima.
    ApplyUpgrade(g, {"1", "2", "3", "", "4", "5", "6"});
    EXPECT_EQ(p.PlayerStrength.asNumber(), 6);
    EXPECT_EQ(p.PlayerDefence.asNumber(), 2);
    EXPECT_EQ(p.PlayerMaxHP.asNumber(), 23);
    EXPECT_EQ(p.PlayerHP.asNumber(), 23);
    EXPECT_EQ(p.PlayerMaxSP.asNumber(), 10);
    EXPECT_EQ(p.PlayerSP.asNumber(), 10) << "refilled even when its maximum did not grow";
    EXPECT_EQ(p.PlayerSpeed.asNumber(), 5);
    EXPECT_EQ(p.PlayerAgility.asNumber(), 7);
    EXPECT_EQ(p.PlayerSpellpower.asNumber(), 9) << "entry 6 is Skill Power";
    // The upgrade also clears the pending level-up and the enemy low-HP mark, and sets both
    // temporary battle values to 0.
    EXPECT_FALSE(g.Flags.LevelUpPending);
    EXPECT_FALSE(g.Battle.EnemyLowHPDone);
    EXPECT_EQ(g.Battle.TempAttack, GameValue::Number(0));
    EXPECT_EQ(g.Battle.TempDefence, GameValue::Number(0));
}

TEST(NewCharacter, StartsWithFullPointsDefaultEquipmentAndNothingCarried) {
    GameState g;
    PlayerState& p = g.Player;
    // Leftovers from an earlier game are planted so the test can see each of them cleared.
    p.PlayerEquipment = "*old";
    p.PlayerItems = "/old";
    p.PlayerSkills = "/old";
    p.UserVariables.Assign("|Read1=1");
    p.JournalText = "\xA3" "old game";
    p.dayspassed = GameValue::Number(12);
    p.PlayerUsesImage = true;
    p.WeaponIsSword = true;
    g.Flags.CreatingCharacter = true;

    // Among the seven numbers, the third sets maximum HP, the fourth maximum SP, the fifth skill
    // power and the seventh agility; HP and SP start full.
    SetUpNewPlayer(g, {"Ann", "Elf", {1, 2, 30, 12, 5, 6, 7}});
    EXPECT_EQ(p.PlayerName.asText(), "Ann");
    EXPECT_EQ(p.PlayerRace.asText(), "Elf");
    EXPECT_EQ(p.PlayerHP.asNumber(), 30);
    EXPECT_EQ(p.PlayerMaxHP.asNumber(), 30);
    EXPECT_EQ(p.PlayerSP.asNumber(), 12);
    EXPECT_EQ(p.PlayerMaxSP.asNumber(), 12);
    EXPECT_EQ(p.PlayerSpellpower.asNumber(), 5);
    EXPECT_EQ(p.PlayerAgility.asNumber(), 7);
    // Fixed starting values: 200 gold, level 1, no experience and 1000 to the next level.
    EXPECT_EQ(p.PlayerGold.asNumber(), 200);
    EXPECT_EQ(p.PlayerLevel.asNumber(), 1);
    EXPECT_EQ(p.PlayerExperience.asNumber(), 0);
    EXPECT_EQ(p.ExpToNextLevel.asNumber(), 1000);
    EXPECT_TRUE(p.WeaponIsFists);
    EXPECT_FALSE(p.WeaponIsSword);
    EXPECT_EQ(p.PlayerEquipment, "");
    EXPECT_EQ(p.PlayerItems, "");
    EXPECT_EQ(p.PlayerSkills, "");
    EXPECT_EQ(p.UserVariables.text(), "");
    EXPECT_EQ(p.JournalText, "");
    EXPECT_EQ(p.dayspassed, GameValue::Number(0));
    EXPECT_FALSE(p.PlayerUsesImage);
    EXPECT_FALSE(g.Flags.CreatingCharacter);

    // Default equipment is fists, light clothes and boots with maximum durability 99; shield and
    // helmet are both named "None", and only the shield is left without a picture.
    EXPECT_EQ(p.Weapon.Name.asText(), "Fists");
    EXPECT_EQ(p.Armour.Name.asText(), "Light Clothes");
    EXPECT_EQ(p.Boots.MaxDurability.asNumber(), 99);
    EXPECT_EQ(p.Shield.Name.asText(), "None");
    EXPECT_EQ(p.Shield.PicturePath.asText(), "");
    EXPECT_EQ(p.Helmet.Name.asText(), "None");
    EXPECT_EQ(p.Helmet.PicturePath.asText(), "\\images\\heads\\defaulthead.bmp") << "the bare head keeps its sheet";
    EXPECT_EQ(p.Gloves.PicturePath.asText(), "\\images\\gloves\\defaultgloves.bmp");
}

}  // namespace
}  // namespace mv
