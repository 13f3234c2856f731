#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace mv::pixwright {

// Answers of Pixwright's input boxes and option boxes are texts. Two readings:
// the leading number (after leading spaces, 0 when the text does not start
// with one) and the number as a whole (the text, apart from surrounding
// spaces, must be one number).
double LeadingNumber(std::string_view text);
std::optional<double> NumberAsWhole(std::string_view text);

// Sizes and positions are computed as floating-point numbers and become
// pixels by rounding to the nearest whole number, halves to the even one.
int RoundToPixel(double value);

// A count asked for by an operation ("How many Animation Columns ...?"):
// an answer whose leading number is 0 counts as 1; otherwise the answer must
// be a number as a whole, and at least 1. On failure `error` says why.
std::optional<double> CountFromAnswer(std::string_view answer, std::string& error);

}  // namespace mv::pixwright
