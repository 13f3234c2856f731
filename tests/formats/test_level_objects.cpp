/*
 * Checks the objects placed on a level: piles, level enemy lists, NPC records and cell positions.
 * Each is parsed from its text, checked field by field and built back to the same bytes. Short
 * records read with empty fields, empty pieces between records are skipped, and writing pads every
 * record back to its full field count.
 */
#include <gtest/gtest.h>

#include "formats/level_objects.h"
#include "tests/formats/separator_bytes.h"

namespace mv {
namespace {

const std::string kShortSword = "Sword:Short Sword:5:20//\\images\\weapons\\short.bmp";

TEST(PileRecord, ReadsAndWritesThePileOfTheExample) {
    // One pile of variable &chest1 at column 12, row 7 holding a sword at full
    // durability and one item.
    const std::string item = "Potion\xD6" "3\xD6\xD6\xD6" "1\xD6" "1";
    // Each entry is led by F and holds its data, then PAR and its kind: "1" marks the sword as
    // equipment and "2" marks the potion record as an item. The location follows YEN and closes
    // the pile.
    const std::string list = AE "&chest1" YEN F + kShortSword + "#20^1" PAR "1" F + item + PAR "2" YEN "12;7";
    const auto piles = ParsePileList(list);
    ASSERT_EQ(piles.size(), 1u);
    const PileRecord& pile = piles[0];
    EXPECT_EQ(pile.variable, "&chest1");
    EXPECT_EQ(pile.cell(), (CellPosition{12, 7}));
    ASSERT_EQ(pile.entries.size(), 2u);
    EXPECT_TRUE(pile.entries[0].isEquipment());
    EXPECT_EQ(pile.entries[0].data, kShortSword + "#20^1");
    EXPECT_TRUE(pile.entries[1].isItem());
    EXPECT_EQ(pile.entries[1].data, item);
    EXPECT_EQ(BuildPileList(piles), list);
}

TEST(PileRecord, AnEmptyPileAndShortRecords) {
    const PileRecord empty{"&v", {}, "0;0"};
    EXPECT_EQ(BuildPileList({empty}), AE "&v" YEN YEN "0;0");
    EXPECT_EQ(ParsePileList(AE "&v" YEN YEN "0;0")[0], empty);

    // A record cut short reads with its missing fields empty; empty pieces
    // between the records are skipped.
    const auto piles = ParsePileList(AE AE "&broken" AE "&two" YEN F "x");
    ASSERT_EQ(piles.size(), 2u);
    EXPECT_TRUE(piles[0].entries.empty());
    EXPECT_EQ(piles[0].location, "");
    EXPECT_EQ(piles[0].cell(), (CellPosition{0, 0}));
    ASSERT_EQ(piles[1].entries.size(), 1u);
    EXPECT_EQ(piles[1].entries[0].kind, "");
}

TEST(LevelEnemyList, ReadsEntriesAndSkipsTheOldEmptyMark) {
    const auto list = ParseLevelEnemyList("/Goblin-Warrior:1:5/Orc-Mage:3:All");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].ListLine(), "Goblin-Warrior 1 To 5");
    EXPECT_EQ(list[1].ListLine(), "Orc-Mage 3 To All");
    EXPECT_EQ(BuildLevelEnemyList(list), "/Goblin-Warrior:1:5/Orc-Mage:3:All");
    // "0" alone and a lone "0" piece between slashes both count as the old empty mark, and empty
    // pieces are skipped.
    EXPECT_TRUE(ParseLevelEnemyList("0").empty());
    EXPECT_TRUE(ParseLevelEnemyList("/0//").empty());
    EXPECT_TRUE(ParseLevelEnemyList("").empty());
    const auto shortEntry = ParseLevelEnemyList("/Rat-Warrior");
    ASSERT_EQ(shortEntry.size(), 1u);
    EXPECT_EQ(shortEntry[0].Build(), "Rat-Warrior::");
}

TEST(LevelEnemyList, AnEntryAppliesBetweenItsBoundsOrAtEveryLevelWithAllInEither) {
    struct Case {
        const char* low;
        const char* high;
        double level;
        bool applies;
    };
    // "All" in either bound matches any level, but only in that exact case; otherwise the level
    // must lie between the bounds with both ends included, so 1 to 5 takes 5 but not 6.
    const Case cases[] = {
        {"1", "5", 1, true},   {"1", "5", 5, true},   {"1", "5", 6, false}, {"3", "5", 2, false},
        {"All", "2", 1, true}, {"All", "2", 9, true}, {"7", "All", 9, true}, {"7", "All", 1, true},
        {"All", "All", 50, true}, {"abc", "2", 0, true}, {"", "", 1, false}, {"all", "9", 10, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ((LevelEnemyEntry{"E-Both", c.low, c.high}).appliesToLevel(c.level), c.applies)
            << c.low << " " << c.high << " " << c.level;
}

TEST(NPCRecord, FourteenFieldsInOrder) {
    const std::string text = "Bob:\\images\\npcs\\bob.bmp:\\events\\talk.mve, \\events\\b.mve:False:True:4;5:2:1:0:1:1:0:1:2";
    const NPCRecord npc = NPCRecord::Parse(text);
    EXPECT_EQ(npc.name, "Bob");
    EXPECT_EQ(npc.events, "\\events\\talk.mve, \\events\\b.mve");
    EXPECT_FALSE(npc.isStaticPicture());
    EXPECT_EQ(npc.cell(), (CellPosition{4, 5}));
    EXPECT_EQ(npc.spriteRow, "2");
    EXPECT_EQ(npc.followsPlayer, "1");
    EXPECT_EQ(npc.animationColumn, "2");
    EXPECT_EQ(npc.Build(), text);
    ASSERT_EQ(NPCRecordFields().size(), NPCRecord::kFieldCount);
    EXPECT_STREQ(NPCRecordFields()[10].name, "Warp Follow");

    NPCRecord moved = npc;
    moved.setCell({0, 12});
    EXPECT_EQ(moved.location, "0;12");

    const auto list = ParseNPCList(F + text + F F "Sign:\\s.bmp::True");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[1].isStaticPicture());
    // A record with fewer than fourteen fields is padded with empty ones on writing, which adds
    // ten colons after "True" here.
    EXPECT_EQ(list[1].Build(), "Sign:\\s.bmp::True::::::::::");  // padded to 14 fields
    EXPECT_EQ(BuildNPCList({npc}), F + text);
}

TEST(CellPosition, PartsReadLenientlyAndRoundToWholeCells) {
    struct Case {
        const char* text;
        CellPosition cell;
    };
    // The parts split at ";", an unreadable part reads 0, a missing row reads 0, and halves round
    // to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    const Case cases[] = {{"12;7", {12, 7}}, {"-1;-1", {-1, -1}}, {"2.5;3.5", {2, 4}}, {"x;9", {0, 9}},
                          {"4", {4, 0}},     {"", {0, 0}}};
    for (const Case& c : cases) EXPECT_EQ(CellPosition::Parse(c.text), c.cell) << c.text;
}

}  // namespace
}  // namespace mv
