#include "state/picture_cache.h"

#include <system_error>
#include <unordered_map>

#include "platform/graphics/bitmap_file.h"

namespace mv {

namespace {

struct CachedPicture {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    QImage picture;
};

std::unordered_map<std::string, CachedPicture>& Cache() {
    static std::unordered_map<std::string, CachedPicture> cache;
    return cache;
}

}  // namespace

std::optional<QImage> LoadCachedPicture(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(file, ec);
    const auto size = ec ? 0 : std::filesystem::file_size(file, ec);
    if (!ec) {
        auto it = Cache().find(file.string());
        if (it != Cache().end() && it->second.time == time && it->second.size == size) return it->second.picture;
    }
    std::optional<QImage> loaded = platform::LoadBitmap(file, error);
    if (!loaded) {
        Cache().erase(file.string());
        return std::nullopt;
    }
    if (!ec) Cache()[file.string()] = CachedPicture{time, size, *loaded};
    return loaded;
}

void ClearPictureCache() { Cache().clear(); }

}  // namespace mv
