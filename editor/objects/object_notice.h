#pragma once
// The answer of an object tool's rule: empty when the change was made,
// otherwise the message box that refuses it (nothing was changed).
#include <string>

namespace mv {

struct ObjectNotice {
    std::string text;
    std::string title = "Morvane";

    static ObjectNotice None() { return {}; }
    static ObjectNotice Of(std::string text, std::string title = "Morvane") { return {std::move(text), std::move(title)}; }
    bool refused() const { return !text.empty(); }
};

inline constexpr const char* kOneSpecialTile = "You can only use one special tile per tile!";

// A cell box that must hold a whole number: "" and numbers below 0 become
// "0" (the latter only when `clampNegative`).
void ZeroEmptyOrNegative(std::string& box, bool clampNegative = true);

// A cell given as "x, y" (a list line) or "x;y" (a record), or nothing when
// either part is not a whole number.
bool ParseCellLine(const std::string& line, int& x, int& y);
std::string CellLine(int x, int y);  // x ", " y

// A box's text as a whole cell number in 0..last; nothing when it is no
// whole number.
bool WholeCell(const std::string& box, int low, int last, int& value);

}  // namespace mv
