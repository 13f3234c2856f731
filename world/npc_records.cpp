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
    if (!(n > -1e6)) return -1000000;
    if (n > 1e6) return 1000000;
    return static_cast<int>(std::lround(n));
}

}  // namespace mv
