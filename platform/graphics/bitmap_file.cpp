#include "platform/graphics/bitmap_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

#include <QByteArray>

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

}  // namespace

std::optional<Picture> LoadBitmap(const std::filesystem::path& path, std::string* error) {
    // The bytes are read here rather than by Qt so that any byte in a file
    // name works and a missing file is told apart from a damaged one.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        SetError(error, "File not found");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "Permission denied");
        return std::nullopt;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        SetError(error, "Device I/O error");
        return std::nullopt;
    }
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
    const std::string bytes = EncodeBitmap24(picture);
    std::filesystem::path temp = path;
    temp += ".saving";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            SetError(error, "Path/File access error");
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            SetError(error, "Disk full or write error");
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        SetError(error, "Path/File access error (" + ec.message() + ")");
        return false;
    }
    return true;
}

}  // namespace mv::platform
