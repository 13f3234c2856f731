#include "formats/single_item_file.h"

#include <system_error>

#include "formats/field_rules.h"
#include "formats/record_line.h"

namespace mv {

std::optional<std::string> ParseSingleItemFile(std::string_view bytes) {
    if (auto items = ParseRecordLine(bytes, 1); items && !items->empty()) return (*items)[0].AsText();
    // A line end with nothing before it is one empty item, as the list files
    // write an empty list; only a file without a single byte holds no item.
    if (!bytes.empty() && bytes.find_first_not_of(" \r\n") == std::string_view::npos) return std::string();
    return std::nullopt;
}

std::optional<std::string> ParseWholeSingleItemFile(std::string_view bytes, AfterTheItem after, std::string* error) {
    const auto fail = [error](const char* why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::optional<std::string> item = ParseSingleItemFile(bytes);
    if (!item) return fail(kInputPastEndOfFile);
    const RecordLineCheck check = CheckRecordLine(bytes, 1);
    if (check.quoteInsideItem) return fail(kQuoteInsideItemText);
    if (after == AfterTheItem::Nothing && check.itemsBeyond) return fail(kItemsBeyondTheOneText);
    return item;
}

std::string FormatSingleItemFile(std::string_view text) {
    return FormatRecordLine({RecordItem::MakeText(std::string(text))});
}

std::optional<std::string> ReadSingleItemFile(const std::filesystem::path& path, std::size_t limit,
                                              std::string* error) {
    const std::optional<std::string> bytes = ReadItemsWithin(path, 1, limit, error);
    if (!bytes) return std::nullopt;
    std::optional<std::string> item = ParseSingleItemFile(*bytes);
    if (!item && error) *error = kInputPastEndOfFile;
    return item;
}

bool MissingOrEmptyFile(const std::filesystem::path& path) {
    std::error_code ec;
    const bool missing = !std::filesystem::exists(path, ec) && !ec;
    if (missing) return true;
    return !ec && std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0 && !ec;
}

bool WriteSingleItemFile(const std::filesystem::path& path, std::string_view text, std::string* error,
                         FileMark* written) {
    // The one item is quoted: a quote in it would end it early.
    if (const std::optional<char> c = FirstUnfitCharacter(RecordField::TextItem, text)) {
        if (error) *error = UnfitFieldError(RecordField::TextItem, *c);
        return false;
    }
    // The bytes of FormatSingleItemFile, written from where the text lies:
    // a list file of megabytes is not copied to be written.
    const std::string_view pieces[] = {"\"", text, "\"\r\n"};
    if (!WriteFilePieces(path, pieces, error)) return false;
    if (written) *written = MarkOfPieces(pieces);
    return true;
}

}  // namespace mv
