/*
 * Reads numbers from the text answers of dialogs with the shared number reader, turns computed
 * sizes into whole pixels, and checks answered counts. Rounding sends halves to the even neighbour
 * and clamps to about two billion either way.
 */
#include "pixwright/answer_numbers.h"

#include <cmath>

#include "formats/numbers.h"

namespace mv::pixwright {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

double LeadingNumber(std::string_view text) { return NumberOf(text); }

std::optional<double> NumberAsWhole(std::string_view text) {
    if (!IsAcceptedNumberText(text)) return std::nullopt;
    return NumberOf(text);
}

int RoundToPixel(double value) {
    if (!std::isfinite(value)) return 0;
    // Clamping keeps the later cast to int in range; NaN and infinities have already given 0.
    if (value > 2e9) return 2000000000;
    if (value < -2e9) return -2000000000;
    const double lower = std::floor(value);
    const double fraction = value - lower;
    long long result = static_cast<long long>(lower);
    // Examples: 2.5 has lower 2, which is even, so it gives 2; 3.5 has odd lower 3, so it gives 4;
    // -2.5 has lower -3, which is odd, so it gives -2.
    if (fraction > 0.5 || (fraction == 0.5 && (result % 2 != 0))) ++result;
    return static_cast<int>(result);
}

std::optional<double> CountFromAnswer(std::string_view answer, std::string& error) {
    // This runs before the whole-number check, so "0", an empty answer and "abc" all count as 1.
    if (LeadingNumber(answer) == 0.0) return 1.0;
    const auto count = NumberAsWhole(answer);
    if (!count) {
        error = "\"" + std::string(Trimmed(answer)) + "\" is not a number.";
        return std::nullopt;
    }
    if (*count < 1.0) {
        error = "The count must be 1 or more.";
        return std::nullopt;
    }
    return count;
}

}  // namespace mv::pixwright
