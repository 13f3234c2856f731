#include "formats/record_line.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "formats/field_rules.h"
#include "formats/file_steps.h"
#include "formats/free_memory.h"
#include "formats/numbers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mv {

RecordItem RecordItem::MakeText(std::string t) {
    RecordItem item;
    item.kind = Kind::Text;
    item.text = std::move(t);
    return item;
}

RecordItem RecordItem::MakeNumber(double n) {
    RecordItem item;
    item.kind = Kind::Number;
    item.number = n;
    item.text = FormatNumber(n);
    return item;
}

RecordItem RecordItem::MakeTruth(bool b) {
    RecordItem item;
    item.kind = Kind::Truth;
    item.truth = b;
    return item;
}

RecordItem RecordItem::MakeEmpty() { return RecordItem{}; }

RecordItem RecordItem::FromValue(const GameValue& v) {
    switch (v.kind()) {
        case GameValue::Kind::Number: return MakeNumber(v.asNumber());
        case GameValue::Kind::Text: return MakeText(v.asText());
        case GameValue::Kind::Truth: return MakeTruth(v.asTruth());
        case GameValue::Kind::Empty: break;
    }
    return MakeEmpty();
}

namespace {

// The digits a number item is written with: as read when they still say the
// same number, else the shortest form.
std::string NumberDigits(const RecordItem& item) {
    if (!item.text.empty() && IsWholeNumberText(item.text) && NumberOf(item.text) == item.number) return item.text;
    return FormatNumber(item.number);
}

}  // namespace

std::string RecordItem::AsText() const {
    switch (kind) {
        case Kind::Text: return text;
        case Kind::Number: return NumberDigits(*this);
        case Kind::Truth: return truth ? "True" : "False";
        case Kind::Empty: break;
    }
    return {};
}

GameValue RecordItem::AsValue() const {
    switch (kind) {
        case Kind::Text: return GameValue::Text(text);
        case Kind::Number: return GameValue::Number(number);
        case Kind::Truth: return GameValue::Truth(truth);
        case Kind::Empty: break;
    }
    return GameValue();
}

GameValue RecordItem::AsNumberValue() const {
    if (kind == Kind::Text && IsWholeNumberText(text)) return GameValue::Number(NumberOf(text));
    return AsValue();
}

GameValue RecordItem::AsTruthValue() const {
    if (kind == Kind::Text)
        if (const std::optional<bool> word = TruthWord(text)) return GameValue::Truth(*word);
    return AsValue();
}

bool RecordItem::AsTruth() const { return AsValue().asTruth(); }

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Walks the bytes of a file item by item.
class ItemReader {
public:
    explicit ItemReader(std::string_view bytes) : s_(bytes) {}

    // Reads the next item; false at the end of the file.
    bool Next(RecordItem& out) { return Step(&out); }
    // Passes over the next item without making it; false at the end of the file.
    bool Pass() { return Step(nullptr); }

    // A double quote stood inside an item passed so far: text after a text
    // item's closing quote, or a quote within a bare item. The reader ends
    // a text item at its first quote, so such an item was not read whole.
    bool quoteInsideItem() const { return quoteInsideItem_; }
    // The bytes of the item read last, from its first to its separator
    // (blanks after it left out), and whether a quote stood inside it.
    std::string_view lastWritten() const { return lastWritten_; }
    bool lastQuoteInside() const { return lastQuoteInside_; }
    // Where the reading stands, and whether the item read last ended at a
    // separator ("," or a line end) rather than at the end of the bytes.
    std::size_t position() const { return pos_; }
    bool lastSeparated() const { return lastSeparated_; }

private:
    bool Step(RecordItem* out) {
        lastWritten_ = {};
        lastQuoteInside_ = false;
        if (afterComma_) {
            // A "," followed by the line end (or the end of the file) leaves
            // one empty item, as the writer makes of a trailing empty field.
            SkipSpaces();
            if (pos_ >= s_.size() || IsLineEnd(s_[pos_])) {
                if (out) *out = RecordItem::MakeEmpty();
                ConsumeSeparator();
                return true;
            }
        } else {
            while (pos_ < s_.size() && (s_[pos_] == ' ' || IsLineEnd(s_[pos_]))) ++pos_;
            if (pos_ >= s_.size()) return false;
        }

        const std::size_t start = pos_;
        if (s_[pos_] == '"') {
            std::size_t close = s_.find('"', start + 1);
            if (close == std::string_view::npos) close = s_.size();
            if (out) *out = RecordItem::MakeText(std::string(s_.substr(start + 1, close - start - 1)));
            pos_ = close < s_.size() ? close + 1 : close;
            // Anything after the closing quote up to the separator is dropped.
            for (; pos_ < s_.size() && s_[pos_] != ',' && !IsLineEnd(s_[pos_]); ++pos_)
                if (s_[pos_] != ' ' && s_[pos_] != '\t') lastQuoteInside_ = true;
        } else {
            while (pos_ < s_.size() && s_[pos_] != ',' && !IsLineEnd(s_[pos_])) ++pos_;
            std::string_view bare = TrimmedEnd(s_.substr(start, pos_ - start));
            lastQuoteInside_ = bare.find('"') != std::string_view::npos;
            if (out) *out = ClassifyBare(bare);
        }
        lastWritten_ = TrimmedEnd(s_.substr(start, pos_ - start));
        quoteInsideItem_ = quoteInsideItem_ || lastQuoteInside_;
        ConsumeSeparator();
        return true;
    }

    static std::string_view TrimmedEnd(std::string_view text) {
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
        return text;
    }

    void SkipSpaces() {
        while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
    }

    // Consumes one "," or one line end (CR, LF or CR LF) at the position.
    void ConsumeSeparator() {
        afterComma_ = false;
        lastSeparated_ = pos_ < s_.size();
        if (pos_ >= s_.size()) return;
        if (s_[pos_] == ',') {
            ++pos_;
            afterComma_ = true;
        } else if (s_[pos_] == '\r') {
            ++pos_;
            if (pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
        } else if (s_[pos_] == '\n') {
            ++pos_;
        }
    }

    static RecordItem ClassifyBare(std::string_view bare) {
        if (bare.empty()) return RecordItem::MakeEmpty();
        if (bare == "#TRUE#") return RecordItem::MakeTruth(true);
        if (bare == "#FALSE#") return RecordItem::MakeTruth(false);
        if (IsWholeNumberText(bare)) {
            RecordItem item;
            item.kind = RecordItem::Kind::Number;
            item.number = NumberOf(bare);
            item.text = std::string(bare);
            return item;
        }
        return RecordItem::MakeText(std::string(bare));
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    bool afterComma_ = false;
    bool quoteInsideItem_ = false;
    std::string_view lastWritten_;
    bool lastQuoteInside_ = false;
    bool lastSeparated_ = false;
};

}  // namespace

std::optional<std::vector<RecordItem>> ParseRecordLine(std::string_view bytes, std::size_t count,
                                                       std::string* error) {
    std::vector<RecordItem> items;
    items.reserve(count);
    ItemReader reader(bytes);
    RecordItem item;
    while (items.size() < count) {
        if (!reader.Next(item)) {
            if (error) {
                *error = std::string(kInputPastEndOfFile) + " (item " + std::to_string(items.size() + 1) + " of " +
                         std::to_string(count) + " is missing)";
            }
            return std::nullopt;
        }
        items.push_back(std::move(item));
    }
    return items;
}

RecordLineCheck CheckRecordLine(std::string_view bytes, std::size_t count) {
    RecordLineCheck check;
    ItemReader reader(bytes);
    std::size_t passed = 0;
    // Only the items the reader takes can be damaged for it: what follows
    // them is never read, whatever it holds.
    while (passed < count && reader.Pass()) ++passed;
    check.quoteInsideItem = reader.quoteInsideItem();
    check.itemsBeyond = passed == count && reader.Pass();
    return check;
}

std::optional<std::size_t> ItemsEnd(std::string_view bytes, std::size_t count) {
    ItemReader reader(bytes);
    for (std::size_t passed = 0; passed < count; ++passed)
        if (!reader.Pass() || !reader.lastSeparated()) return std::nullopt;
    return reader.position();
}

std::vector<RecordItem> ParseAllRecordItems(std::string_view bytes, std::size_t limit) {
    std::vector<RecordItem> items;
    ItemReader reader(bytes);
    RecordItem item;
    while (items.size() < limit && reader.Next(item)) items.push_back(std::move(item));
    return items;
}

std::vector<WrittenItem> ParseAllWrittenItems(std::string_view bytes, std::size_t limit) {
    std::vector<WrittenItem> items;
    ItemReader reader(bytes);
    RecordItem item;
    while (items.size() < limit && reader.Next(item))
        items.push_back(WrittenItem{std::move(item), reader.lastWritten(), reader.lastQuoteInside()});
    return items;
}

std::string FormatRecordLine(const std::vector<RecordItem>& items) {
    std::size_t size = 2;
    for (const RecordItem& item : items) size += item.text.size() + 3;
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        const RecordItem& item = items[i];
        switch (item.kind) {
            case RecordItem::Kind::Text: {
                out += '"';
                const std::size_t at = out.size();
                out += item.text;
                for (std::size_t k = out.find('"', at); k != std::string::npos; k = out.find('"', k + 1))
                    out[k] = '\'';
                out += '"';
                break;
            }
            case RecordItem::Kind::Number: out += NumberDigits(item); break;
            case RecordItem::Kind::Truth: out += item.truth ? "#TRUE#" : "#FALSE#"; break;
            case RecordItem::Kind::Empty: break;
        }
    }
    out += "\r\n";
    return out;
}

namespace {

// The bytes of a plain file, or why they cannot be had in `why`. The file is
// opened without waiting: a named pipe or a device where a data file is
// expected would otherwise hold the program for good. Only a plain file is
// read, and only up to `limit` bytes: a longer file is refused, or, with
// `cut` given, read no further than one byte beyond the limit, and `*cut`
// set.
std::optional<std::string> ReadBytes(const std::filesystem::path& path, std::size_t limit, std::string& why,
                                     bool* cut = nullptr) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = SystemErrorText(errno != 0 ? errno : ENOENT);
        return std::nullopt;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = SystemErrorText(errno);
        return std::nullopt;
    }
    if (S_ISDIR(st.st_mode)) {
        why = SystemErrorText(EISDIR);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        why = kNotAPlainFileText;
        return std::nullopt;
    }
    if (cut) *cut = false;
    // What is read at most: the limit, or one byte beyond it where a longer
    // file is cut, so that the cut shows.
    const std::uintmax_t most =
        cut && limit < std::numeric_limits<std::size_t>::max() ? std::uintmax_t{limit} + 1 : std::uintmax_t{limit};
    auto size = static_cast<std::uintmax_t>(std::max<off_t>(st.st_size, 0));
    if (size > limit && !cut) {
        why = kFileTooLongText;
        return std::nullopt;
    }
    size = std::min(size, most);
    if (size > std::numeric_limits<std::uint64_t>::max() / kMemoryPerFileByte ||
        !MemoryCanHold(size * kMemoryPerFileByte)) {
        why = kFileTooLargeText;
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    const char* refused = nullptr;
    const bool read = ReadEachPiece(fd, [&](std::string_view piece) {
        bytes.append(piece);
        if (cut && bytes.size() >= most) {
            bytes.resize(static_cast<std::size_t>(most));
            *cut = bytes.size() > limit;
            return false;
        }
        // A file that grew since it was measured.
        if (bytes.size() > size) {
            if (bytes.size() > limit) refused = kFileTooLongText;
            else if (!MemoryCanHold(bytes.size() * kMemoryPerFileByte)) refused = kFileTooLargeText;
        }
        return refused == nullptr;
    });
    if (!read || refused) {
        why = refused ? refused : SystemErrorText(EIO);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

bool ReadEachPiece(int fd, const std::function<bool(std::string_view)>& take) {
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (!take(std::string_view(buf, static_cast<std::size_t>(n)))) return true;
    }
}

std::optional<std::string> ReadFileBytesWithin(const std::filesystem::path& path, std::size_t limit,
                                               std::string* error) {
    std::string why;
    std::optional<std::string> bytes = ReadBytes(path, limit, why);
    if (!bytes && error) *error = why;
    return bytes;
}

std::optional<std::string> ReadItemsWithin(const std::filesystem::path& path, std::size_t count, std::size_t limit,
                                           std::string* error) {
    std::string why;
    bool cut = false;
    std::optional<std::string> bytes = ReadBytes(path, limit, why, &cut);
    if (bytes && cut) {
        // Only the first bytes of a longer file were read: its items must
        // end, line end and all, within them.
        const std::optional<std::size_t> end = ItemsEnd(*bytes, count);
        if (end && *end <= limit) {
            bytes->resize(*end);
        } else {
            bytes.reset();
            why = kItemsTooLongText;
        }
    }
    if (!bytes && error) *error = why;
    return bytes;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::string* error) {
    return ReadFileBytesWithin(path, std::numeric_limits<std::size_t>::max(), error);
}

std::optional<std::vector<RecordItem>> ReadRecordFile(const std::filesystem::path& path, std::size_t count,
                                                      std::string* error) {
    const std::optional<std::string> bytes = ReadFileBytes(path, error);
    if (!bytes) return std::nullopt;
    return ParseRecordLine(*bytes, count, error);
}

bool WriteRecordFile(const std::filesystem::path& path, const std::vector<RecordItem>& items, std::string* error) {
    // A text item ends at the next double quote, and the line would carry an
    // apostrophe in its place: refused rather than written as something else.
    for (const RecordItem& item : items)
        if (item.kind == RecordItem::Kind::Text)
            if (const std::optional<char> c = FirstUnfitCharacter(RecordField::TextItem, item.text)) {
                if (error) *error = UnfitFieldError(RecordField::TextItem, *c);
                return false;
            }
    return WriteFileBytes(path, FormatRecordLine(items), error);
}

}  // namespace mv
