#include "state/picture_cache.h"

#include <unordered_map>

#include <sys/stat.h>

#include "platform/graphics/bitmap_file.h"

namespace mv {

namespace {

// What tells one file from another at a name: a save puts a new file there
// (a new inode) even when its size and time are those of the old one.
struct FileVersion {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileVersion& o) const {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

struct CachedPicture {
    FileVersion version;
    QImage picture;
};

std::unordered_map<std::string, CachedPicture>& Cache() {
    static std::unordered_map<std::string, CachedPicture> cache;
    return cache;
}

std::optional<FileVersion> VersionOf(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    return FileVersion{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

}  // namespace

std::optional<QImage> LoadCachedPicture(const std::filesystem::path& file, std::string* error) {
    const std::optional<FileVersion> version = VersionOf(file);
    if (version) {
        auto it = Cache().find(file.string());
        if (it != Cache().end() && it->second.version == *version) return it->second.picture;
    }
    std::optional<QImage> loaded = platform::LoadBitmap(file, error);
    if (!loaded) {
        Cache().erase(file.string());
        return std::nullopt;
    }
    if (version) Cache()[file.string()] = CachedPicture{*version, *loaded};
    return loaded;
}

void ClearPictureCache() { Cache().clear(); }

}  // namespace mv
