/*
 * Checks, table by table, how numbers are read from text, rounded, written and added, and the
 * bound every number is held to. It also checks how a GameValue reads as number, text or truth
 * according to its kind. Each case pairs an input with the exact result expected and echoes the
 * input when it fails, so a failing row names itself. Random draws use a fixed seed, so every run
 * checks the same sums.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "formats/game_value.h"
#include "formats/numbers.h"

namespace mv {
namespace {

TEST(NumberOf, ReadsTheLeadingNumberLeniently) {
    struct Case {
        const char* text;
        double expected;
    };
    // Reading stops at the first character that cannot continue a number. "2e" and "2e+" read 2
    // because an exponent without digits is dropped. "- 5" reads 0 because a sign must touch its
    // digits. "1e-999" underflows to 0.
    const Case cases[] = {
        {"18", 18},          {"  -3", -3},      {"+4", 4},        {"2.5", 2.5},   {".5", 0.5},
        {"5.", 5},           {"1e3", 1000},     {"1.5E-2", 0.015}, {"2e", 2},     {"2e+", 2},
        {"12abc", 12},       {"7;9", 7},        {"3|4", 3},       {"abc", 0},     {"", 0},
        {"-", 0},            {".", 0},          {"- 5", 0},       {"SL", 0},      {"1e-999", 0},
        {"\t 6 ", 6},        {"0", 0},          {"-0.25x", -0.25},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberOf(c.text), c.expected) << '"' << c.text << '"';
}

TEST(NumberOf, TellsAWholeNumberItemFromText) {
    // Unlike NumberOf, the whole item must be a number, with only surrounding spaces allowed.
    // "12abc" reads 12 above but fails here, and so do "1 2" and "#TRUE#".
    for (const char* yes : {"0", "18", " -3 ", "2.5", "1E+20", ".5"}) EXPECT_TRUE(IsWholeNumberText(yes)) << yes;
    for (const char* no : {"", " ", "abc", "12abc", "3|4", "-", "1 2", "#TRUE#"})
        EXPECT_FALSE(IsWholeNumberText(no)) << '"' << no << '"';
}

TEST(NumberRules, SixteenBitValuesRoundHalvesToEven) {
    struct Case {
        double value;
        int16_t expected;
    };
    // Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Values outside the 16-bit
    // range are clamped (40000 gives 32767), and NaN gives 0.
    const Case cases[] = {
        {12.5, 12},  {13.5, 14},  {0.5, 0},     {1.5, 2},       {-0.5, 0},      {-1.5, -2},
        {-2.5, -2},  {2.4, 2},    {2.6, 3},     {-2.6, -3},     {40000, 32767}, {-40000, -32768},
        {32767.4, 32767}, {NAN, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ToInt16(c.value), c.expected) << c.value;
}

TEST(NumberRules, IntRoundsDownAndFormatZeroRoundsHalvesAway) {
    EXPECT_EQ(IntFloor(2.7), 2);
    EXPECT_EQ(IntFloor(-0.5), -1);
    EXPECT_EQ(IntFloor(7.5), 7);
    struct Case {
        double value;
        const char* expected;
    };
    // FormatZero rounds halves away from zero: 2.5 gives "3" and -2.5 gives "-3", where ToInt16
    // gives 2 and -2. IntFloor goes toward minus infinity, so -0.5 gives -1.
    const Case cases[] = {
        {0.5, "1"}, {1.5, "2"}, {2.5, "3"}, {-2.5, "-3"}, {2.4, "2"}, {-0.4, "0"}, {35.6, "36"}, {0, "0"},
        {1e20, "1E+20"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatZero(c.value), c.expected) << c.value;
}

TEST(NumberRules, NumbersAreWrittenShortestAndReadBackExactly) {
    struct Case {
        double value;
        const char* expected;
    };
    // 1/3 shows 15 significant digits. Negative zero writes "0". Exponents use two digits and a
    // capital E ("2.5E-07"). NaN and infinity both write "0".
    const Case cases[] = {
        {18, "18"},    {-3, "-3"},       {0, "0"},           {-0.0, "0"},  {0.5, "0.5"},  {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"}, {123456.75, "123456.75"},        {1e20, "1E+20"}, {2.5e-7, "2.5E-07"},
        {NAN, "0"},    {INFINITY, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value), c.expected) << c.value;
    // Writing and reading back must return the very same double, not just a close one.
    for (double v : {0.1, -123.456, 1e15, 2.5e-7, 987654321.125})
        EXPECT_EQ(NumberOf(FormatNumber(v)), v) << v;
}

TEST(NumberRules, DecimalSumsAreExactAndTakeBackToTheNumberTheyBeganWith) {
    struct Case {
        double a, b, sum;
    };
    // 0.1 + 0.2 gives exactly the double for 0.3, which plain addition does not. Beside 1e300, 1.5
    // is too small to change the value, so the sum stays 1e300. Beside 1.5, 1e-300 vanishes and
    // the sum is 1.5.
    const Case cases[] = {
        {5, 1.5, 6.5},      {6.5, 2.2, 8.7},    {8.7, -2.2, 6.5},  {6.5, -1.5, 5},
        {0.1, 0.2, 0.3},    {-3.3, 1.1, -2.2},  {1.1, -1.1, 0},    {0, 2.25, 2.25},
        {1e300, 1.5, 1e300}, {1e-300, 1.5, 1.5}, {123456789.123, 0.001, 123456789.124},
    };
    for (const Case& c : cases) EXPECT_EQ(ExactDecimalSum(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_TRUE(std::isnan(ExactDecimalSum(std::nan(""), 1)));

    // Amounts of one to three decimals put on a stat and taken back in the
    // reverse order, or in the same order, give the stat back exactly.
    std::mt19937 draws(26);
    std::uniform_int_distribution<int> thousandths(-99999, 99999), places(0, 3), stat(-50, 500);
    for (int round = 0; round < 2000; ++round) {
        const double start = stat(draws) + (round % 2 ? 0.5 : 0);
        std::vector<double> amounts;
        for (int k = 0; k < 6; ++k) {
            const int scale = static_cast<int>(std::pow(10, places(draws)));
            // The integer division drops the digits beyond `places`, then dividing by scale puts
            // the decimals in. With places 1: scale 10, divisor 1000, and 12345 becomes 12 and
            // then 1.2. With places 3: divisor 10, 12345 becomes 1234 and then 1.234.
            amounts.push_back(static_cast<double>(thousandths(draws) / (1000 / scale * 10)) / scale);
        }
        double value = start;
        for (double a : amounts) value = ExactDecimalSum(value, a);
        for (double a : amounts) value = ExactDecimalSum(value, -a);
        // ASSERT stops at the first round that fails, and streams the round number for replay.
        ASSERT_EQ(value, start) << round;
    }
}

// Sums of decimal fractions show the value meant, on the screen and in
// files: at most 15 significant digits.
TEST(NumberRules, NumbersShowAtMostFifteenSignificantDigits) {
    struct Case {
        double value;
        const char* expected;
    };
    // 1.3 - 1 is 0.30000000000000004 as a double, and cutting to 15 digits shows 0.3.
    // 999999999999999.9 rounds at the 15th digit up to 1E+15.
    const Case cases[] = {
        {1.3 - 1, "0.3"},          {0.1 + 0.2, "0.3"},          {0.1 * 3, "0.3"},
        {123456789012345.6, "123456789012346"}, {999999999999999.9, "1E+15"},
        {kLargestNumber, "9.00719925474099E+15"}, {-kLargestNumber, "-9.00719925474099E+15"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value), c.expected) << c.value;
    EXPECT_EQ(GameValue::Number(1.3 - 1).asText(), "0.3");
    // The format "0" of a number of more digits than are shown.
    EXPECT_EQ(FormatZero(kLargestNumber), "9.00719925474099E+15");
    EXPECT_EQ(FormatZero(123456789012345.4), "123456789012345");
}

// Every number is finite and no larger in size than 2^53: typed numbers
// beyond it are refused, read ones kept at its edge (never 0), and stored
// results of arithmetic stay numbers.
TEST(NumberRules, NumbersStayWithinTheLargestWholeNumberOfADouble) {
    struct Case {
        double value;
        bool acceptable;
    };
    // 9007199254740994 is the next double above kLargestNumber and is already out. Any infinity or
    // NaN is out.
    const Case cases[] = {
        {0, true},          {kLargestNumber, true}, {-kLargestNumber, true}, {9007199254740994.0, false},
        {-1e16, false},     {1e308, false},         {INFINITY, false},       {-INFINITY, false},
        {NAN, false},       {0.5, true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsNumberInRange(c.value), c.acceptable) << c.value;

    // "1e-400" underflows to 0 and is taken, while "1e400" overflows and is refused. "5x" is
    // refused though NumberOf reads it as 5.
    for (const char* yes : {"0", "1e15", " 9007199254740992 ", "-9007199254740992", "2.5", "1e-400"})
        EXPECT_TRUE(IsAcceptedNumberText(yes)) << yes;
    for (const char* no : {"1e400", "2e308", "-2e308", "9007199254740994", "1e16", "abc", "", "5x"})
        EXPECT_FALSE(IsAcceptedNumberText(no)) << '"' << no << '"';

    // Overflowing text is clamped to the signed edge, not turned into 0 or infinity.
    // "0.000001e310" is 1e304 and so clamps, while "100000e-330" is 1e-325 and underflows to 0.
    EXPECT_EQ(NumberOf("1e400"), kLargestNumber);
    EXPECT_EQ(NumberOf("2e308"), kLargestNumber);
    EXPECT_EQ(NumberOf("-1e400x"), -kLargestNumber);
    EXPECT_EQ(NumberOf("1e308"), kLargestNumber);
    EXPECT_EQ(NumberOf("0.000001e310"), kLargestNumber);
    EXPECT_EQ(NumberOf("100000e-330"), 0);

    EXPECT_EQ(GameValue::Number(INFINITY).asNumber(), kLargestNumber);
    // -1e308 * 10 overflows to minus infinity, which the stored value clamps to -kLargestNumber.
    EXPECT_EQ(GameValue::Number(-1e308 * 10).asNumber(), -kLargestNumber);
    EXPECT_EQ(GameValue::Number(NAN).asNumber(), 0);
    EXPECT_EQ(GameValue::Text("1e400").asNumber(), kLargestNumber);
}

TEST(GameValue, ReadsAsNumberTextAndTruthByItsKind) {
    const GameValue empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.asNumber(), 0);
    EXPECT_EQ(empty.asText(), "");
    EXPECT_FALSE(empty.asTruth());

    EXPECT_EQ(GameValue::Number(2.5).asText(), "2.5");
    EXPECT_EQ(GameValue::Truth(true).asNumber(), -1);
    EXPECT_EQ(GameValue::Truth(false).asText(), "False");
    EXPECT_EQ(GameValue::Text("12 apples").asNumber(), 12);
    // Equality compares kinds as well as contents, so the text "0" differs from the number 0.
    EXPECT_NE(GameValue::Text("0"), GameValue::Number(0));

    struct Case {
        GameValue value;
        bool expected;
    };
    // "True" is matched in either case, and "#TRUE#" is accepted too. The text "-1" is true like
    // the number -1. Any nonzero number, 0.5 included, is true.
    const Case truths[] = {
        {GameValue::Text("True"), true},     {GameValue::Text("true"), true},  {GameValue::Text("#TRUE#"), true},
        {GameValue::Text("False"), false},   {GameValue::Text("abc"), false},  {GameValue::Text("-1"), true},
        {GameValue::Number(-1), true},       {GameValue::Number(0), false},    {GameValue::Number(0.5), true},
    };
    for (const Case& c : truths) EXPECT_EQ(c.value.asTruth(), c.expected) << c.value.asText();
}

}  // namespace
}  // namespace mv
