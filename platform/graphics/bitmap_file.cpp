#include "platform/graphics/bitmap_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QtEndian>

#include "formats/free_memory.h"
#include "formats/record_line.h"
#include "platform/graphics/picture_memory.h"

namespace mv::platform {
namespace {

void PutLe16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void PutLe32(std::string& out, std::uint32_t v) {
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::uint32_t Le16At(std::string_view b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

std::uint32_t Le32At(std::string_view b, std::size_t at) { return Le16At(b, at) | Le16At(b, at + 2) << 16; }

// The commonest bitmap: uncoded 24 bits a pixel with a full info header, as
// every tileset and picture this program saves. Its rows are laid straight
// into an RGB32 picture.
struct Uncoded24 {
    int width = 0;
    int height = 0;
    bool topDown = false;
    std::uint64_t offset = 0;  // where the pixel rows start
    std::size_t rowBytes = 0;  // a row in the file, padded to 4 bytes
};

// The layout, when the checked headers at the start of `head` are of that kind.
std::optional<Uncoded24> Uncoded24Layout(std::string_view head) {
    if (Le32At(head, 14) < 40 || Le16At(head, 26) != 1 || Le16At(head, 28) != 24 || Le32At(head, 30) != 0)
        return std::nullopt;
    const std::int64_t width = static_cast<std::int32_t>(Le32At(head, 18));
    const std::int64_t rawHeight = static_cast<std::int32_t>(Le32At(head, 22));
    const std::int64_t height = rawHeight < 0 ? -rawHeight : rawHeight;
    if (width > INT32_MAX || height > INT32_MAX) return std::nullopt;
    Uncoded24 l;
    l.width = static_cast<int>(width);
    l.height = static_cast<int>(height);
    l.topDown = rawHeight < 0;
    l.offset = Le32At(head, 10);
    l.rowBytes = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    return l;
}

// Row n of the file into its place in the picture.
void LayRow24(const Uncoded24& l, int n, const unsigned char* in, Picture& picture) {
    auto* out = reinterpret_cast<std::uint32_t*>(picture.scanLine(l.topDown ? n : l.height - 1 - n));
    // Blue, green, red, read as one little-endian word with the next pixel's
    // blue on top: that byte gives way to the opaque alpha. The row's last
    // pixel is read bytewise, so no read passes the row.
    const int last = l.width - 1;
    for (int x = 0; x < last; ++x) {
        std::uint32_t word;
        std::memcpy(&word, in + 3 * static_cast<std::size_t>(x), sizeof word);
        out[x] = qFromLittleEndian(word) | 0xFF000000u;
    }
    const unsigned char* p = in + 3 * static_cast<std::size_t>(last);
    out[last] = 0xFF000000u | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}

std::optional<Picture> DecodeUncoded24(std::string_view bytes) {
    const std::optional<Uncoded24> l = Uncoded24Layout(bytes);
    if (!l) return std::nullopt;
    Picture picture = UnsetPicture(l->width, l->height);
    if (picture.isNull()) return std::nullopt;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + l->offset;
    for (int n = 0; n < l->height; ++n) LayRow24(*l, n, data + l->rowBytes * static_cast<std::size_t>(n), picture);
    return picture;
}

// Reads up to `size` bytes, fewer only at the end of the file; -1 on failure.
ssize_t ReadFully(int fd, char* to, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, to + got, size - got);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

// The headers of a file are read in a block of this size; so are its rows.
constexpr std::size_t kBlockBytes = 64 * 1024;

// What the headers of a whole bitmap file say of its body.
struct BitmapBody {
    std::uint64_t pixels = 0;
    // The bytes from the start of the file to the end of the pixel data:
    // what the picture can be made of. A file may hold more after them;
    // that is no part of the picture.
    std::uint64_t bytesUsed = 0;
};

// Why the file whose first bytes are `bytes` and whose size is `size` cannot
// be a whole bitmap file; only its headers are read. When it can, `body`
// (when given) receives what they say of its body.
std::optional<std::string> BitmapDamageOf(std::string_view bytes, std::uint64_t size, BitmapBody* body = nullptr) {
    constexpr std::size_t kFileHeader = 14;
    if (size < kFileHeader + 12 || bytes.substr(0, 2) != "BM") return "Invalid picture";
    const std::uint64_t offset = Le32At(bytes, 10);
    const std::uint64_t infoSize = Le32At(bytes, 14);
    if ((infoSize != 12 && infoSize < 40) || kFileHeader + infoSize > size)
        return "Damaged picture: its header is cut short";

    std::int64_t width = 0, height = 0;
    std::uint32_t bits = 0, compression = 0, colorsUsed = 0;
    if (infoSize == 12) {  // the oldest header: 16-bit sizes, 3-byte palette entries
        width = Le16At(bytes, 18);
        height = Le16At(bytes, 20);
        bits = Le16At(bytes, 24);
    } else {
        width = static_cast<std::int32_t>(Le32At(bytes, 18));
        height = static_cast<std::int32_t>(Le32At(bytes, 22));
        bits = Le16At(bytes, 28);
        compression = Le32At(bytes, 30);
        colorsUsed = Le32At(bytes, 46);
    }
    if (height < 0) height = -height;  // rows stored top first
    if (width <= 0 || height <= 0) return "Damaged picture: it has no width or no height";
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return "Damaged picture: " + std::to_string(bits) + " bits per pixel is no bitmap depth";

    // The palette (and the colour masks) must be in the file.
    std::uint64_t tables = 0;
    if (bits <= 8) {
        const std::uint64_t colors = colorsUsed != 0 ? colorsUsed : (1u << bits);
        if (colors > (1u << bits)) return "Damaged picture: its palette is larger than its depth allows";
        tables = colors * (infoSize == 12 ? 3 : 4);
    } else if (infoSize == 40 && (compression == 3 || compression == 6)) {
        tables = compression == 3 ? 12 : 16;
    }
    if (kFileHeader + infoSize + tables > size) return "Damaged picture: its palette is cut short";
    if (offset < kFileHeader + infoSize || offset >= size)
        return "Damaged picture: its pixel data starts outside the file";

    // The picture's size against the bytes the file holds, before anything
    // of that size is made.
    const std::uint64_t data = size - offset;
    const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    std::uint64_t dataUsed = data;
    switch (compression) {
    case 0:
    case 3:
    case 6: {
        const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
        if (rowBytes * static_cast<std::uint64_t>(height) > data)
            return "Damaged picture: its pixel data is not all in the file";
        dataUsed = rowBytes * static_cast<std::uint64_t>(height);
        break;
    }
    case 1:  // run-length coded, 8 and 4 bits
    case 2:
        if ((compression == 1 && bits != 8) || (compression == 2 && bits != 4))
            return "Damaged picture: its coding does not match its depth";
        // A run of two bytes stands for at most 255 pixels.
        if (pixels > data * 128) return "Damaged picture: its pixel data is not all in the file";
        // No coding of the pixels takes more than two bytes a pixel and two
        // a row (and two at the end); twice that is read, no more.
        dataUsed = std::min(data, 4 * (pixels + static_cast<std::uint64_t>(height)) + 4);
        break;
    default:
        return "Damaged picture: its pixel coding is not one a bitmap uses";
    }
    if (body) *body = BitmapBody{pixels, offset + dataUsed};
    return std::nullopt;
}

}  // namespace

std::optional<std::string> BitmapDamage(std::string_view bytes) { return BitmapDamageOf(bytes, bytes.size()); }

std::optional<Picture> DecodeBitmap(std::string_view bytes, std::string* error) {
    if (const std::optional<std::string> damage = BitmapDamage(bytes)) {
        SetError(error, *damage);
        return std::nullopt;
    }
    if (std::optional<Picture> quick = DecodeUncoded24(bytes)) return quick;
    Picture picture = QImage::fromData(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), "BMP");
    if (picture.isNull()) {
        SetError(error, "Invalid picture");
        return std::nullopt;
    }
    // The decoder makes a picture of its own; `bytes` may go away.
    EnsureRgb32(picture);
    return picture;
}

std::optional<Picture> LoadBitmap(const std::filesystem::path& path, std::string* error) {
    // The bytes are read here rather than by Qt so that any byte in a file
    // name works and a missing file is told apart from a damaged one.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        SetError(error, "File not found");
        return std::nullopt;
    }
    // Opened without waiting, in case the name was made a named pipe since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "Permission denied");
        return std::nullopt;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    auto fail = [error](const char* why) -> std::optional<Picture> {
        SetError(error, why);
        return std::nullopt;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < 0) return fail("Device I/O error");
    if (!S_ISREG(st.st_mode)) return fail("File not found");
    const auto size = static_cast<std::uint64_t>(st.st_size);

    // The headers first: a file that is no whole bitmap is refused from
    // them, and a picture larger than the free memory is not made. A plain
    // 24-bit picture is then read a block of rows at a time straight into the
    // picture, never whole into memory; any other is read only as far as its
    // pixel data goes.
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(size, kBlockBytes)), '\0');
    const ssize_t headRead = ReadFully(fd, bytes.data(), bytes.size());
    if (headRead < 0) return fail("Device I/O error");
    bytes.resize(static_cast<std::size_t>(headRead));
    // A file cut short since it was measured is judged by what it holds.
    const std::uint64_t held = bytes.size() < std::min<std::uint64_t>(size, kBlockBytes) ? bytes.size() : size;
    BitmapBody body;
    if (const std::optional<std::string> damage = BitmapDamageOf(bytes, held, &body)) return fail(damage->c_str());
    const std::optional<Uncoded24> rows = bytes.size() < held ? Uncoded24Layout(bytes) : std::nullopt;
    const std::uint64_t bodyInMemory = rows ? kBlockBytes : body.bytesUsed;
    if (body.pixels > (std::numeric_limits<std::uint64_t>::max() - bodyInMemory) / 4 ||
        !MemoryCanHold(body.pixels * 4 + bodyInMemory))
        return fail("Not enough memory for the picture");
    if (rows) {
        const Uncoded24& l = *rows;
        Picture picture = UnsetPicture(l.width, l.height);
        if (picture.isNull()) return fail("Not enough memory for the picture");
        if (::lseek(fd, static_cast<off_t>(l.offset), SEEK_SET) < 0) return fail("Device I/O error");
        const int rowsPerBlock = static_cast<int>(std::max<std::size_t>(1, kBlockBytes / l.rowBytes));
        std::unique_ptr<char[]> block(new char[l.rowBytes * static_cast<std::size_t>(rowsPerBlock)]);
        for (int n = 0; n < l.height; n += rowsPerBlock) {
            const int count = std::min(rowsPerBlock, l.height - n);
            const std::size_t want = l.rowBytes * static_cast<std::size_t>(count);
            const ssize_t got = ReadFully(fd, block.get(), want);
            if (got < 0) return fail("Device I/O error");
            // A file cut short since it was measured.
            if (static_cast<std::size_t>(got) < want)
                return fail("Damaged picture: its pixel data is not all in the file");
            const auto* in = reinterpret_cast<const unsigned char*>(block.get());
            for (int r = 0; r < count; ++r)
                LayRow24(l, n + r, in + l.rowBytes * static_cast<std::size_t>(r), picture);
        }
        return picture;
    }
    // Any other picture: as far as its pixel data goes, for the general decoder.
    if (bytes.size() < body.bytesUsed) {
        const std::size_t head = bytes.size();
        bytes.resize(static_cast<std::size_t>(body.bytesUsed));
        const ssize_t rest = ReadFully(fd, bytes.data() + head, bytes.size() - head);
        if (rest < 0) return fail("Device I/O error");
        bytes.resize(head + static_cast<std::size_t>(rest));
    } else {
        bytes.resize(static_cast<std::size_t>(body.bytesUsed));
    }
    return DecodeBitmap(bytes, error);
}

std::string EncodeBitmap24(const Picture& picture) {
    const auto w = static_cast<std::uint32_t>(picture.width());
    const auto h = static_cast<std::uint32_t>(picture.height());
    const std::uint32_t rowBytes = (w * 3 + 3) & ~3u;
    const std::uint32_t imageBytes = rowBytes * h;
    const std::uint32_t headerBytes = 14 + 40;

    std::string out;
    out.reserve(headerBytes + imageBytes);
    // File header.
    out += "BM";
    PutLe32(out, headerBytes + imageBytes);
    PutLe32(out, 0);  // two reserved words
    PutLe32(out, headerBytes);
    // Info header: positive height means the rows are stored bottom-up.
    PutLe32(out, 40);
    PutLe32(out, w);
    PutLe32(out, h);
    PutLe16(out, 1);   // planes
    PutLe16(out, 24);  // bits per pixel
    PutLe32(out, 0);   // no compression
    PutLe32(out, imageBytes);
    PutLe32(out, 0);  // horizontal resolution: not given
    PutLe32(out, 0);  // vertical resolution: not given
    PutLe32(out, 0);  // palette colours
    PutLe32(out, 0);  // important colours

    Picture rgb = picture;
    EnsureRgb32(rgb);
    for (std::uint32_t i = 0; i < h; ++i) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            rgb.constScanLine(static_cast<int>(h - 1 - i)));
        const std::size_t start = out.size();
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            out.push_back(static_cast<char>(p & 0xFF));          // blue
            out.push_back(static_cast<char>((p >> 8) & 0xFF));   // green
            out.push_back(static_cast<char>((p >> 16) & 0xFF));  // red
        }
        out.append(rowBytes - (out.size() - start), '\0');
    }
    return out;
}

bool SaveBitmap(const Picture& picture, const std::filesystem::path& path, std::string* error) {
    if (picture.isNull()) {
        SetError(error, "There is no picture to save.");
        return false;
    }
    std::string why;
    if (!WriteFileBytes(path, EncodeBitmap24(picture), &why)) {
        SetError(error, "Path/File access error (" + why + ")");
        return false;
    }
    return true;
}

}  // namespace mv::platform
