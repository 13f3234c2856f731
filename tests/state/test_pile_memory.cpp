// The memory of piles taken from: known by map, cell and variable, older
// saves' records still read, and no record it could not read back.
#include <gtest/gtest.h>

#include "state/game_state.h"
#include "state/pile_memory.h"

namespace mv {
namespace {

const std::string kRingAndGem = "\x83Ring\xA7" "2\x83Gem\xA7" "2";
const std::string kGem = "\x83Gem\xA7" "2";

// The player leaves `path` after taking the ring of the pile of `variable`
// that the entry placed on (2, 3).
std::string RemainsAfterTakingTheRing(const std::string& path, const std::string& variable,
                                      const std::string& remains = "") {
    LevelState level;
    level.CurrentMapPath = path;
    NotePlacedPile(level.PlacedPiles, 2, 3, variable, kRingAndGem);
    level.PileGrid.Set(2, 3, kGem);
    return RemainsAfterLeaving(remains, level);
}

TEST(PileMemory, APileIsKnownByItsMapCellAndVariable) {
    const std::string remains = RemainsAfterTakingTheRing("\\maps\\cave.mvm", "&hoard");
    EXPECT_EQ(PileLeft(remains, "\\maps\\cave.mvm", 2, 3, "&hoard"), kGem);
    // The author put another pile on that cell: it comes whole.
    EXPECT_EQ(PileLeft(remains, "\\maps\\cave.mvm", 2, 3, "&chest"), std::nullopt);
    EXPECT_EQ(PileLeft(remains, "\\maps\\cave.mvm", 3, 2, "&hoard"), std::nullopt);
    EXPECT_EQ(PileLeft(remains, "\\maps\\other.mvm", 2, 3, "&hoard"), std::nullopt);
}

TEST(PileMemory, AnOlderSavesRecordStandsForThePileOnItsCellUntilReplaced) {
    const std::string older = "\xC4\\maps\\cave.mvm|2;3|" + kGem;
    EXPECT_EQ(PileLeft(older, "\\maps\\cave.mvm", 2, 3, "&hoard"), kGem);
    const std::string remains = RemainsAfterTakingTheRing("\\maps\\cave.mvm", "&hoard", older);
    EXPECT_EQ(remains, "\xC4\\maps\\cave.mvm|2;3;&hoard|" + kGem);
}

// A path the memory cannot hold is not written into it: that pile comes back
// whole, and the memory keeps no record split in two.
TEST(PileMemory, APathOrVariableTheMemoryCannotHoldIsNotKept) {
    for (const char* path : {"\\maps\\\xC4pfel.mvm", "\\maps\\a|b.mvm", "\\maps\\say\"hi\".mvm"})
        EXPECT_EQ(RemainsAfterTakingTheRing(path, "&hoard", "\xC4\\maps\\x.mvm|1;1;&a|"),
                  "\xC4\\maps\\x.mvm|1;1;&a|")
            << path;
    EXPECT_EQ(RemainsAfterTakingTheRing("\\maps\\cave.mvm", "&a|b"), "");
}

}  // namespace
}  // namespace mv
