/*
 * Tests the event editor's action rules on plain strings, apart from any window: shop price
 * proposals and article checks, the object step list and its delay rule, the Warp check, and the
 * journal, sound and enemy choices. Each test calls a rule function and compares the text, notice,
 * flag or selection it returns. The table tests print the input beside a failure, so the failing
 * case is named.
 */
#include <gtest/gtest.h>

#include "editor/events/action_checks.h"
#include "editor/events/object_steps.h"
#include "editor/events/shop_rules.h"
#include "formats/action_parts.h"

namespace mv {
namespace {

// Rows that differ in one field show its effect: "Might:0:3" proposes 930 and "Slow:6:3" 885, with
// the rest of the record the same.
TEST(ShopRules, PriceProposals) {
    struct Case {
        std::string record;
        bool skill;
        std::string proposal;
    };
    const std::vector<Case> cases = {
        {"Sword:Blade:7:40/|Might:0:3/\\images\\b.bmp", false, "930"},
        {"Sword:Blade:7:40/|Slow:6:3/\\images\\b.bmp", false, "885"},
        {"Sword:Blade:7:40/|A:0:3|B:9:50|C:2:1/", false, "920"},  // unknown kind adds nothing
        {"Stick:Blade:1:0//", false, "100"},
        {"Curse:Blade:0:0/|Weak:2:50/", false, "0"},  // never below 0
        {"Fire:5:2:Dam:5", true, "550"},
        {"Heal:30:1:HP:0", true, "0"},  // -250 clamped
        {"Bolt:0:0:MP:1", true, "150"},
        {"Odd:0:1:Other:9", true, "50"},
        // Huge numbers propose the largest price, not "0".
        {"Rune:Blade:1e307:1//", false, "9.00719925474099E+15"},
        {"Nova:0:1e308:Dam:1e308", true, "9.00719925474099E+15"},
    };
    for (const auto& c : cases) {
        // The skill flag picks the proposer, since skill and equipment records lay out their
        // fields differently.
        EXPECT_EQ(c.skill ? ProposedSkillPrice(c.record) : ProposedEquipmentPrice(c.record), c.proposal) << c.record;
    }
}

TEST(ShopRules, ArticleChecksAndLines) {
    // No value means the article is accepted; a fractional price such as "12.9" passes the check.
    EXPECT_FALSE(CheckArticle("Fire:5:2:Dam:5@2", "12.9", "hot").has_value());
    EXPECT_EQ(CheckArticle("", "10", ""), kArticleRefusedText);
    // Refused cases: a price that is not a number, and a third field containing "|" or "%".
    EXPECT_EQ(CheckArticle("x@3", "ten", ""), kArticleRefusedText);
    EXPECT_EQ(CheckArticle("x@3", "10", "a|b"), kArticleRefusedText);
    EXPECT_EQ(CheckArticle("x@3", "10", "50% off"), kArticleRefusedText);
    // A negative price has its own notice; zero is accepted.
    EXPECT_EQ(CheckArticle("x@3", "-3.5", ""), kNegativePriceText);
    EXPECT_EQ(CheckArticle("x@3", "0", ""), std::nullopt);
    // A price beyond the number rule is no price, not a free article.
    for (const char* huge : {"1e400", "2e308", "1e16"}) EXPECT_EQ(CheckArticle("x@3", huge, ""), kArticleRefusedText) << huge;

    const auto sword = ShopArticle::ForEquipment("Sword:Blade:7:40/|Might:0:3/", "12.9", "");
    // The price "12.9" is stored as "12", its fraction dropped.
    EXPECT_EQ(sword.price, "12");
    EXPECT_EQ(ArticleDisplayLine(sword), "Blade-Sword $(12)");
    EXPECT_EQ(ArticleDisplayLine(ShopArticle::ForSkill("Fire:5:2:Dam:5", "550", "")), "Fire-Dam $(550)");
    // Only the item record's first field shows in the line.
    EXPECT_EQ(ArticleDisplayLine(ShopArticle::ForItem("Potion\xD6" "1\xD6" "2", "5", "")), "Potion $(5)");
}

TEST(ObjectSteps, AddingRemovingAndMovingSteps) {
    const auto vocabulary = StepVocabularyLines();
    // The vocabulary has 30 lines; the NPC heading sits at index 21.
    ASSERT_EQ(vocabulary.size(), 30u);
    EXPECT_EQ(vocabulary[21], kNpcStepsHeading);

    StepList steps;
    // A heading line is never added as a step.
    EXPECT_EQ(steps.Add(kPlayerStepsHeading), StepList::Added::No);
    // An empty delay asks again, while a cancelled one (nullopt) drops the step; "500" becomes
    // "Wait(500)".
    EXPECT_EQ(steps.Add("Wait", ""), StepList::Added::AskAgain);
    EXPECT_EQ(steps.Add("Wait", std::nullopt), StepList::Added::No);  // Cancel abandons the step
    EXPECT_TRUE(steps.lines.empty());
    EXPECT_EQ(steps.Add("Wait", "500"), StepList::Added::Yes);
    for (const char* s : {"Move Up", "Hide", "Show", "Move Down"}) steps.Add(s);
    EXPECT_EQ(steps.lines.front(), "Wait(500)");

    steps.selected = 2;  // remove the third of five: the second is selected
    steps.Remove();
    EXPECT_EQ(steps.selected, 1);
    EXPECT_EQ(steps.lines, (std::vector<std::string>{"Wait(500)", "Move Up", "Show", "Move Down"}));
    steps.selected = 0;
    steps.Remove();
    // Removing the first step leaves nothing selected, though three steps remain.
    EXPECT_EQ(steps.selected, -1);

    // Up with nothing selected does nothing; Down only selects, and Up from the top stays put.
    steps.Move(-1);
    EXPECT_EQ(steps.selected, -1);
    steps.Move(+1);  // Down with nothing selected selects the first step
    EXPECT_EQ(steps.selected, 0);
    steps.Move(-1);
    EXPECT_EQ(steps.selected, 0);
    // Down swaps the selected step with the next and follows it: "Move Up" at 0 goes to 1 and
    // stays selected.
    steps.Move(+1);
    EXPECT_EQ(steps.lines, (std::vector<std::string>{"Show", "Move Up", "Move Down"}));
    EXPECT_EQ(steps.selected, 1);
    steps.selected = 2;
    // The last step cannot move further down; the list is unchanged.
    steps.Move(+1);
    EXPECT_EQ(steps.lines, (std::vector<std::string>{"Show", "Move Up", "Move Down"}));
}

TEST(ObjectSteps, DelayMustBeAWholeNumberOfAtLeastOne) {
    // Leading zeros and surrounding spaces are accepted; zero, signs, fractions, exponents and
    // suffixes are not.
    for (const char* ok : {"1", "200", "0200", " 35 "}) EXPECT_TRUE(IsAcceptableDelay(ok)) << ok;
    for (const char* bad : {"", "0", "-20", "1.5", "abc", "5ms", "1e12", "1e400"}) EXPECT_FALSE(IsAcceptableDelay(bad)) << bad;
}

TEST(ActionChecks, Warp) {
    struct Case {
        const char *level, *x, *y;
        const char* notice;
    };
    // Empty or "SL" coordinates pass and the folder's case is ignored, but "sl" in lower case is
    // refused.
    const std::vector<Case> cases = {
        {"\\maps\\cave.mvm", "3", "4", nullptr},
        {"\\MAPS\\cave.mvm", "", "", nullptr},
        {"\\maps\\cave.mvm", "SL", "SL", nullptr},
        {"", "3", "4", kWarpMapText},
        {"\\maps\\", "3", "4", kWarpMapText},
        {"\\images\\a.bmp", "3", "4", kWarpMapText},
        {"\\maps\\cave.mvm", "three", "4", kWarpCoordinateText},
        {"\\maps\\cave.mvm", "3", "sl", kWarpCoordinateText},
        {"\\maps\\cave.mvm", "1e400", "4", kWarpCoordinateText},
    };
    for (const auto& c : cases) {
        const auto notice = CheckWarp(c.level, c.x, c.y);
        // A null notice in a row means the check must pass.
        if (c.notice) {
            EXPECT_EQ(notice, c.notice) << c.level << " " << c.x;
        } else {
            EXPECT_FALSE(notice) << c.level << " " << c.x;
        }
    }
}

TEST(ActionChecks, JournalSoundAndEnemy) {
    EXPECT_EQ(JournalVariableToStore("&Done"), "Done");
    EXPECT_EQ(JournalVariableToStore("Done"), "Done");
    // "&&" leaves nothing to store.
    EXPECT_EQ(JournalVariableToStore("&&"), "");

    EXPECT_EQ(WavChoiceFor("\\sfx\\door.wav").name, "door.wav");
    // The name stays relative to the sfx folder, keeping any subfolder.
    EXPECT_EQ(WavChoiceFor("\\sfx\\town\\bell.wav").name, "town\\bell.wav");
    const auto outside = WavChoiceFor("\\images\\door.wav");
    EXPECT_FALSE(outside.name);
    EXPECT_EQ(outside.notice, kWavOutsideSfxText);

    const std::vector<std::string> enemies = {"Rat-Warrior", "Bat-Mage"};
    auto kept = EnemyChoiceFor(enemies, "Bat-Mage");
    // A known enemy keeps the list unchanged and selects its own row.
    EXPECT_EQ(kept.entries, enemies);
    EXPECT_EQ(kept.selected, 1);
    // An enemy that left the creators' list is kept, not swapped for another.
    auto gone = EnemyChoiceFor(enemies, "Wolf-Thief");
    EXPECT_EQ(gone.entries.back(), "Wolf-Thief");
    EXPECT_EQ(gone.entries[gone.selected], "Wolf-Thief");
    // A new action starts on the first enemy; with no enemy nothing is selected.
    EXPECT_EQ(EnemyChoiceFor(enemies, "").selected, 0);
    EXPECT_EQ(EnemyChoiceFor({}, "").selected, -1);
}

}  // namespace
}  // namespace mv
