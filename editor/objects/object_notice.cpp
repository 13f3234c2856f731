/*
 * Normalises and reads the cell numbers of the object tools' boxes and list lines.
 * ZeroEmptyOrNegative prepares a box before WholeCell judges it, and ParseCellLine splits a line
 * into two WholeCell checks.
 */
#include "editor/objects/object_notice.h"

#include <cmath>

#include "formats/numbers.h"

namespace mv {

void ZeroEmptyOrNegative(std::string& box, bool clampNegative) {
    if (box.empty()) box = "0";
    if (clampNegative && NumberOf(box) < 0) box = "0";
}

bool WholeCell(const std::string& box, int low, int last, int& value) {
    if (!IsAcceptedNumberText(box)) return false;
    const double n = NumberOf(box);
    // Fractions are refused and both bounds are inclusive: with low 0 and last 20, "20" passes,
    // while "3.5", "21" and "-1" fail.
    if (n != std::floor(n) || n < low || n > last) return false;
    value = static_cast<int>(n);
    return true;
}

bool ParseCellLine(const std::string& line, int& x, int& y) {
    std::size_t cut = line.find(", ");
    std::size_t skip = 2;
    // The list form ", " is tried first, and ';' only when it is absent, with `skip` set to the
    // separator's length: "4, 7" and "4;7" both give 4 and 7.
    if (cut == std::string::npos) {
        cut = line.find(';');
        skip = 1;
    }
    if (cut == std::string::npos) return false;
    // The bounds here are fixed at -1..500 whatever the level's size, so -1 admits the
    // enter-message cell.
    return WholeCell(line.substr(0, cut), -1, 500, x) && WholeCell(line.substr(cut + skip), -1, 500, y);
}

std::string CellLine(int x, int y) { return std::to_string(x) + ", " + std::to_string(y); }

}  // namespace mv
