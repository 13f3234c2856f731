/*
 * Checks how ValueOf turns an operand into a game value. An operand starting with "&" names a
 * built-in field, Day, Night or Random, and any other "&" name is a user variable of the player.
 * Anything else is a literal read by the number-or-text rule. The fixture resets the game before
 * and after each test, so the player and its variables start empty. Vars exposes the variable
 * text, so each test can check whether a read created entries. The last test pins down Set and
 * FindUserVariable on a standalone list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/random.h"
#include "state/game_state.h"
#include "state/user_variables.h"
#include "state/value_of.h"

namespace mv {
namespace {

class ValueOfTest : public testing::Test {
protected:
    // Resetting on both sides keeps each test from seeing another's player or variables.
    void SetUp() override { ResetGame(); }
    void TearDown() override { ResetGame(); }
    // Uses the overload without a state. Its effects are read back through Game().
    static GameValue Of(const std::string& text) { return ValueOf(GameValue::Text(text)); }
    static const std::string& Vars() { return Game().Player.UserVariables.text(); }
};

TEST_F(ValueOfTest, BuiltInNamesReturnTheirFieldAsHeld) {
    PlayerState& p = Game().Player;
    p.PlayerGold = GameValue::Number(250);
    p.PlayerName = GameValue::Text("Aria");
    p.PlayerX = GameValue::Number(7);
    p.Shield.MaxDurability = GameValue::Number(40);
    p.Gloves.PicturePath = GameValue::Text("\\images\\gloves\\g.bmp");
    Game().Level.CurrentLevel = GameValue::Text("town.mvm");
    p.dayspassed = GameValue::Number(3);

    struct Case {
        const char* name;
        GameValue expected;
    };
    const std::vector<Case> cases = {
        {"&Player Gold", GameValue::Number(250)},
        {"&Player Name", GameValue::Text("Aria")},
        {"&Player X", GameValue::Number(7)},
        {"&Player Shield Max Durability", GameValue::Number(40)},
        {"&Player Gloves Picture Path", GameValue::Text("\\images\\gloves\\g.bmp")},
        {"&Current Level", GameValue::Text("town.mvm")},
        {"&Days Passed", GameValue::Number(3)},
        {"&Player Race", GameValue()},  // never set: empty
    };
    for (const Case& c : cases) EXPECT_EQ(Of(c.name), c.expected) << c.name;
    // Built-in names are answered from their fields, so none of these reads adds a variable.
    EXPECT_EQ(Vars(), "") << "built-in names never create variables";
}

TEST_F(ValueOfTest, DayAndNightAreNegationsAndNightHoldsBeforeTheClockRan) {
    // Before the clock has set dayn, Night already holds.
    EXPECT_EQ(Of("&Night"), GameValue::Truth(true));
    Game().Player.dayn = GameValue::Truth(true);
    EXPECT_EQ(Of("&Day"), GameValue::Truth(true));
    EXPECT_EQ(Of("&Night"), GameValue::Truth(false));
    // A dayn holding the text "False" counts as false, so Night holds again.
    Game().Player.dayn = GameValue::Text("False");
    EXPECT_EQ(Of("&Night"), GameValue::Truth(true));
}

TEST_F(ValueOfTest, RandomReseedsAndDrawsFromThePlatform) {
    // The platform's next random draw is 0.25, and &Random must give that draw as a number.
    platform::ScriptRandom({0.25});
    EXPECT_EQ(Of("&Random"), GameValue::Number(0.25));
}

TEST_F(ValueOfTest, BuiltInNamesMatchExactlyOtherwiseTheyAreVariables) {
    Game().Player.PlayerGold = GameValue::Number(250);
    // Matching is exact: the lowercase name is not Player Gold, so it is created as a variable
    // with 0.
    EXPECT_EQ(Of("&player gold"), GameValue::Number(0));
    EXPECT_EQ(Vars(), "|player gold=0");
    EXPECT_EQ(Of("&Player Gold "), GameValue::Number(0));
    // A trailing space makes another new variable, appended after the first in order of reading.
    EXPECT_EQ(Vars(), "|player gold=0|Player Gold =0");
}

TEST_F(ValueOfTest, AVariableIsCreatedOnceWithZero) {
    EXPECT_EQ(Of("&key"), GameValue::Number(0));
    EXPECT_EQ(Vars(), "|key=0");
    // The second read finds the entry, so no duplicate is added.
    EXPECT_EQ(Of("&key"), GameValue::Number(0));
    EXPECT_EQ(Vars(), "|key=0");
}

TEST_F(ValueOfTest, VariablesFollowTheNumberOrTextRule) {
    // Traced: "ratio=2.5x" gives its leading number 2.5, and "eq=4=junk" has value "4=junk", which
    // gives 4. "zeros=00" stays text, "blank=" is empty text, and "=5" is the variable with the
    // empty name.
    Game().Player.UserVariables.Assign("|mood=happy|count=3|ratio=2.5x|eq=4=junk|zero=0|zeros=00|blank=|=5");
    struct Case {
        const char* operand;
        GameValue expected;
    };
    const std::vector<Case> cases = {
        {"&mood", GameValue::Text("happy")},
        {"&count", GameValue::Number(3)},
        {"&ratio", GameValue::Number(2.5)},
        {"&eq", GameValue::Number(4)},  // only the text before a further "="
        {"&zero", GameValue::Number(0)},
        {"&zeros", GameValue::Text("00")},
        {"&blank", GameValue::Text("")},
        {"&", GameValue::Number(5)},  // the variable with the empty name
    };
    for (const Case& c : cases) EXPECT_EQ(Of(c.operand), c.expected) << c.operand;
    // Every name read already existed, so the text is unchanged.
    EXPECT_EQ(Vars(), "|mood=happy|count=3|ratio=2.5x|eq=4=junk|zero=0|zeros=00|blank=|=5");
}

TEST_F(ValueOfTest, LiteralsFollowTheNumberOrTextRule) {
    struct Case {
        GameValue operand;
        GameValue expected;
    };
    const std::vector<Case> cases = {
        {GameValue::Text("12"), GameValue::Number(12)},
        {GameValue::Text("-3"), GameValue::Number(-3)},
        {GameValue::Text("12 apples"), GameValue::Number(12)},
        {GameValue::Text("0"), GameValue::Number(0)},
        {GameValue::Text("00"), GameValue::Text("00")},
        {GameValue::Text("apples"), GameValue::Text("apples")},
        {GameValue::Text(""), GameValue::Text("")},
        {GameValue(), GameValue::Text("")},
        {GameValue::Number(42), GameValue::Number(42)},
    };
    // A leading number is taken ("12 apples" gives 12), "00" stays text, and an empty or unset
    // operand gives empty text.
    for (const Case& c : cases) EXPECT_EQ(ValueOf(c.operand), c.expected) << c.operand.asText();
    EXPECT_EQ(Vars(), "");
}

TEST(UserVariables, SetGivesEveryEntryOfTheNameTheValueOrAppends) {
    // Traced: both "a" entries become 9, and the empty entry from "||" is dropped, giving
    // "|a=9|b=2|a=9". Then "c" is absent, so it is appended.
    UserVariableList vars("|a=1||b=2|a=3");
    vars.Set("a", "9");
    EXPECT_EQ(vars.text(), "|a=9|b=2|a=9");
    vars.Set("c", "x");
    EXPECT_EQ(vars.text(), "|a=9|b=2|a=9|c=x");
    // An entry with no "=" has no value, so its name alone is not found.
    EXPECT_EQ(FindUserVariable("|nameonly|n=1", "nameonly"), std::nullopt);
}

}  // namespace
}  // namespace mv
