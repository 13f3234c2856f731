#pragma once
// The data files that hold exactly one text item: the content list files, the
// tileset file and the vantor file. The item is written quoted and followed
// by CR LF; reading takes the first item and ignores anything after it,
// except for a reader whose file is later written back over, which takes
// the file only when it reads whole (ParseWholeSingleItemFile).
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "formats/file_mark.h"

namespace mv {

// The file's one item as text. std::nullopt when the bytes hold no item at
// all (an empty file); a file holding only a line end reads as the empty text.
std::optional<std::string> ParseSingleItemFile(std::string_view bytes);

// What may follow the one item for a reader that takes it whole.
enum class AfterTheItem {
    FurtherItems,  // items beyond the count are never read and stay as they are
    Nothing,       // the file is its one item: anything after it is damage
};

// Why a file that must hold only its one item is not taken.
inline constexpr const char* kItemsBeyondTheOneText =
    "The file is damaged: it holds more than its one item, so it cannot be read whole";

// The file's one item for a reader whose file is later written back over:
// std::nullopt, with why in `error`, when the bytes hold no item, when a
// double quote stands inside the one item (kQuoteInsideItemText; an item
// after it is never read, whatever it holds), or, for
// AfterTheItem::Nothing, when anything but blanks and line ends follows the
// item (kItemsBeyondTheOneText). An item cut short, with no closing quote,
// runs to the end of the file and is whole.
std::optional<std::string> ParseWholeSingleItemFile(std::string_view bytes, AfterTheItem after,
                                                    std::string* error = nullptr);

// The bytes of a file holding `text` as its one quoted item.
std::string FormatSingleItemFile(std::string_view text);

// Reads the file's one item; std::nullopt when it is missing, unreadable or
// empty. For a kind whose item is read within `limit` bytes, a longer item
// is none and is read no further (ReadItemsWithin), whatever follows it;
// `error`, when given, receives why a file gave no item.
std::optional<std::string> ReadSingleItemFile(const std::filesystem::path& path,
                                              std::size_t limit = std::numeric_limits<std::size_t>::max(),
                                              std::string* error = nullptr);

// Writes the file safely (temporary file beside it, then renamed over it);
// `written` gets the mark of the bytes written.
bool WriteSingleItemFile(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr,
                         FileMark* written = nullptr);

// Whether a file that a reader makes anew when it cannot read it holds
// nothing that the new file would lose: it is missing, or a plain file
// without a single byte. A file that cannot even be looked at holds, for all
// that is known, the author's work.
bool MissingOrEmptyFile(const std::filesystem::path& path);

// A record kind kept as a file's one item: Record::Parse applied to the item.
// Record::Parse may return the record or an optional of it.
template <class Record>
std::optional<Record> ParseSingleItemRecord(std::string_view bytes) {
    const std::optional<std::string> item = ParseSingleItemFile(bytes);
    if (!item) return std::nullopt;
    return Record::Parse(*item);
}

template <class Record>
std::optional<Record> ReadSingleItemRecord(const std::filesystem::path& path,
                                           std::size_t limit = std::numeric_limits<std::size_t>::max()) {
    const std::optional<std::string> item = ReadSingleItemFile(path, limit);
    if (!item) return std::nullopt;
    return Record::Parse(*item);
}

}  // namespace mv
