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
    const Case cases[] = {
        {"18", 18},          {"  -3", -3},      {"+4", 4},        {"2.5", 2.5},   {".5", 0.5},
        {"5.", 5},           {"1e3", 1000},     {"1.5E-2", 0.015}, {"2e", 2},     {"2e+", 2},
        {"12abc", 12},       {"7;9", 7},        {"3|4", 3},       {"abc", 0},     {"", 0},
        {"-", 0},            {".", 0},          {"- 5", 0},       {"SL", 0},      {"1e999", 0},
        {"\t 6 ", 6},        {"0", 0},          {"-0.25x", -0.25},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberOf(c.text), c.expected) << '"' << c.text << '"';
}

TEST(NumberOf, TellsAWholeNumberItemFromText) {
    for (const char* yes : {"0", "18", " -3 ", "2.5", "1E+20", ".5"}) EXPECT_TRUE(IsWholeNumberText(yes)) << yes;
    for (const char* no : {"", " ", "abc", "12abc", "3|4", "-", "1 2", "#TRUE#"})
        EXPECT_FALSE(IsWholeNumberText(no)) << '"' << no << '"';
}

TEST(NumberRules, SixteenBitValuesRoundHalvesToEven) {
    struct Case {
        double value;
        int16_t expected;
    };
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
    const Case cases[] = {
        {0.5, "1"}, {1.5, "2"}, {2.5, "3"}, {-2.5, "-3"}, {2.4, "2"}, {-0.4, "0"}, {35.6, "36"}, {0, "0"},
        {1e20, "100000000000000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatZero(c.value), c.expected) << c.value;
}

TEST(NumberRules, NumbersAreWrittenShortestAndReadBackExactly) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {18, "18"},    {-3, "-3"},       {0, "0"},           {-0.0, "0"},  {0.5, "0.5"},  {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"}, {123456.75, "123456.75"},        {1e20, "1E+20"}, {2.5e-7, "2.5E-07"},
        {NAN, "0"},    {INFINITY, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value), c.expected) << c.value;
    for (double v : {0.1, 1.0 / 3, -123.456, 1e20, 2.5e-7, 987654321.125})
        EXPECT_EQ(NumberOf(FormatNumber(v)), v) << v;
}

TEST(NumberRules, DecimalSumsAreExactAndTakeBackToTheNumberTheyBeganWith) {
    struct Case {
        double a, b, sum;
    };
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
            amounts.push_back(static_cast<double>(thousandths(draws) / (1000 / scale * 10)) / scale);
        }
        double value = start;
        for (double a : amounts) value = ExactDecimalSum(value, a);
        for (double a : amounts) value = ExactDecimalSum(value, -a);
        ASSERT_EQ(value, start) << round;
    }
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
    EXPECT_NE(GameValue::Text("0"), GameValue::Number(0));

    struct Case {
        GameValue value;
        bool expected;
    };
    const Case truths[] = {
        {GameValue::Text("True"), true},     {GameValue::Text("true"), true},  {GameValue::Text("#TRUE#"), true},
        {GameValue::Text("False"), false},   {GameValue::Text("abc"), false},  {GameValue::Text("-1"), true},
        {GameValue::Number(-1), true},       {GameValue::Number(0), false},    {GameValue::Number(0.5), true},
    };
    for (const Case& c : truths) EXPECT_EQ(c.value.asTruth(), c.expected) << c.value.asText();
}

}  // namespace
}  // namespace mv
