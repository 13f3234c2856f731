/*
 * Turns the backslash paths stored in the data files into real paths under one root and writes
 * files there, counting each success and collecting failures instead of stopping.
 */
#include "tools/assetgen/output_folder.h"

#include <system_error>

#include "formats/record_line.h"
#include "platform/graphics/bitmap_file.h"

namespace mv::assetgen {

OutputFolder::OutputFolder(std::filesystem::path root) : root_(std::move(root)) {}

// Separators of either kind split the path and empty parts are dropped, so a leading or doubled
// separator adds nothing.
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
    // A folder that cannot be made is not reported here; the error is ignored and any failure is
    // left to the write below.
    std::filesystem::create_directories(target.parent_path(), ec);
    std::string error;
    if (!WriteFileBytes(target, bytes, &error)) {
        failures_.push_back(std::string(storedPath) + " (" + error + ")");
        return;
    }
    ++written_;
}

void OutputFolder::WriteBitmap(std::string_view storedPath, const QImage& picture) {
    WriteBytes(storedPath, platform::EncodeBitmap24(picture));
}

}  // namespace mv::assetgen
