#include "platform/graphics/picture_memory.h"

#include <gtest/gtest.h>

#include <vector>

namespace mv::platform {
namespace {

// Pictures that share memory and pictures with memory of their own, made and
// dropped in mixed order: each keeps its own pixels, and a copy outlives the
// picture it was taken from.
TEST(PictureMemory, EachPictureKeepsItsPixelsWhateverIsDroppedAroundIt) {
    const std::vector<std::pair<int, int>> sizes = {{4, 4}, {144, 192}, {433, 410}, {1200, 1200}, {144, 192}, {600, 600}};
    std::vector<Picture> pictures;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        Picture p = UnsetPicture(sizes[i].first, sizes[i].second);
        ASSERT_FALSE(p.isNull());
        ASSERT_EQ(p.format(), QImage::Format_RGB32);
        ASSERT_EQ(p.size(), QSize(sizes[i].first, sizes[i].second));
        p.fill(ToPixel(Rgb(10 * static_cast<int>(i), 1, 2)));
        pictures.push_back(std::move(p));
    }
    Picture copy = pictures[1];
    pictures[1] = Picture();
    pictures[0] = Picture();
    pictures[3] = Picture();
    // A block is laid into again after pictures in it went.
    for (int k = 0; k < 40; ++k) {
        Picture more = UnsetPicture(200, 100);
        more.fill(0);
    }
    for (std::size_t i : {2u, 4u, 5u}) {
        const Picture& p = pictures[i];
        const Color want = Rgb(10 * static_cast<int>(i), 1, 2);
        EXPECT_EQ(GetPixel(p, 0, 0), want) << i;
        EXPECT_EQ(GetPixel(p, p.width() - 1, p.height() - 1), want) << i;
    }
    EXPECT_EQ(GetPixel(copy, 143, 191), Rgb(10, 1, 2));
    // Writing to a copy leaves the picture it shares pixels with alone.
    Picture shared = pictures[2];
    SetPixel(shared, 0, 0, Rgb(255, 255, 255));
    EXPECT_EQ(GetPixel(pictures[2], 0, 0), Rgb(20, 1, 2));
    EXPECT_TRUE(UnsetPicture(0, 5).isNull());
}

}  // namespace
}  // namespace mv::platform
