// The game's pictures are read once and handed out again while the file is
// the same one.
#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/record_line.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/graphics/picture.h"
#include "state/picture_cache.h"

namespace mv {
namespace {

// A tileset saved twice within one tick of the file system's clock gave a
// picture of the same size and time, and the game kept showing the first.
TEST(PictureCache, APictureSavedAnewIsReadAgainWhateverItsSizeAndTime) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mv_picture_cache_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "forest.bmp";
    const auto save = [&](platform::Color color) {
        ASSERT_TRUE(WriteFileBytes(file, platform::EncodeBitmap24(platform::NewPicture(4, 4, color))));
    };
    save(platform::Rgb(255, 0, 0));
    struct stat first {};
    ASSERT_EQ(::stat(file.c_str(), &first), 0);
    ClearPictureCache();
    ASSERT_TRUE(LoadCachedPicture(file));

    save(platform::Rgb(0, 0, 255));
    const timespec times[2] = {first.st_atim, first.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    const std::optional<QImage> again = LoadCachedPicture(file);
    ASSERT_TRUE(again);
    EXPECT_EQ(platform::FromPixel(again->pixel(0, 0)), platform::Rgb(0, 0, 255));
    ClearPictureCache();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace mv
