#include "formats/numbers.h"

#include <algorithm>
#include <charconv>
#include <algorithm>
#include <cmath>
#include <limits>

namespace mv {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Length of the number at the start of `s` (sign, digits, "." fraction,
// exponent), 0 when `s` does not begin with one. `mantissaDigits` counts the
// digits before the exponent so "." or "-" alone are not numbers.
std::size_t LeadingNumberLength(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) { ++i; ++digits; }
    }
    if (digits == 0) return 0;
    // An exponent counts only when digits follow it ("2e" reads as 2).
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j])) ++j;
            i = j;
        }
    }
    return i;
}

// The power of ten of the first significant digit of a number text without
// its sign ("123" 2, "0.05" -2, "4e400" 400); only its sign matters to the
// caller, so the exponent saturates.
long DecimalMagnitude(std::string_view s) {
    std::size_t i = 0;
    long whole = 0, leadingZeros = 0;
    bool significant = false;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        significant = significant || s[i] != '0';
        if (significant) ++whole;
    }
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            if (!significant && s[i] == '0') ++leadingZeros;
            else significant = true;
        }
    }
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        const bool negative = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        for (; i < s.size() && IsDigit(s[i]); ++i) exponent = std::min(exponent * 10 + (s[i] - '0'), 100000L);
        if (negative) exponent = -exponent;
    }
    return (whole > 0 ? whole - 1 : -(leadingZeros + 1)) + exponent;
}

// Converts a number text that LeadingNumberLength accepted, as written: a
// value too large for a double gives an infinity of its sign.
double ConvertNumber(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    double value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Underflow gives a tiny number, which is as good as 0; overflow is
        // larger than any number.
        value = DecimalMagnitude(s) > 0 ? std::numeric_limits<double>::infinity() : 0;
    } else if (ec != std::errc()) {
        value = 0;
    }
    return negative ? -value : value;
}

std::string_view SkipBlanks(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return s.substr(i);
}

// Shortest text of a whole double in plain digits.
std::string PlainDigits(double value, std::chars_format format) {
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, format);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

}  // namespace

bool IsNumberInRange(double value) { return std::fabs(value) <= kLargestNumber; }  // false for NaN too

double KeptInRange(double value) {
    if (std::isnan(value)) return 0;
    return std::clamp(value, -kLargestNumber, kLargestNumber);
}

namespace {

// The number the text begins with as written, infinities included.
double NumberAsWritten(std::string_view text) {
    std::string_view s = SkipBlanks(text);
    std::size_t n = LeadingNumberLength(s);
    if (n == 0) return 0;
    return ConvertNumber(s.substr(0, n));
}

}  // namespace

double NumberOf(std::string_view text) { return KeptInRange(NumberAsWritten(text)); }

bool IsAcceptedNumberText(std::string_view text) {
    return IsWholeNumberText(text) && IsNumberInRange(NumberAsWritten(text));
}

bool IsWholeNumberText(std::string_view text) {
    std::string_view s = SkipBlanks(text);
    std::size_t n = LeadingNumberLength(s);
    if (n == 0) return false;
    return SkipBlanks(s.substr(n)).empty();
}

int16_t ToInt16(double value) {
    if (std::isnan(value)) return 0;
    double f = std::floor(value);
    double rest = value - f;
    double r;
    if (rest < 0.5) r = f;
    else if (rest > 0.5) r = f + 1;
    else r = std::fmod(f, 2.0) == 0 ? f : f + 1;  // a half goes to the even neighbour
    if (r < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    if (r > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(r);
}

double IntFloor(double value) { return std::floor(value); }

std::optional<int> CellIndex(double value, CellRounding rounding) {
    const double whole = rounding == CellRounding::Down ? std::floor(value) : std::nearbyint(value);
    if (!(whole >= -kFarthestCell && whole <= kFarthestCell)) return std::nullopt;  // NaN too
    return static_cast<int>(whole);
}

namespace {

// The value rounded to kShownDigits significant digits, so its shortest text
// holds no more of them.
double ToShownDigits(double value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, kShownDigits);
    if (ec != std::errc()) return value;
    double rounded = value;
    std::from_chars(buf, end, rounded, std::chars_format::general);
    return rounded;
}

}  // namespace

std::string FormatZero(double value) {
    if (!std::isfinite(value)) return "0";
    double r = std::round(value);  // halves away from zero
    if (r == 0) return "0";        // no "-0"
    if (std::fabs(r) >= 1e15) return FormatNumber(r);  // more digits than are shown
    return PlainDigits(r, std::chars_format::fixed);
}

std::string FormatNumber(double value) {
    if (!std::isfinite(value)) return "0";
    value = ToShownDigits(value);
    if (value == 0) return "0";
    double magnitude = std::fabs(value);
    if (magnitude >= 1e15 || magnitude < 1e-5) {
        std::string s = PlainDigits(value, std::chars_format::scientific);
        for (char& c : s) {
            if (c == 'e') c = 'E';
        }
        return s;
    }
    return PlainDigits(value, std::chars_format::fixed);
}

namespace {

// ± digits × 10^exponent: a double's shortest decimal form, at most 17 digits.
struct ShortDecimal {
    bool negative = false;
    unsigned __int128 digits = 0;
    int exponent = 0;
};

ShortDecimal ShortestDecimalOf(double value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    ShortDecimal d;
    const char* p = text;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    int fractionDigits = 0;
    bool inFraction = false;
    for (; p < written.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            inFraction = true;
            continue;
        }
        d.digits = d.digits * 10 + static_cast<unsigned>(*p - '0');
        if (inFraction) ++fractionDigits;
    }
    int exponent = 0;
    if (p < written.ptr) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), written.ptr, exponent);
    d.exponent = exponent - fractionDigits;
    return d;
}

}  // namespace

double ExactDecimalSum(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b) || a == 0 || b == 0) return a + b;
    const ShortDecimal x = ShortestDecimalOf(a), y = ShortestDecimalOf(b);
    const int exponent = std::min(x.exponent, y.exponent);
    // 17 digits moved at most 20 places stay below 10^37, inside 128 bits.
    constexpr int kFarthestShift = 20;
    if (x.exponent - exponent > kFarthestShift || y.exponent - exponent > kFarthestShift) return a + b;
    const auto scaled = [exponent](const ShortDecimal& d) {
        __int128 v = static_cast<__int128>(d.digits);
        for (int k = exponent; k < d.exponent; ++k) v *= 10;
        return d.negative ? -v : v;
    };
    const __int128 sum = scaled(x) + scaled(y);
    if (sum == 0) return 0;
    unsigned __int128 magnitude = sum < 0 ? static_cast<unsigned __int128>(-sum) : static_cast<unsigned __int128>(sum);
    std::string digits;
    for (; magnitude != 0; magnitude /= 10) digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
    const std::string text = (sum < 0 ? "-" : "") + digits + "e" + std::to_string(exponent);
    double out = a + b;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

}  // namespace mv
