#include "tools/assetgen/output_folder.h"

#include <system_error>

#include "formats/record_line.h"

namespace mv::assetgen {

namespace {

void PutLE(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

OutputFolder::OutputFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path OutputFolder::Resolve(std::string_view storedPath) const {
    std::filesystem::path p = root_;
    std::string part;
    for (char c : storedPath) {
        if (c == '\\' || c == '/') {
            if (!part.empty()) p /= part;
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    if (!part.empty()) p /= part;
    return p;
}

void OutputFolder::WriteBytes(std::string_view storedPath, std::string_view bytes) {
    std::filesystem::path target = Resolve(storedPath);
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    if (!WriteFileBytes(target, bytes)) {
        failures_.push_back(std::string(storedPath));
        return;
    }
    ++written_;
}

void OutputFolder::WriteBitmap(std::string_view storedPath, const QImage& picture) {
    WriteBytes(storedPath, Bitmap24Bytes(picture));
}

std::string Bitmap24Bytes(const QImage& picture) {
    const int w = picture.width(), h = picture.height();
    const int rowBytes = (w * 3 + 3) / 4 * 4;
    const uint32_t imageBytes = static_cast<uint32_t>(rowBytes * h);
    std::string out;
    out.reserve(54 + imageBytes);
    out += "BM";
    PutLE(out, 54 + imageBytes, 4);
    PutLE(out, 0, 4);
    PutLE(out, 54, 4);
    PutLE(out, 40, 4);  // BITMAPINFOHEADER
    PutLE(out, static_cast<uint32_t>(w), 4);
    PutLE(out, static_cast<uint32_t>(h), 4);
    PutLE(out, 1, 2);
    PutLE(out, 24, 2);
    PutLE(out, 0, 4);  // no compression
    PutLE(out, imageBytes, 4);
    PutLE(out, 2835, 4);  // 72 dpi
    PutLE(out, 2835, 4);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    for (int y = h - 1; y >= 0; --y) {  // rows bottom-up
        for (int x = 0; x < w; ++x) {
            QRgb c = picture.pixel(x, y);
            out.push_back(static_cast<char>(qBlue(c)));
            out.push_back(static_cast<char>(qGreen(c)));
            out.push_back(static_cast<char>(qRed(c)));
        }
        out.append(static_cast<size_t>(rowBytes - w * 3), '\0');
    }
    return out;
}

}  // namespace mv::assetgen
