/*
 * Tests the event-language rules for comparing two values, valuing one condition against the game
 * state, valuing a list of conditions, and matching an event's trigger text against a scan. Each
 * test walks a table of cases and labels each failure with the case's text. The condition tests
 * call ResetGame first because conditions read the shared Game() state and can add user variables
 * to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/event_conditions.h"
#include "events/event_scan.h"
#include "state/game_state.h"

namespace mv {
namespace {

// These helpers keep the case tables short: each builds a number, text or truth value.
GameValue N(double n) { return GameValue::Number(n); }
GameValue T(const std::string& t) { return GameValue::Text(t); }
GameValue B(bool b) { return GameValue::Truth(b); }

// The expected value is a sign, -1, 0 or 1, for whether a sorts below, equal to or above b.
TEST(CompareOperands, FollowsTheValueRulesOfTheEventLanguage) {
    struct Case {
        GameValue a, b;
        int expected;
        const char* why;
    };
    // For example, N(2) against N(10) gives -1 because numbers compare by value, while T("10")
    // against T("2") also gives -1 because '1' sorts before '2'.
    const std::vector<Case> cases = {
        {N(2), N(10), -1, "numbers as numbers, not as texts"},
        {N(5), N(5), 0, "equal numbers"},
        {T("10"), T("2"), -1, "texts by character codes"},
        {T("abc"), T("Abc"), 1, "letter case counts"},
        {T("ab"), T("abc"), -1, "a text before its longer continuation"},
        {T("\xE9"), T("z"), 1, "high Windows-1252 bytes above ASCII"},
        {N(1000), T("abc"), -1, "a number is below any text"},
        {T(""), N(-5), 1, "even the empty text is above a number"},
        {B(true), N(-1), 0, "true counts as -1"},
        {B(false), N(0), 0, "false counts as 0"},
        {B(true), B(false), -1, "truth values compare as numbers"},
        {GameValue(), N(0), 0, "empty is 0 against a number"},
        {GameValue(), N(3), -1, "empty below a positive number"},
        {GameValue(), T(""), 0, "empty is the empty text against a text"},
        {GameValue(), T("a"), -1, "empty before any text"},
        {GameValue(), GameValue(), 0, "two empty values are equal"},
        {GameValue(), B(true), 1, "empty is 0, above true (-1)"},
        {T("True"), N(-1), 0, "the text True is true, -1"},
        {T("False"), N(0), 0, "the text False is false, 0"},
        {T("True"), B(true), 0, "the text True equals true"},
        {T("False"), T("a"), -1, "the text False is a number, below any text"},
        {T("true"), N(-1), 1, "only the exact word: true is a text"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareOperands(c.a, c.b), c.expected) << c.why;
        // Swapping the operands must flip the sign, so each row checks the rule from both sides.
        EXPECT_EQ(CompareOperands(c.b, c.a), -c.expected) << c.why << " (swapped)";
    }
}

TEST(ConditionHolds, EachOperatorOnValuedOperands) {
    // The reset clears gold and variables left by earlier tests, so rows such as the Fresh check
    // see only what this test sets.
    ResetGame();
    Game().Player.PlayerGold = N(100);
    // The variables are assigned as one "|Name=value" text, so Lever holds the text True rather
    // than a truth value.
    Game().Player.UserVariables.Assign("|Door=1|Word=open|Lever=True");
    struct Case {
        EventIf condition;
        bool expected;
    };
    // Each operand starting with & is read from the game state, and any other operand is used as
    // literal text.
    const std::vector<Case> cases = {
        {{"&Player Gold", ">=", "100"}, true},
        {{"&Player Gold", ">=", "101"}, false},
        {{"&Player Gold", "<=", "100"}, true},
        {{"&Player Gold", "<", "100"}, false},
        {{"&Player Gold", ">", "99"}, true},
        {{"&Player Gold", "==", "100"}, true},
        {{"&Player Gold", "<>", "100"}, false},
        {{"&Door", "==", "1"}, true},
        {{"&Word", "==", "open"}, true},
        {{"&Word", "==", "Open"}, false},
        // gold is a number, the word a text: the number is the smaller
        {{"&Player Gold", ">=", "plenty"}, false},
        {{"&Player Gold", "<>", "plenty"}, true},
        // a text beginning with a number reads as that number
        {{"&Player Gold", "==", "100 coins"}, true},
        // an operator that is none of the six is ignored
        {{"&Player Gold", "=>", "5000"}, true},
        {{"&Player Gold", "", "5000"}, true},
        // "True" as Change Variable stores it is the truth value -1
        {{"&Lever", "==", "-1"}, true},
        {{"&Lever", "==", "True"}, true},
        {{"&Lever", "<", "0"}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConditionHolds(Game(), c.condition), c.expected) << c.condition.ShownText();
}

TEST(ConditionHolds, AnUnknownNameIsCreatedAsZeroOnEitherSide) {
    ResetGame();
    // The unknown name stands on the right, so the created value 0 makes 0 == 0 hold.
    EXPECT_TRUE(ConditionHolds(Game(), {"0", "==", "&Fresh"}));
    // The stored variables text shows that exactly one entry was added, with the value 0.
    EXPECT_EQ(Game().Player.UserVariables.text(), "|Fresh=0");
}

TEST(ConditionsHold, StopAtTheFirstFalseCondition) {
    ResetGame();
    // The second condition is false, so the third (which would create a
    // variable) is never valued.
    EXPECT_FALSE(ConditionsHold(Game(), {{"1", "==", "1"}, {"1", "==", "2"}, {"&Later", "==", "0"}}));
    // The variables stay empty, which proves &Later was never valued.
    EXPECT_EQ(Game().Player.UserVariables.text(), "");
    // An empty list of conditions holds.
    EXPECT_TRUE(ConditionsHold(Game(), {}));
}

TEST(TriggerMatches, ByKindOfScan) {
    struct Case {
        const char* trigger;
        // This flag marks a "Player Enters" scan; a position that is text rather than numbers
        // marks a scan of another kind.
        bool enters;
        GameValue x, y;
        bool expected;
    };
    // Per these rows, "-1;-1" fires on entering and on text-position scans, "-2;-2" fires only on
    // non-entering text scans, and cell triggers compare as exact text.
    const std::vector<Case> cases = {
        {"3;7", false, N(3), N(7), true},
        {"3;7", true, N(3), N(7), false},
        {"3;7", false, N(7), N(3), false},
        {"-1;-1", true, N(3), N(7), true},
        {"-1;-1", false, N(3), N(7), false},
        {"-1;-1", false, T("Item"), T("Item"), true},
        {"-1;-1", true, T("Item"), T("Item"), true},
        {"3;7", true, T("Item"), T("Item"), false},
        {"-2;-2", false, T("Item"), T("Item"), true},
        {"-2;-2", false, N(-2), N(-2), false},  // a called event never fires by position
        {"-1;-1", false, N(-1), N(-1), false},
        {"-2;-2", true, N(-2), N(-2), false},
        {"03;7", false, N(3), N(7), false},  // compared as texts, exactly
        {"", false, T("Item"), T("Item"), true},
        {"Item;Item", false, T("Item"), N(0), false},
    };
    // The failure message shows the trigger, the scan kind and the position being tested.
    for (const Case& c : cases)
        EXPECT_EQ(TriggerMatches(c.trigger, c.enters, c.x, c.y), c.expected)
            << c.trigger << " enters=" << c.enters << " at " << c.x.asText() << ";" << c.y.asText();
}

}  // namespace
}  // namespace mv
