#include "pixwright/answer_numbers.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace mv::pixwright {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Length of the number at the start of `text` (sign, digits, one decimal
// point, an exponent), 0 when there is none.
size_t NumberLength(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < text.size() && IsDigit(text[j])) ++j, ++expDigits;
        if (expDigits > 0) i = j;
    }
    return i;
}

double ParseNumber(std::string_view text) {
    const std::string copy(text);
    const double value = std::strtod(copy.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    const size_t length = NumberLength(text);
    return length == 0 ? 0.0 : ParseNumber(text.substr(0, length));
}

std::optional<double> NumberAsWhole(std::string_view text) {
    text = Trimmed(text);
    const size_t length = NumberLength(text);
    if (length == 0 || length != text.size()) return std::nullopt;
    return ParseNumber(text);
}

int RoundToPixel(double value) {
    if (!std::isfinite(value)) return 0;
    if (value > 2e9) return 2000000000;
    if (value < -2e9) return -2000000000;
    const double lower = std::floor(value);
    const double fraction = value - lower;
    long long result = static_cast<long long>(lower);
    if (fraction > 0.5 || (fraction == 0.5 && (result % 2 != 0))) ++result;
    return static_cast<int>(result);
}

std::optional<double> CountFromAnswer(std::string_view answer, std::string& error) {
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
