/*
 * Reads and writes enemy set files, whose bytes hold one item, with further items ignored. Before
 * the text reaches ParseLevelEnemyList, every "/" entry other than "0" must contain at least two
 * ":", or the whole read fails. Writing refuses a list with an unfit field before any bytes are
 * formatted.
 */
#include "formats/enemy_set_file.h"

#include <algorithm>

#include "formats/record_fit.h"
#include "formats/record_line.h"
#include "formats/single_item_file.h"

namespace mv {

std::optional<LevelEnemyList> ParseEnemySetFile(std::string_view bytes, std::string* error) {
    // The editor keeps the set in the level and saves it again: a set read
    // only in part would be written back as the whole.
    const std::optional<std::string> text = ParseWholeSingleItemFile(bytes, AfterTheItem::FurtherItems, error);
    if (!text) return std::nullopt;
    std::size_t number = 0;
    for (std::string_view piece : SplitSkippingEmpty(*text, '/')) {
        // "0" pieces are skipped and not counted, so in "/0/a:b:c/x:y" the error names entry 2,
        // whose one ":" is short.
        if (piece == "0") continue;
        ++number;
        if (std::count(piece.begin(), piece.end(), ':') < 2) {
            if (error) *error = "Subscript out of range (entry " + std::to_string(number) + " has fewer than three fields)";
            return std::nullopt;
        }
    }
    return ParseLevelEnemyList(*text);
}

std::string FormatEnemySetFile(const LevelEnemyList& list) { return FormatSingleItemFile(BuildLevelEnemyList(list)); }

std::optional<LevelEnemyList> ReadEnemySetFile(const std::filesystem::path& path, std::string* error) {
    // ReadAndParse supplies the bytes; parsing and its error text come from ParseEnemySetFile.
    return ReadAndParse(path, error, [](std::string_view b, std::string* e) { return ParseEnemySetFile(b, e); });
}

bool WriteEnemySetFile(const std::filesystem::path& path, const LevelEnemyList& list, std::string* error) {
    // The file is touched only when RefuseUnfit does not refuse the list's unfit field.
    if (RefuseUnfit(UnfitField(list), error)) return false;
    return WriteFileBytes(path, FormatEnemySetFile(list), error);
}

}  // namespace mv
