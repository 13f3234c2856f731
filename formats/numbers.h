#pragma once
// The number rules every data file and rule of the game shares.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mv {

// The largest size of a number the game holds: every whole number up to it
// is exact in a double, and sums and products of a few such numbers stay far
// from a double's overflow.
inline constexpr double kLargestNumber = 9007199254740992.0;

// The number rule: a number is acceptable when it is finite and no larger in
// size than kLargestNumber. Every check of a typed number asks here.
bool IsNumberInRange(double value);

// A number brought into the range: a larger size becomes the largest number
// of its sign, not-a-number 0. Readers and the game's arithmetic keep every
// value they store acceptable with it.
double KeptInRange(double value);

// The number the text begins with: leading blanks skipped, optional sign,
// digits, optional "." fraction, optional exponent; 0 when it begins with none.
// A number beyond the range reads as the largest number of its sign
// ("1e400" is not 0), so every reader of a data file keeps the number rule.
double NumberOf(std::string_view text);

// True when the whole text (blanks around it allowed) is one number, as a
// bare item of a data file must be to read as a number.
bool IsWholeNumberText(std::string_view text);

// The check of a box a number is typed into: the whole text is one number
// and that number, as typed, is acceptable (IsNumberInRange).
bool IsAcceptedNumberText(std::string_view text);

// A value stored as a 16-bit whole number: nearest whole number, halves to
// the even neighbour, clamped to the 16-bit range.
int16_t ToInt16(double value);

// "Int": rounds down, towards minus infinity.
double IntFloor(double value);

// How a number becomes a whole cell index.
enum class CellRounding { Down, Nearest };

// The farthest a cell index may lie from the map in either direction: far
// beyond every grid, far from any overflow of the arithmetic done on cells.
inline constexpr int kFarthestCell = 1000000;

// A number from a record or the game state as a grid cell index (rounded
// down, or to the nearest whole number with halves to the even neighbour).
// nullopt when it is not a number or lies farther than kFarthestCell from 0:
// every conversion of a number to a cell goes through here, never through a
// bare cast.
std::optional<int> CellIndex(double value, CellRounding rounding = CellRounding::Down);

// A cell no grid holds, for a number that is no cell where the caller only
// looks the cell up: CellIndex(v).value_or(kNoCell).
inline constexpr int kNoCell = -2 * kFarthestCell;

// a + b worked out on the two numbers' shortest decimal forms, as a person
// would on paper, then stored as the nearest number: adding a decimal amount
// and taking it back gives the number it began with (5 + 1.5 + 2.2 - 2.2 -
// 1.5 is 5, not 4.999999999999999). Falls back on plain addition where the
// two lie too many places apart for the small one to matter.
double ExactDecimalSum(double a, double b);

// The format "0": nearest whole number, halves away from zero, as text (a
// number of more digits than are shown as FormatNumber writes it).
std::string FormatZero(double value);

// The most significant digits a number shows, on the screen and in files:
// the sums of decimal fractions keep their intended value ("0.3", not
// "0.30000000000000004").
inline constexpr int kShownDigits = 15;

// A number in its shortest decimal form of at most kShownDigits significant
// digits: "18", "-3", "0.5", "1E+20" style only where plain digits would be
// absurdly long. Every number that becomes text goes through here.
std::string FormatNumber(double value);

}  // namespace mv
