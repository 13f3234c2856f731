#include <gtest/gtest.h>

#include "pixwright/change_color.h"
#include "pixwright/rearrange_sprites.h"
#include "tests/pixwright/picture_fixtures.h"

namespace mv::pixwright {
namespace {

// Rows of 5 pixels, row r filled with grey level 50 (r + 1).
QImage Rows(int count, int rowHeight = 5) {
    return test::PictureOf(6, count * rowHeight, [=](int, int y) {
        const int level = 50 * (y / rowHeight + 1);
        return qRgb(level, level, level);
    });
}

int RowLevel(const QImage& picture, int row, int rowHeight = 5) {
    return qRed(picture.pixel(3, row * rowHeight + 2));
}

TEST(RearrangeSprites, OrdersPutRowsInPlace) {
    const struct {
        const char* answer;
        int rows;
        std::vector<int> levels;
    } cases[] = {
        {"2,1", 2, {100, 50}},             // swap
        {"2,2", 2, {100, 100}},            // duplicate
        {"1,,2", 2, {50, 100}},            // an empty entry does not count
        {" 3 , 1,4,2", 4, {150, 50, 200, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        std::string error;
        const auto order = ParseSpriteOrder(c.answer, error);
        ASSERT_TRUE(error.empty()) << error;
        const QImage picture = Rows(c.rows);
        const auto result = RearrangeSprites(picture, order);
        ASSERT_TRUE(result.ok());
        ASSERT_EQ(result.picture.size(), picture.size());
        for (int r = 0; r < c.rows; ++r) EXPECT_EQ(RowLevel(result.picture, r), c.levels[r]) << r;
    }
}

// The result is as large as the picture the tool already holds: a strip
// longer than 32767 pixels a side is re-arranged like any other.
TEST(RearrangeSprites, StripsLongerThan32767PixelsKeepTheirSize) {
    for (const QSize size : {QSize(40000, 2), QSize(2, 40000)}) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        const int half = size.height() / 2;
        const QImage strip = test::PictureOf(size.width(), size.height(),
                                             [=](int, int y) { return y < half ? qRgb(200, 0, 0) : qRgb(0, 90, 0); });
        std::string error;
        const auto result = RearrangeSprites(strip, ParseSpriteOrder("2,1", error));
        EXPECT_TRUE(result.ok()) << result.error;
        if (result.picture.size() != size) {
            ADD_FAILURE() << "the result is " << result.picture.width() << " x " << result.picture.height();
            continue;
        }
        EXPECT_EQ(result.picture.copy(0, 0, size.width(), half), strip.copy(0, half, size.width(), half));
        EXPECT_EQ(result.picture.copy(0, half, size.width(), half), strip.copy(0, 0, size.width(), half));
    }
}

TEST(RearrangeSprites, OrdersWithoutRowsOrNamingMissingRowsAreRefused) {
    for (const char* answer : {",", ",,,", "0,1", "3,1", "a,1", " ,1", "1.5,1", "-1,2"}) {
        std::string error;
        EXPECT_TRUE(ParseSpriteOrder(answer, error).empty()) << answer;
        EXPECT_FALSE(error.empty()) << answer;
    }
}

TEST(RearrangeSprites, UnevenRowsLeaveNoPixelFromOutsideThePicture) {
    // 11 rows of pixels cut into 2 bands of 5.5, rounded to 6 high: band 2
    // starts at 6 and runs off the bottom, so the line it cannot fill stays
    // black instead of taking a pixel from outside the picture.
    const QImage picture = test::PictureOf(3, 11, [](int, int y) { return qRgb(y * 10 + 5, 0, 0); });
    std::string error;
    const auto result = RearrangeSprites(picture, ParseSpriteOrder("2,1", error));
    ASSERT_TRUE(result.ok());
    const int expected[11] = {65, 75, 85, 95, 105, 0, 5, 15, 25, 35, 45};
    for (int y = 0; y < 11; ++y) EXPECT_EQ(qRed(result.picture.pixel(1, y)), expected[y]) << y;
}

TEST(ChangeColor, ReplacesExactlyTheOneColour) {
    QImage picture = test::PictureOf(4, 3, [](int x, int y) {
        return (x + y) % 2 == 0 ? qRgb(255, 0, 255) : qRgb(255, 0, 254);
    });
    EXPECT_EQ(ChangeColor(picture, qRgb(255, 0, 255), qRgb(0, 0, 0)), 6);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(picture.pixel(x, y), (x + y) % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 0, 254));
}

}  // namespace
}  // namespace mv::pixwright
