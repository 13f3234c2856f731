#include "formats/record_line.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "formats/numbers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>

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

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

GameValue RecordItem::AsTruthValue() const {
    if (kind == Kind::Text) {
        for (const char* t : {"True", "#TRUE#"})
            if (SameLetters(text, t)) return GameValue::Truth(true);
        for (const char* f : {"False", "#FALSE#"})
            if (SameLetters(text, f)) return GameValue::Truth(false);
    }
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
    bool Next(RecordItem& out) {
        if (afterComma_) {
            // A "," followed by the line end (or the end of the file) leaves
            // one empty item, as the writer makes of a trailing empty field.
            SkipSpaces();
            if (pos_ >= s_.size() || IsLineEnd(s_[pos_])) {
                out = RecordItem::MakeEmpty();
                ConsumeSeparator();
                return true;
            }
        } else {
            while (pos_ < s_.size() && (s_[pos_] == ' ' || IsLineEnd(s_[pos_]))) ++pos_;
            if (pos_ >= s_.size()) return false;
        }

        if (s_[pos_] == '"') {
            const std::size_t start = pos_ + 1;
            std::size_t close = s_.find('"', start);
            if (close == std::string_view::npos) close = s_.size();
            out = RecordItem::MakeText(std::string(s_.substr(start, close - start)));
            pos_ = close < s_.size() ? close + 1 : close;
            // Anything after the closing quote up to the separator is dropped.
            while (pos_ < s_.size() && s_[pos_] != ',' && !IsLineEnd(s_[pos_])) ++pos_;
            ConsumeSeparator();
            return true;
        }

        const std::size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != ',' && !IsLineEnd(s_[pos_])) ++pos_;
        std::string_view bare = s_.substr(start, pos_ - start);
        while (!bare.empty() && (bare.back() == ' ' || bare.back() == '\t')) bare.remove_suffix(1);
        ConsumeSeparator();
        out = ClassifyBare(bare);
        return true;
    }

private:
    void SkipSpaces() {
        while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
    }

    // Consumes one "," or one line end (CR, LF or CR LF) at the position.
    void ConsumeSeparator() {
        afterComma_ = false;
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
};

std::string SystemErrorText(int err) {
    return std::generic_category().message(err);
}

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

std::vector<RecordItem> ParseAllRecordItems(std::string_view bytes, std::size_t limit) {
    std::vector<RecordItem> items;
    ItemReader reader(bytes);
    RecordItem item;
    while (items.size() < limit && reader.Next(item)) items.push_back(std::move(item));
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
                for (std::size_t k = at; k < out.size(); ++k) {
                    if (out[k] == '"') out[k] = '\'';
                }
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

// The bytes of a file, or the errno of the failure in `err`.
std::optional<std::string> ReadBytes(const std::filesystem::path& path, int& err) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        err = EISDIR;
        return std::nullopt;
    }
    errno = 0;
    std::FILE* f = std::fopen(path.string().c_str(), "rb");
    if (!f) {
        err = errno != 0 ? errno : ENOENT;
        return std::nullopt;
    }
    std::string bytes;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        err = EIO;
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::string* error) {
    int err = 0;
    std::optional<std::string> bytes = ReadBytes(path, err);
    if (!bytes && error) *error = SystemErrorText(err);
    return bytes;
}

namespace {

// A name beside the target that no file has yet: the target's name, a marker
// and a number drawn afresh for every attempt.
std::filesystem::path TemporaryNameBeside(const std::filesystem::path& target) {
    static std::mt19937_64 draw{std::random_device{}() ^
                                static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".~%016llx", static_cast<unsigned long long>(draw()));
    std::filesystem::path temp = target;
    temp += suffix;
    return temp;
}

// Creates a new file for writing under a fresh name beside the target. The
// name is created exclusively and never through a link, so nothing planted
// in the folder (a file or a link of that name) is opened. -1 on failure,
// with errno set.
int CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = TemporaryNameBeside(target);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    auto fail = [&](const std::string& text) {
        if (error) *error = text;
        return false;
    };
    // The target as it stands (a link there is replaced, never written through).
    struct stat old {};
    const bool exists = ::lstat(path.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) return fail(SystemErrorText(EISDIR));
    // A file the user made read-only is left alone, whoever runs the program.
    if (exists && S_ISREG(old.st_mode) && (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return fail(kReadOnlyFileText);

    // The new bytes go to a file beside the target first; only a complete,
    // flushed file replaces the old one.
    std::filesystem::path temp;
    const int fd = CreateTemporaryBeside(path, temp);
    if (fd < 0) return fail(SystemErrorText(errno));
    // The new file keeps the permissions of the one it replaces.
    if (exists && S_ISREG(old.st_mode)) (void)::fchmod(fd, old.st_mode & 07777);
    bool ok = WriteAll(fd, bytes);
    int err = ok ? 0 : errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    std::error_code ec;
    if (!ok) {
        std::filesystem::remove(temp, ec);
        return fail(SystemErrorText(err != 0 ? err : EIO));
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return fail(ec.message());
    }
    return true;
}

std::optional<std::vector<RecordItem>> ReadRecordFile(const std::filesystem::path& path, std::size_t count,
                                                      std::string* error) {
    const std::optional<std::string> bytes = ReadFileBytes(path, error);
    if (!bytes) return std::nullopt;
    return ParseRecordLine(*bytes, count, error);
}

bool WriteRecordFile(const std::filesystem::path& path, const std::vector<RecordItem>& items, std::string* error) {
    return WriteFileBytes(path, FormatRecordLine(items), error);
}

}  // namespace mv
