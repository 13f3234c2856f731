// Victory pay, rewards from the vantor's list files and the battle's level-up.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "combat/rewards.h"
#include "formats/content_list_file.h"
#include "formats/record_line.h"
#include "platform/system/program_folder.h"
#include "platform/system/random.h"

namespace mv {
namespace {

namespace fs = std::filesystem;

// Each test gets a scratch program folder named by the process id, with a lists subfolder holding
// three list files written through FormatContentListFile. The vantor's first three list slots
// point at them and the last two stay empty.
class RewardsTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("mv_rewards_" + std::to_string(::getpid()));
        fs::create_directories(folder_ / "lists");
        platform::SetProgramFolderForTests(folder_);
        // The game state is the shared Game() object, so it is reset before the list slots are
        // set, and again in any test that needs a fresh start.
        ResetGame();
        g().Vantor.ListFiles = {"\\lists\\equip.mvc", "\\lists\\items.mvc", "\\lists\\skills.mvc", "", ""};
        // The Iron Sword appears twice, the second time without bonuses or picture. A Boots record
        // carries the same name; the sword reward later gives both swords but not the boots.
        WriteList("equip.mvc", ",Sword:Iron Sword:5:40/|Might:0:2/\\w.bmp,Armour:Half-Plate:3:25//"
                               ",Sword:Iron Sword:5:40//,Boots:Iron Sword:1:9//");
        WriteList("skills.mvc", "/Fireball:4:2:Dam:6/Mend:3:1:HP:5");
        WriteList("items.mvc", "\xD7Potion\xD6" "3\xD6\xD6\\ev\\p.mve\xD6" "1\xD6" "1\xD7Key\xD6" "1\xD6\xD6\xD6" "0\xD6" "0");
    }
    void TearDown() override {
        // Leftover scripted draws are cleared so they cannot feed the next test's rolls.
        platform::ClearRandomScript();
        fs::remove_all(folder_);
    }
    void WriteList(const std::string& name, const std::string& text) {
        ASSERT_TRUE(WriteFileBytes(folder_ / "lists" / name, FormatContentListFile(text)));
    }
    static GameState& g() { return Game(); }
    fs::path folder_;
};

// Experience adds as numbers (100 + 80 = 180) and the amount to the next level drops by the same
// (50 - 80 = -30). Gold given as "" leaves the stored text "7" reading as 7, and prints nothing
// between "and" and "Gold".
TEST_F(RewardsTest, VictoryPaysExperienceAndGoldAsNumbers) {
    g().Player.PlayerExperience = GameValue::Number(100);
    g().Player.ExpToNextLevel = GameValue::Number(50);
    g().Player.PlayerGold = GameValue::Text("7");
    const auto lines = PayVictory(g(), "80", "");
    EXPECT_EQ(lines, (std::vector<std::string>{"You are victorious!", "You gained 80 Exp. Points and  Gold!"}));
    EXPECT_EQ(g().Player.PlayerExperience.asNumber(), 180);
    EXPECT_EQ(g().Player.ExpToNextLevel.asNumber(), -30);
    EXPECT_EQ(g().Player.PlayerGold.asNumber(), 7);
}

// Each reward entry consumes exactly one draw, hit or miss, and drops when the draw is at most the
// chance over 100. So 0.5 at 50 drops, 0.5001 does not, and a chance of 0 still drops on a draw of
// exactly 0.0.
TEST_F(RewardsTest, ChanceIsCompared_AtMost_WithAFreshDrawPerEntry) {
    struct Case { const char* chance; double draw; bool drops; };
    for (const Case c : {Case{"100", 0.999, true}, Case{"50", 0.5, true}, Case{"50", 0.5001, false},
                         Case{"0", 0.0, true}, Case{"0", 0.0001, false}}) {
        // ResetGame also clears the list slots, which is why they are set again on the next line.
        ResetGame();
        g().Vantor.ListFiles = {"\\lists\\equip.mvc", "\\lists\\items.mvc", "\\lists\\skills.mvc", "", ""};
        platform::ScriptRandom({c.draw});
        const auto lines = GrantRewards(g(), std::string("|Key:") + c.chance + ":3", "Orc");
        EXPECT_EQ(lines.size(), c.drops ? 1u : 0u) << c.chance << " vs " << c.draw;
        EXPECT_EQ(platform::ScriptedDrawsLeft(), 0u);
    }
}

TEST_F(RewardsTest, EveryRewardIsRolledAndEveryMatchingRecordGiven) {
    // There are four draws for four entries, all at chance 50: the 0.9 misses the Key and the
    // other three drop. The sword entry yields one line per matching sword record. The armour's
    // line shows "Half" while the stored record keeps "Half-Plate".
    platform::ScriptRandom({0.1, 0.9, 0.2, 0.3});
    const auto lines = GrantRewards(g(), "|Iron Sword-Sword:50:1|Key:50:3|Half-Plate-Armour:50:1|Potion:50:3", "Orc");
    EXPECT_EQ(lines, (std::vector<std::string>{"Orc dropped a Iron Sword!", "Orc dropped a Iron Sword!",
                                               "Orc dropped Half!", "Orc drops an item called Potion!"}));
    // Two swords at full durability, the plate under its full name.
    EXPECT_EQ(g().Player.PlayerEquipment,
              "*Sword:Iron Sword:5:40/|Might:0:2/\\w.bmp#40^1*Sword:Iron Sword:5:40//#40^1*Armour:Half-Plate:3:25//#25^1");
    // Only the Potion is added, under a leading "/" followed by its fields from the item list.
    EXPECT_EQ(g().Player.PlayerItems, "/Potion\xD6" "3\xD6\xD6\\ev\\p.mve\xD6" "1\xD6" "1");
}

TEST_F(RewardsTest, KnownSkillIsSkippedSilently) {
    g().Player.PlayerSkills = "/Mend:9:9:HP:9";
    // Both draws of 0.0 hit at chance 100. The already-known Mend gives no line and its record
    // stays as it was.
    platform::ScriptRandom({0.0, 0.0});
    const auto lines = GrantRewards(g(), "|Mend-HP:100:2|Fireball-Dam:100:2", "Orc");
    EXPECT_EQ(lines, std::vector<std::string>{"You learn the skill of Fireball-Dam!"});
    EXPECT_EQ(g().Player.PlayerSkills, "/Mend:9:9:HP:9/Fireball:4:2:Dam:6");
}

TEST_F(RewardsTest, UnreadableOrUnknownListsGiveNothingAndSayWhy) {
    // Slot 0 names a file that does not exist and slot 2 a path climbing out with "..". Each gives
    // one explanatory line, the third entry adds no line, and nothing is stored.
    g().Vantor.ListFiles[0] = "\\lists\\missing.mvc";
    g().Vantor.ListFiles[2] = "..\\outside.mvc";
    platform::ScriptRandom({0.0, 0.0, 0.0});
    const auto lines = GrantRewards(g(), "|Iron Sword-Sword:100:1|Fireball-Dam:100:2|Odd:100:7", "Orc");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("equipment list could not be read"), std::string::npos);
    EXPECT_NE(lines[1].find("skill list could not be read"), std::string::npos);
    EXPECT_TRUE(g().Player.PlayerEquipment.empty());
    EXPECT_TRUE(g().Player.PlayerSkills.empty());
}

// At level 1 with -30 to go, one raise gives level 2 and -30 + 2000 = 1970.
TEST_F(RewardsTest, LevelUpOneStepAtATime) {
    g().Player.PlayerLevel = GameValue::Number(1);
    g().Player.ExpToNextLevel = GameValue::Number(-30);
    auto first = CheckBattleLevel(g());
    EXPECT_EQ(first.outcome, LevelCheck::Raised);
    EXPECT_EQ(first.notice, "You gained a level! You are now at level 2!");
    EXPECT_EQ(g().Player.ExpToNextLevel.asNumber(), 1970);
    EXPECT_EQ(g().Player.PlayerLevel.asNumber(), 2);

    // Two levels at once: the second waits for the first upgrade.
    g().Player.ExpToNextLevel = GameValue::Number(-2500);
    // While an earlier upgrade is pending, the check only reports Waiting. The following call
    // still finds -2500 and raises to level 3 with -2500 + 3000 = 500.
    g().Flags.LevelUpPending = true;
    EXPECT_EQ(CheckBattleLevel(g()).outcome, LevelCheck::Waiting);
    g().Flags.LevelUpPending = false;
    EXPECT_EQ(CheckBattleLevel(g()).notice, "You gained a level! You are now at level 3!");
    EXPECT_EQ(g().Player.ExpToNextLevel.asNumber(), 500);
    // The flag is cleared again before the last check; with 500 still to go, no level is due.
    g().Flags.LevelUpPending = false;
    EXPECT_EQ(CheckBattleLevel(g()).outcome, LevelCheck::NotDue);
}

}  // namespace
}  // namespace mv
