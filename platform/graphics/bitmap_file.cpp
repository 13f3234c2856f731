#include "platform/graphics/bitmap_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QtEndian>

#include "formats/record_line.h"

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

// The commonest bitmap, uncoded 24 bits a pixel with a full info header (as
// every tileset and picture this program saves), laid straight into an
// RGB32 picture; nothing for any other kind. The headers were checked.
std::optional<Picture> DecodeUncoded24(std::string_view bytes) {
    if (Le32At(bytes, 14) < 40 || Le16At(bytes, 26) != 1 || Le16At(bytes, 28) != 24 || Le32At(bytes, 30) != 0)
        return std::nullopt;
    const std::int64_t width = static_cast<std::int32_t>(Le32At(bytes, 18));
    const std::int64_t rawHeight = static_cast<std::int32_t>(Le32At(bytes, 22));
    const bool topDown = rawHeight < 0;
    const std::int64_t height = topDown ? -rawHeight : rawHeight;
    Picture picture(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (picture.isNull()) return std::nullopt;
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + Le32At(bytes, 10);
    for (std::int64_t y = 0; y < height; ++y) {
        const unsigned char* in = data + rowBytes * static_cast<std::size_t>(topDown ? y : height - 1 - y);
        auto* out = reinterpret_cast<std::uint32_t*>(picture.scanLine(static_cast<int>(y)));
        // Blue, green, red, read as one little-endian word with the next
        // pixel's blue on top: that byte gives way to the opaque alpha. The
        // row's last pixel is read bytewise, so no read passes the row.
        const std::int64_t last = width - 1;
        for (std::int64_t x = 0; x < last; ++x) {
            std::uint32_t word;
            std::memcpy(&word, in + 3 * x, sizeof word);
            out[x] = qFromLittleEndian(word) | 0xFF000000u;
        }
        const unsigned char* p = in + 3 * last;
        out[last] = 0xFF000000u | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
    }
    return picture;
}

// The bytes of a file, read in one go without the copies a stream makes.
struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::string_view view() const { return {data.get(), size}; }
};

enum class ReadFailure { None, Open, Read };

// The file as long as it is when opened.
FileBytes ReadWholeFile(const std::filesystem::path& path, ReadFailure& failure) {
    FileBytes out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        failure = ReadFailure::Open;
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < 0) {
        failure = ReadFailure::Read;
    } else {
        const auto size = static_cast<std::size_t>(st.st_size);
        out.data.reset(new char[size + 1]);
        while (out.size < size) {
            const ssize_t got = ::read(fd, out.data.get() + out.size, size - out.size);
            if (got == 0) break;  // cut short meanwhile: what is there is read
            if (got < 0) {
                if (errno == EINTR) continue;
                failure = ReadFailure::Read;
                break;
            }
            out.size += static_cast<std::size_t>(got);
        }
    }
    ::close(fd);
    return out;
}

}  // namespace

std::optional<std::string> BitmapDamage(std::string_view bytes) {
    constexpr std::size_t kFileHeader = 14;
    const std::uint64_t size = bytes.size();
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
    switch (compression) {
    case 0:
    case 3:
    case 6: {
        const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
        if (rowBytes * static_cast<std::uint64_t>(height) > data)
            return "Damaged picture: its pixel data is not all in the file";
        break;
    }
    case 1:  // run-length coded, 8 and 4 bits
    case 2:
        if ((compression == 1 && bits != 8) || (compression == 2 && bits != 4))
            return "Damaged picture: its coding does not match its depth";
        // A run of two bytes stands for at most 255 pixels.
        if (pixels > data * 128) return "Damaged picture: its pixel data is not all in the file";
        break;
    default:
        return "Damaged picture: its pixel coding is not one a bitmap uses";
    }
    return std::nullopt;
}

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
    ReadFailure failure = ReadFailure::None;
    const FileBytes bytes = ReadWholeFile(path, failure);
    if (failure != ReadFailure::None) {
        SetError(error, failure == ReadFailure::Open ? "Permission denied" : "Device I/O error");
        return std::nullopt;
    }
    return DecodeBitmap(bytes.view(), error);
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
