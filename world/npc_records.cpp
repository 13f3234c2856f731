/*
 * Splits NPC records into a fixed number of text fields and turns field text into whole cell
 * coordinates.
 */
#include "world/npc_records.h"

#include <cmath>

#include "formats/numbers.h"
#include "formats/separated_fields.h"

namespace mv {

std::vector<std::string> FieldsOf(std::string_view record, char separator, std::size_t count) {
    std::vector<std::string> fields;
    fields.reserve(count);
    for (std::string_view piece : SplitAll(record, separator)) {
        if (fields.size() == count) break;
        fields.emplace_back(piece);
    }
    fields.resize(count);
    return fields;
}

int CellNumber(std::string_view text) {
    const double n = NumberOf(text);
    if (const auto cell = CellIndex(n, CellRounding::Nearest)) return *cell;
    // When CellIndex gives no cell, a positive number becomes -kNoCell and anything else becomes
    // kNoCell, so the sign of an out-of-range value survives.
    return n > 0 ? -kNoCell : kNoCell;
}

}  // namespace mv
