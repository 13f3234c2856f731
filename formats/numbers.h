#pragma once
// The number rules every data file and rule of the game shares.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mv {

// The number the text begins with: leading blanks skipped, optional sign,
// digits, optional "." fraction, optional exponent; 0 when it begins with none.
double NumberOf(std::string_view text);

// True when the whole text (blanks around it allowed) is one number, as a
// bare item of a data file must be to read as a number.
bool IsWholeNumberText(std::string_view text);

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

// The format "0": nearest whole number, halves away from zero, as text.
std::string FormatZero(double value);

// A number in its shortest decimal form: "18", "-3", "0.5", "1E+20" style
// only where plain digits would be absurdly long.
std::string FormatNumber(double value);

}  // namespace mv
