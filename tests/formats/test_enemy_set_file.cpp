#include <gtest/gtest.h>

#include "formats/enemy_set_file.h"
#include "formats/record_line.h"

namespace mv {
namespace {

TEST(EnemySetFile, HoldsTheListAsOneQuotedItem) {
    const LevelEnemyList list = {{"Goblin-Warrior", "1", "5"}, {"Orc-Mage", "3", "All"}};
    const std::string bytes = "\"/Goblin-Warrior:1:5/Orc-Mage:3:All\"\r\n";
    EXPECT_EQ(FormatEnemySetFile(list), bytes);
    EXPECT_EQ(ParseEnemySetFile(bytes), list);
    // An empty set is an empty text item and loads as no entries.
    EXPECT_EQ(FormatEnemySetFile({}), "\"\"\r\n");
    EXPECT_EQ(ParseEnemySetFile("\"\"\r\n"), LevelEnemyList{});
}

TEST(EnemySetFile, ADamagedSetFailsAndSaysWhy) {
    std::string error;
    EXPECT_FALSE(ParseEnemySetFile("\"/Goblin-Warrior:1:5/Rat-Warrior:2\"\r\n", &error));
    EXPECT_NE(error.find("entry 2"), std::string::npos);
    EXPECT_FALSE(ParseEnemySetFile("", &error));
    // Read up to the quote, the set would be saved again without the rest.
    EXPECT_FALSE(ParseEnemySetFile("\"/Goblin-Warrior:1:5/Rat \"big\"-Warrior:2:5\"\r\n", &error));
    EXPECT_EQ(error, kQuoteInsideItemText);
    // The "0" older maps hold is no entry at all.
    EXPECT_EQ(ParseEnemySetFile("\"0\"\r\n"), LevelEnemyList{});
}

}  // namespace
}  // namespace mv
