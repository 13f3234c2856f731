#pragma once
// RecordLine: the one shape of every data file. Items separated by ",", text
// items in double quotes (nothing escaped), numbers bare, truth values as
// #TRUE# / #FALSE#, CR LF after the last item. One reader and one writer serve
// every file kind; a file kind is its item count.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/game_value.h"

namespace mv {

struct RecordItem {
    enum class Kind { Empty, Text, Number, Truth };
    Kind kind = Kind::Empty;
    std::string text;   // Text: the bytes between the quotes; Number: digits as written
                        // (written back as they stand while they still say `number`)
    double number = 0;  // Number
    bool truth = false; // Truth

    static RecordItem MakeText(std::string t);
    static RecordItem MakeNumber(double n);
    static RecordItem MakeTruth(bool b);
    static RecordItem MakeEmpty();
    static RecordItem FromValue(const GameValue& v);

    // The item as a text destination reads it: a number item as its digits,
    // a truth value as its text, empty as "".
    std::string AsText() const;
    // The item as a value destination reads it.
    GameValue AsValue() const;
    // The item where its file keeps a number: a number also when it stands
    // quoted, as the file editor writes every item; a text that is no
    // number stays that text.
    GameValue AsNumberValue() const;
    // The item where its file keeps a truth value: #TRUE# / #FALSE# bare, or
    // a TruthWord quoted ("True", "#FALSE#", in any case, as the file editor
    // writes one or an author types one); anything else as AsValue.
    GameValue AsTruthValue() const;
    bool AsTruth() const;
};

// Parses items from the bytes of a file. Reads at most `count` items; when the
// bytes hold fewer, returns std::nullopt (reading the first missing item
// fails, as reading past the end of a file does) and, when `error` is given,
// sets it to the system's text for that failure naming the missing item.
// Extra items are ignored.
std::optional<std::vector<RecordItem>> ParseRecordLine(std::string_view bytes, std::size_t count,
                                                       std::string* error = nullptr);

// What a file holds beside the `count` items its reader takes. A reader whose
// file is later written back over takes the file only when it reads those
// items whole: a double quote inside an item ends the item early when read
// (the rest of it is dropped, and a stray quote can shift every later item).
// Items beyond the count are never read and do no harm, whatever they hold.
struct RecordLineCheck {
    bool quoteInsideItem = false;  // in one of the first `count` items: text after a closing quote, a quote in a bare item
    bool itemsBeyond = false;      // anything but blanks and line ends after the first `count` items
};
RecordLineCheck CheckRecordLine(std::string_view bytes, std::size_t count);

// Why a file holding a double quote inside an item is not taken.
inline constexpr const char* kQuoteInsideItemText =
    "The file is damaged: a double quote stands inside one of its items, so it cannot be read whole";

// Where the first `count` items of the bytes end: just after the separator
// ("," or line end, CR LF whole) that follows the last of them. std::nullopt
// when the bytes hold fewer, or the last of them runs to the end of the bytes.
std::optional<std::size_t> ItemsEnd(std::string_view bytes, std::size_t count);

// Every item the bytes hold (for tools that show a file item by item), at
// most `limit` of them.
std::vector<RecordItem> ParseAllRecordItems(std::string_view bytes, std::size_t limit = SIZE_MAX);

// An item with the bytes it stands in: from its first byte (its opening
// quote, for a text item) up to its separator, blanks before that left out;
// `quoteInside` when a double quote stands inside it, so that `item` holds
// only what came before that quote.
struct WrittenItem {
    RecordItem item;
    std::string_view written;
    bool quoteInside = false;
};
std::vector<WrittenItem> ParseAllWrittenItems(std::string_view bytes, std::size_t limit = SIZE_MAX);

// The bytes of a file: items joined by ",", then CR LF. A double quote inside
// a text item would end the item early when read back, so the writer puts an
// apostrophe in its place.
std::string FormatRecordLine(const std::vector<RecordItem>& items);

// The system's text for reading past the last item of a file.
inline constexpr const char* kInputPastEndOfFile = "Input past end of file";

// Why a name that is not a plain file (a named pipe, a device) is not read.
inline constexpr const char* kNotAPlainFileText = "The file is not a plain file";

// Why a write to a read-only file is refused.
inline constexpr const char* kReadOnlyFileText = "Permission denied: the file is read-only";

// Why a file longer than its kind can be is not read.
inline constexpr const char* kFileTooLongText = "The file is longer than any file of its kind";

// Why a file whose items are longer than its kind's can be is not read.
inline constexpr const char* kItemsTooLongText = "The items of the file are longer than any file of its kind holds";

// Why a file larger than the memory free to work on it is not read.
inline constexpr const char* kFileTooLargeText = "The file is too large for the memory free to read it";

// How many times its own size in memory a file takes while it is read and
// its items and records are built from it.
inline constexpr std::uint64_t kMemoryPerFileByte = 4;

// Reads a whole file. std::nullopt when it cannot be opened or read, or is
// not a plain file (a named pipe or a device is refused at once, never waited
// on); then `error` (when given) receives the system's text. Every data file
// is read through here. Its size is asked first: a file the free memory
// could not hold kMemoryPerFileByte times over is refused unread
// (kFileTooLargeText, MemoryCanHold), so a file larger than memory picked by
// mistake costs neither the time nor the memory of reading it.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::string* error = nullptr);

// Reads the open file `fd` from where it stands to its end, handing each
// piece read to `take`, which stops the reading by returning false. False
// (errno set) only when a read fails.
bool ReadEachPiece(int fd, const std::function<bool(std::string_view)>& take);

// The same for a file read whole that is never longer than `limit` bytes
// (a reader of items bounds what it takes with ReadItemsWithin): a longer
// file is refused (kFileTooLongText) as soon as that shows, unread when its
// size already tells, so neither the time nor the memory it takes grows with
// the file.
std::optional<std::string> ReadFileBytesWithin(const std::filesystem::path& path, std::size_t limit,
                                               std::string* error = nullptr);

// The first `count` items of a file for a kind whose readers take them
// within `limit` bytes: the bound is on what they read, so items beyond the
// count stay harmless however long they are. A file within the limit is
// read whole. Of a longer one only the first `limit` bytes (and one more) are
// read, so neither the time nor the memory grows with the file, and they are
// handed back up to the end of its `count` items; it is refused
// (kItemsTooLongText) when those items and the line end after them do not lie
// within the limit. Otherwise as ReadFileBytes.
std::optional<std::string> ReadItemsWithin(const std::filesystem::path& path, std::size_t count, std::size_t limit,
                                           std::string* error = nullptr);

// Writes a whole file safely: into a new temporary file beside the target
// (created exclusively under a fresh name, never through a link), then renamed
// over it, so a failed write leaves the previous file whole. A target the
// user made read-only is refused (kReadOnlyFileText). On failure returns
// false and sets `error` to the system's error text: the target holds what
// it held before. Once the new file is in place the save is done: should the
// disk then not confirm the folder's new entry, that is told
// (SaveNotice::NotConfirmed, formats/save_notices.h), and true returned.
// Every file the programs write goes through here.
bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// WriteFileBytes of the pieces' bytes one after another, without joining
// them first: a file of megabytes is written from where its parts lie.
bool WriteFilePieces(const std::filesystem::path& path, std::span<const std::string_view> pieces,
                     std::string* error = nullptr);

// One file of a save that writes several.
struct FileToWrite {
    std::filesystem::path path;
    std::string_view bytes;
};

// Writes several files as one save, each as WriteFileBytes writes it: every
// new file is written beside its target first, and they are put in place,
// in order, only when all are written, under a record that is the save's
// journal (formats/save_set.h). True once the save is committed (the
// record's first copy removed, after every file is in place): nothing ever
// puts its old files back, and the disk's doubt is told as WriteFileBytes
// tells it (only ever of a save reported done). False with `error` otherwise: those already in place get their
// old files back (a file that was new goes again), now or, where the disk
// fails that too, at the next read or save of the files, which meanwhile
// read the old ones.
bool WriteFilesTogether(const std::vector<FileToWrite>& files, std::string* error = nullptr);

// Reads a file and hands its bytes to `parse(bytes, error)`, a file kind's
// parser; a file that cannot be read fails with the system's text in `error`.
template <class Parse>
auto ReadAndParse(const std::filesystem::path& path, std::string* error, Parse parse)
    -> decltype(parse(std::string_view{}, error)) {
    const std::optional<std::string> bytes = ReadFileBytes(path, error);
    if (!bytes) return std::nullopt;
    return parse(*bytes, error);
}

// Convenience: read `count` items of a file / write items to a file.
// On failure `error` (when given) receives the system's text: the file cannot
// be opened, or it holds fewer than `count` items. A text item holding a
// double quote is refused (the file stays as it was): it would not read back.
std::optional<std::vector<RecordItem>> ReadRecordFile(const std::filesystem::path& path, std::size_t count,
                                                      std::string* error = nullptr);
bool WriteRecordFile(const std::filesystem::path& path, const std::vector<RecordItem>& items, std::string* error = nullptr);

}  // namespace mv
