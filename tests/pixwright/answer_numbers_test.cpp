/*
 * Tests for reading numbers from typed answers. LeadingNumber reads the number at the start of a
 * text, and NumberAsWhole accepts a text only when all of it, outer spaces aside, is one number.
 * RoundToPixel rounds halves to even, and CountFromAnswer turns an answer into a count or an error
 * message.
 */
#include "pixwright/answer_numbers.h"

#include <gtest/gtest.h>

#include "formats/numbers.h"

namespace mv::pixwright {
namespace {

TEST(AnswerNumbers, LeadingNumberAndWholeNumber) {
    struct Case {
        const char* text;
        double leading;
        std::optional<double> whole;
    };
    const Case cases[] = {
        {"", 0, std::nullopt},
        {"3", 3, 3},
        {"  12  ", 12, 12},
        {"  7abc", 7, std::nullopt},
        {"abc", 0, std::nullopt},
        {"2.5", 2.5, 2.5},
        {"-4", -4, -4},
        {"1e2", 100, 100},
        {"1e", 1, std::nullopt},
        {".", 0, std::nullopt},
        {"0", 0, 0},
        {"3,1", 3, std::nullopt},
        // Beyond the number rule: no number as a whole, and never read as 0.
        {"1e400", kLargestNumber, std::nullopt},
        {"-2e308", -kLargestNumber, std::nullopt},
    };
    // Values beyond the double range clamp to plus or minus kLargestNumber as a leading number
    // rather than reading as 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LeadingNumber(c.text), c.leading);
        EXPECT_EQ(NumberAsWhole(c.text), c.whole);
    }
}

TEST(AnswerNumbers, PixelsRoundHalvesToEven) {
    const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {2.4999, 2}, {2.6, 3},
                                            {-0.5, 0}, {-1.5, -2}, {24.0, 24}, {1e300, 2000000000}};
    // Halves go to the even neighbour, so -0.5 gives 0 and 2.5 gives 2, and very large values stop
    // at 2000000000.
    for (const auto& [value, pixel] : cases) EXPECT_EQ(RoundToPixel(value), pixel) << value;
}

TEST(AnswerNumbers, CountsTreatZeroAsOneAndRefuseTheRest) {
    std::string error;
    EXPECT_EQ(CountFromAnswer("3", error), 3.0);
    EXPECT_EQ(CountFromAnswer("0", error), 1.0);
    // Zero and text without a leading number both count as 1. Trailing text, negatives, fractions
    // and out-of-range values are refused with a message.
    EXPECT_EQ(CountFromAnswer("zero", error), 1.0);  // no leading number counts as 0
    EXPECT_EQ(CountFromAnswer(" 4 ", error), 4.0);
    EXPECT_TRUE(error.empty());
    for (const char* refused : {"3abc", "-2", "0.5", "1e400"}) {
        error.clear();
        EXPECT_FALSE(CountFromAnswer(refused, error)) << refused;
        EXPECT_FALSE(error.empty()) << refused;
    }
}

}  // namespace
}  // namespace mv::pixwright
