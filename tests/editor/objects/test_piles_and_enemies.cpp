// Ground-item piles, the level's enemies with their sets and rate, and the
// MIDI player's loop rule.
#include <gtest/gtest.h>

#include "editor/objects/enemy_list_read.h"
#include "editor/objects/ground_piles.h"
#include "editor/objects/level_enemies.h"
#include "editor/objects/midi_loop.h"
#include "formats/enemy_set_file.h"
#include "formats/record_line.h"
#include "platform/media/sequencer_device.h"
#include "tests/editor/map/editor_folder.h"

namespace mv::test {
namespace {

// The 20 in this record reappears as "#20" in its pile entry and as (20/20) in its pile line; the
// Great-Axe record's 10 does the same below.
constexpr const char* kSword = "Sword:Short Sword:5:20/|Keen:0:1/\\images\\weapons\\short.bmp";
const std::string kEquipList = std::string(",") + kSword + ",Sword:Great-Axe:3:10//";
const std::string kPotion = "Potion\xD6" "1\xD6\xD6\\events\\heal.mve\xD6" "1\xD6" "1";
// Each item record starts with \xD7; the second item's name ends in a kind name, like a weapon
// choice would.
const std::string kItemList = "\xD7" + kPotion + "\xD7Rope-Sword\xD6" "1\xD6\xD6\xD6" "1\xD6" "0";

TEST(GroundPiles, ContentsMovedInAndOutAsRecords) {
    std::string contents;
    // A choice is the piece's name, a "-", then the record's first field; the same choice may be
    // added more than once.
    EXPECT_TRUE(AddPileChoice(contents, "Short Sword-Sword", kEquipList, kItemList));
    EXPECT_TRUE(AddPileChoice(contents, "Potion", kEquipList, kItemList));
    EXPECT_TRUE(AddPileChoice(contents, "Short Sword-Sword", kEquipList, kItemList));
    // Each entry is \x83, the record copied whole, then \xA7 and 1 for equipment or 2 for an item;
    // equipment also gets "#20^1", built from the record's 20.
    EXPECT_EQ(contents, std::string("\x83") + kSword + "#20^1\xA7" "1\x83" + kPotion + "\xA7" "2\x83" + kSword +
                            "#20^1\xA7" "1");
    // Equipment lines show the choice plus (n/n) from that number, and item lines show the name
    // alone.
    EXPECT_EQ(PileContentLines(contents),
              (std::vector<std::string>{"Short Sword-Sword (20/20)", "Potion", "Short Sword-Sword (20/20)"}));

    // Names may hold "-": a piece named with one, and an item named like a
    // piece, are both found in their own list. A choice no list has adds nothing.
    const std::string before = contents;
    EXPECT_FALSE(AddPileChoice(contents, "Missing", kEquipList, kItemList));
    EXPECT_FALSE(AddPileChoice(contents, "Missing-Boots", kEquipList, kItemList));
    // Both refusals return false and leave the contents unchanged byte for byte.
    EXPECT_EQ(contents, before);
    // Great-Axe-Sword resolves to the piece Great-Axe of kind Sword, so the name is not cut at its
    // first "-".
    EXPECT_TRUE(AddPileChoice(contents, "Great-Axe-Sword", kEquipList, kItemList));
    EXPECT_TRUE(AddPileChoice(contents, "Rope-Sword", kEquipList, kItemList));
    EXPECT_EQ(contents, before + "\x83Sword:Great-Axe:3:10//#10^1\xA7" "1" +
                            "\x83Rope-Sword\xD6" "1\xD6\xD6\xD6" "1\xD6" "0\xA7" "2");

    // Taking out one of two identical entries takes the first only.
    TakeFromPile(contents, "Short Sword-Sword (20/20)");
    // The rest keep their order after the removal.
    EXPECT_EQ(PileContentLines(contents), (std::vector<std::string>{"Potion", "Short Sword-Sword (20/20)",
                                                                    "Great-Axe-Sword (10/10)", "Rope-Sword"}));
}

TEST(GroundPiles, CreateEditMoveRemoveAndTheirRefusals) {
    std::string piles;
    PilePanel panel;
    // Each variable here must be refused; nullptr marks a case where only the refusal, not its
    // text, is checked.
    const struct {
        const char* variable;
        const char* notice;
    } refusals[] = {
        {"", kPileNeedsAmpersand},
        {"chest", kPileNeedsAmpersand},
        {"&ch\xA5st", nullptr},
        {"&ch\"st", nullptr},
    };
    for (const auto& r : refusals) {
        const ObjectNotice n = CommitPile(piles, panel, r.variable, "1;1");
        EXPECT_TRUE(n.refused()) << r.variable;
        if (r.notice) {
            EXPECT_EQ(n.text, r.notice);
        }
    }
    // No refused commit may leave a pile behind.
    EXPECT_TRUE(piles.empty());

    // The panel's contents are copied into the new pile, as the stored record below shows.
    panel.PileContents = std::string("\x83") + kPotion + "\xA7" "2";
    // An empty cell is stored as 0;0.
    ASSERT_FALSE(CommitPile(piles, panel, "&", "").refused());  // "&" alone, no cell chosen
    panel.PileContents.clear();
    ASSERT_FALSE(CommitPile(piles, panel, "&chest1", "12;7").refused());
    // Each pile is \xC4, its variable, \xA5, its contents, \xA5, and its cell as x;y, so a
    // variable holding \xA5 could not be told apart from these fields; such names are refused
    // above.
    EXPECT_EQ(piles, std::string("\xC4&\xA5\x83") + kPotion + "\xA7" "2\xA5" "0;0\xC4&chest1\xA5\xA5" "12;7");
    // A new pile may not reuse a variable that another pile already holds.
    EXPECT_EQ(CommitPile(piles, panel, "&chest1", "3;3").text, kPileVariableTaken);
    EXPECT_EQ(PileListLines(piles), (std::vector<std::string>{"& [0, 0]", "&chest1 [12, 7]"}));

    // Edit the first pile, give it the other's variable and a new cell: it
    // keeps its place in the list.
    std::string variable, location;
    ASSERT_TRUE(EditPile(piles, "& [0, 0]", panel, variable, location));
    EXPECT_TRUE(panel.EditingPile);
    // While editing, the taken-variable check lets this commit through, so two piles end up with
    // the same variable.
    ASSERT_FALSE(CommitPile(piles, panel, "&chest1", "4;5").refused());
    EXPECT_FALSE(panel.EditingPile);
    EXPECT_EQ(PileListLines(piles), (std::vector<std::string>{"&chest1 [4, 5]", "&chest1 [12, 7]"}));

    // A line that names no pile removes nothing.
    RemovePile(piles, "nothing selected");
    EXPECT_EQ(PileListLines(piles).size(), 2u);
    // Removal matches the whole shown line, so the cell decides which of the two same-named piles
    // goes.
    RemovePile(piles, "&chest1 [4, 5]");
    EXPECT_EQ(PileListLines(piles), std::vector<std::string>{"&chest1 [12, 7]"});
}

TEST(LevelEnemies, LinesWithDuplicatesAllAndRefusedTexts) {
    std::string enemies;
    // Each enemy is appended as /name-kind:from:to, in the order the enemies are added.
    ASSERT_FALSE(AddLevelEnemy(enemies, "Goblin-Warrior", "1", "5").refused());
    // Only a full repeat of name, from and to is refused; the same enemy with another upper bound
    // is accepted next.
    EXPECT_EQ(AddLevelEnemy(enemies, "Goblin-Warrior", "1", "5").text, kEnemyTwice);
    ASSERT_FALSE(AddLevelEnemy(enemies, "Goblin-Warrior", "1", "6").refused());
    ASSERT_FALSE(AddLevelEnemy(enemies, "Orc-Mage", "3", "All").refused());
    EXPECT_EQ(enemies, "/Goblin-Warrior:1:5/Goblin-Warrior:1:6/Orc-Mage:3:All");
    EXPECT_EQ(LevelEnemyLines(enemies),
              (std::vector<std::string>{"Goblin-Warrior 1 To 5", "Goblin-Warrior 1 To 6", "Orc-Mage 3 To All"}));
    // ':' and '/' are the separators of the stored enemy string; '^' and quotes are refused as
    // well.
    for (const char* bound : {"1:2", "3/4", "5^", "\"7\""})
        EXPECT_TRUE(AddLevelEnemy(enemies, "Orc-Mage", bound, "9").refused()) << bound;

    // Only the entry matching the whole line goes, so Goblin-Warrior 1 To 6 stays.
    RemoveLevelEnemy(enemies, "Goblin-Warrior 1 To 5");
    EXPECT_EQ(enemies, "/Goblin-Warrior:1:6/Orc-Mage:3:All");
    // Each entry starting with a backslash gives one key, its first two colon fields joined by
    // "-"; the text between entries gives none.
    EXPECT_EQ(EnemyKeys("\\Goblin:Warrior:10,/,|\\Orc:Mage:5,,"), (std::vector<std::string>{"Goblin-Warrior", "Orc-Mage"}));
}

TEST(LevelEnemies, RateIsClampedAndKeptAsTypedUnlessTheMapCannotHoldIt) {
    // typed is what goes into the box, shown is what ClampRate leaves there, and stored is what
    // RateToStore writes.
    const struct {
        const char* typed;
        const char* shown;
        const char* stored;  // nullptr: refused
    } cases[] = {
        {"150", "100", "100"}, {"-5", "0", "0"},         {"abc", "abc", "abc"}, {"", "", "0"},
        {"25", "25", "25"},    {"1e1x", "1e1x", "1e1x"}, {"5^", "5^", nullptr}, {"\"9\"", "\"9\"", nullptr},
    };
    for (const auto& c : cases) {
        std::string box = c.typed;
        // 150 becomes 100 and -5 becomes 0, while text that is not a plain number, such as abc or
        // 1e1x, stays as typed.
        ClampRate(box);
        EXPECT_EQ(box, c.shown) << c.typed;
        // The sentinel shows that a refused rate writes nothing.
        std::string stored = "kept";
        // An empty box is stored as 0; text with ^ or a quote is refused.
        EXPECT_EQ(RateToStore(box, stored).refused(), c.stored == nullptr) << c.typed;
        EXPECT_EQ(stored, c.stored ? c.stored : "kept") << c.typed;
    }
}

class EnemySets : public EditorFolder {};

TEST_F(EnemySets, SaveLoadRoundTripAndABrokenSetChangesNothing) {
    const std::filesystem::path set = Under("\\sets\\enemies\\forest.mvl");
    std::filesystem::create_directories(set.parent_path());
    std::string error;
    // The set is written as one quoted line ending in CRLF.
    ASSERT_TRUE(SaveEnemySet(set, "/Goblin-Warrior:1:5/Orc-Mage:3:All", error));
    EXPECT_EQ(*ReadFileBytes(set), "\"/Goblin-Warrior:1:5/Orc-Mage:3:All\"\r\n");

    std::string level = "/Rat-Warrior:1:1";
    // Loading replaces the level's enemies whole and keeps none of Rat-Warrior.
    ASSERT_TRUE(LoadEnemySet(set, level, error));
    EXPECT_EQ(level, "/Goblin-Warrior:1:5/Orc-Mage:3:All");

    // Orc-Mage has no bounds here, so this set cannot be read.
    WriteFile("\\sets\\enemies\\broken.mvl", "\"/Goblin-Warrior:1:5/Orc-Mage\"\r\n");
    std::string kept = "/Rat-Warrior:1:1";
    // A failed load sets error and leaves the level's enemies as they were.
    EXPECT_FALSE(LoadEnemySet(Under("\\sets\\enemies\\broken.mvl"), kept, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(kept, "/Rat-Warrior:1:1");
    EXPECT_FALSE(LoadEnemySet(Under("\\sets\\enemies\\missing.mvl"), kept, error));
    EXPECT_EQ(kept, "/Rat-Warrior:1:1");

    // An empty set round-trips as an empty quoted line and clears the level.
    ASSERT_TRUE(SaveEnemySet(set, "", error));
    EXPECT_EQ(*ReadFileBytes(set), "\"\"\r\n");
    ASSERT_TRUE(LoadEnemySet(set, level, error));
    EXPECT_TRUE(level.empty());
}

TEST(MidiLoop, RestartsOnlyAfterAPlayThatCompleted) {
    constexpr int kDone = platform::SequencerDevice::kNotifySuccessful;
    constexpr int kAborted = platform::SequencerDevice::kNotifyAborted;
    MidiLoop loop;
    EXPECT_FALSE(loop.RestartAfter(kDone));  // nothing played yet
    loop.Played("tune.mid");
    // An aborted play does not restart, but the recorded tune stays, so the next success still
    // restarts.
    EXPECT_FALSE(loop.RestartAfter(kAborted));
    EXPECT_TRUE(loop.RestartAfter(kDone));
    // The restart's own Close reports again before its Play went through.
    EXPECT_FALSE(loop.RestartAfter(kDone));
    loop.Played("tune.mid");
    // Stopped drops the recorded play, so a later success does not restart.
    loop.Stopped();
    EXPECT_FALSE(loop.RestartAfter(kDone));
}

}  // namespace
}  // namespace mv::test

namespace mv::test {
namespace {

class EnemyListFile : public EditorFolder {};

TEST_F(EnemyListFile, OnlyAMissingFileIsMadeAnewAndAnUnreadableOneIsReported) {
    const std::filesystem::path file = Under("\\config\\enemy lists\\enemylist.mvc");
    std::filesystem::create_directories(file.parent_path());
    const std::string held = "\\Goblin:Warrior:10,,";

    // With no file there, the held text is written as one quoted CRLF line and returned unchanged.
    EnemyListFileRead missing = ReadEnemyListFile(file, held);
    EXPECT_TRUE(missing.recreated);
    EXPECT_FALSE(missing.failed);
    EXPECT_EQ(missing.text, held);
    EXPECT_EQ(*ReadFileBytes(file), "\"" + held + "\"\r\n");

    WriteFile("\\config\\enemy lists\\enemylist.mvc", "");  // there, but holds no item
    // A file that exists but holds no item counts as a failure, and the fallback text passed in is
    // returned.
    EnemyListFileRead broken = ReadEnemyListFile(file, "\\Other:Mage:1,,");
    EXPECT_TRUE(broken.failed);
    EXPECT_FALSE(broken.recreated);
    EXPECT_FALSE(broken.error.empty());
    EXPECT_EQ(broken.text, "\\Other:Mage:1,,");
    EXPECT_EQ(*ReadFileBytes(file), "");  // left as it was

    // A folder that cannot take the file: reported once, no loop.
    EnemyListFileRead nowhere = ReadEnemyListFile(Under("\\nofolder\\x\\enemylist.mvc"), held);
    // A folder that is not there gives failed, not recreated.
    EXPECT_TRUE(nowhere.failed);
}

}  // namespace
}  // namespace mv::test
