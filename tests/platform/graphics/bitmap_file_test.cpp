#include "platform/graphics/bitmap_file.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>

#include "tests/support/larger_than_memory.h"

namespace mv::platform {
namespace {

namespace fs = std::filesystem;

void Le16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Le32(std::string& out, std::uint32_t v) {
    Le16(out, v & 0xFFFF);
    Le16(out, v >> 16);
}

// A bitmap file as a paint program writes it: headers, palette, then rows
// bottom first (top first when `topDown`), each padded to 4 bytes. `pixels`
// holds palette indexes for depths up to 8, else 0x00RRGGBB values.
std::string MakeBmp(int w, int h, int bits, const std::vector<std::uint32_t>& palette,
                    const std::vector<std::uint32_t>& pixels, bool topDown = false) {
    const std::uint32_t rowBytes = ((w * bits + 31) / 32) * 4;
    const std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(palette.size());
    std::string out = "BM";
    Le32(out, offset + rowBytes * h);
    Le32(out, 0);
    Le32(out, offset);
    Le32(out, 40);
    Le32(out, w);
    Le32(out, topDown ? static_cast<std::uint32_t>(-h) : h);
    Le16(out, 1);
    Le16(out, bits);
    Le32(out, 0);
    Le32(out, rowBytes * h);
    Le32(out, 2835);
    Le32(out, 2835);
    Le32(out, static_cast<std::uint32_t>(palette.size()));
    Le32(out, 0);
    for (std::uint32_t rgb : palette) Le32(out, rgb);  // blue, green, red, 0
    for (int i = 0; i < h; ++i) {
        const int y = topDown ? i : h - 1 - i;
        std::string row;
        std::uint32_t acc = 0;
        int accBits = 0;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = pixels[y * w + x];
            if (bits >= 16) {
                for (int b = 0; b < bits / 8; ++b) row.push_back(static_cast<char>((v >> (8 * b)) & 0xFF));
                continue;
            }
            acc = (acc << bits) | v;
            accBits += bits;
            if (accBits == 8) {
                row.push_back(static_cast<char>(acc));
                acc = 0;
                accBits = 0;
            }
        }
        if (accBits > 0) row.push_back(static_cast<char>(acc << (8 - accBits)));
        row.resize(rowBytes, '\0');
        out += row;
    }
    return out;
}

class BitmapFileTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("mv_bitmap_test_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
};

// 0x00RRGGBB as a colour.
Color FromRgbValue(std::uint32_t v) { return Rgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

TEST_F(BitmapFileTest, ReadsEveryDepthIntoRgb32) {
    const std::vector<std::uint32_t> palette = {0x000000, 0xFFFFFF, 0xC81E0A, 0x0A64FA,
                                                0x141414, 0x7F7F00, 0x00FF00, 0x123456};
    // 3 x 2: odd widths exercise the row padding.
    struct Case {
        const char* name;
        int bits;
        std::vector<std::uint32_t> palette;
        std::vector<std::uint32_t> pixels;  // indexes or 0x00RRGGBB
        bool topDown = false;
    };
    const std::vector<Case> cases = {
        {"1-bit", 1, {0x000000, 0xFFFFFF}, {1, 0, 1, 0, 0, 1}},
        {"4-bit", 4, palette, {0, 1, 2, 3, 4, 7}},
        {"8-bit", 8, palette, {7, 6, 5, 4, 3, 2}},
        {"8-bit top-down", 8, palette, {7, 6, 5, 4, 3, 2}, true},
        {"24-bit", 24, {}, {0xC81E0A, 0x0A64FA, 0x141414, 0x010203, 0xFFFFFF, 0x000000}},
        {"32-bit with an empty alpha byte", 32, {}, {0xC81E0A, 0x0A64FA, 0x141414, 0x010203, 0xFFFFFF, 0x000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = Write("in.bmp", MakeBmp(3, 2, c.bits, c.palette, c.pixels, c.topDown));
        std::string error;
        const std::optional<Picture> picture = LoadBitmap(path, &error);
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->format(), QImage::Format_RGB32);
        ASSERT_EQ(picture->size(), QSize(3, 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const std::uint32_t v = c.pixels[y * 3 + x];
                EXPECT_EQ(GetPixel(*picture, x, y), FromRgbValue(c.bits <= 8 ? c.palette[v] : v))
                    << x << "," << y;
            }
    }
}

// 24-bit files are laid out by the loader itself: every width (each row
// padding) and both row orders read exactly as the general decoder reads
// them, and as they were written.
TEST_F(BitmapFileTest, TwentyFourBitFilesReadAsTheGeneralDecoderReadsThem) {
    for (int w : {1, 2, 3, 4, 5, 8}) {
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(std::to_string(w) + (topDown ? " top-down" : " bottom-up"));
            const int h = 3;
            std::vector<std::uint32_t> pixels;
            for (int i = 0; i < w * h; ++i) pixels.push_back((0x9E3779B9u * (i + 1)) & 0xFFFFFF);
            const std::string file = MakeBmp(w, h, 24, {}, pixels, topDown);
            const std::optional<Picture> picture = DecodeBitmap(file);
            ASSERT_TRUE(picture);
            const QImage general = QImage::fromData(QByteArray(file.data(), static_cast<qsizetype>(file.size())), "BMP")
                                       .convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(*picture, general);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    EXPECT_EQ(GetPixel(*picture, x, y), FromRgbValue(pixels[y * w + x])) << x << "," << y;
        }
    }
}

// A file larger than the block the loader reads at a time: its 24-bit rows
// are read in blocks straight into the picture, the last block short.
TEST_F(BitmapFileTest, ALarge24BitFileReadsInBlocksAsTheGeneralDecoderReadsIt) {
    const int w = 150, h = 150;  // 452 bytes a row: 144 rows a block, then 6
    std::vector<std::uint32_t> pixels;
    for (int i = 0; i < w * h; ++i) pixels.push_back((0x9E3779B9u * (i + 7)) & 0xFFFFFF);
    for (bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        const std::string file = MakeBmp(w, h, 24, {}, pixels, topDown);
        ASSERT_GT(file.size(), 64u * 1024);
        std::string error;
        const std::optional<Picture> picture = LoadBitmap(Write("big.bmp", file), &error);
        ASSERT_TRUE(picture) << error;
        const QImage general = QImage::fromData(QByteArray(file.data(), static_cast<qsizetype>(file.size())), "BMP")
                                   .convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(*picture, general);
        EXPECT_EQ(GetPixel(*picture, w - 1, h - 1), FromRgbValue(pixels.back()));

        // Cut short by one byte: refused, not read past its end.
        EXPECT_FALSE(LoadBitmap(Write("cut.bmp", file.substr(0, file.size() - 1)), &error));
        EXPECT_EQ(error, "Damaged picture: its pixel data is not all in the file");
    }
}

TEST_F(BitmapFileTest, SavesA24BitBottomUpFileThatReadsBackTheSame) {
    // An 8-bit palette picture in, a 24-bit picture out, same pixels.
    const std::vector<std::uint32_t> palette = {0x000000, 0xFFFFFF, 0xC81E0A, 0x141414};
    const fs::path in = Write("in.bmp", MakeBmp(3, 2, 8, palette, {0, 1, 2, 3, 2, 1}));
    const std::optional<Picture> picture = LoadBitmap(in);
    ASSERT_TRUE(picture);

    const fs::path out = dir_ / "out.bmp";
    std::string error;
    ASSERT_TRUE(SaveBitmap(*picture, out, &error)) << error;
    const std::string bytes = Read(out);
    // 3 pixels x 3 bytes = 9, padded to 12 per row; 54 bytes of headers.
    ASSERT_EQ(bytes.size(), 54u + 2 * 12);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24);  // bits per pixel
    // The first row in the file is the bottom row: 0x141414, 0xC81E0A, 0xFFFFFF.
    EXPECT_EQ(bytes.substr(54, 12), std::string("\x14\x14\x14\x0A\x1E\xC8\xFF\xFF\xFF\0\0\0", 12));
    // The same bytes as what was read when written again.
    EXPECT_EQ(bytes, MakeBmp(3, 2, 24, {}, {0x000000, 0xFFFFFF, 0xC81E0A, 0x141414, 0xC81E0A, 0xFFFFFF})
                         .replace(38, 8, std::string(8, '\0')));

    const std::optional<Picture> again = LoadBitmap(out);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *picture);
    EXPECT_EQ(EncodeBitmap24(*again), bytes);
    EXPECT_FALSE(fs::exists(out.string() + ".saving"));
}

TEST_F(BitmapFileTest, DamagedOrMissingFilesAreRefusedWithAReason) {
    const std::string good = MakeBmp(4, 4, 24, {}, std::vector<std::uint32_t>(16, 0x336699));
    struct Case {
        const char* name;
        fs::path path;
    };
    const std::vector<Case> cases = {
        {"missing", dir_ / "nothing.bmp"},
        {"a folder", dir_},
        {"empty", Write("empty.bmp", "")},
        {"not a bitmap", Write("text.bmp", "\"a\",\"b\"\r\n")},
        {"headers only", Write("short.bmp", good.substr(0, 30))},
        {"huge size in the header", Write("huge.bmp", std::string(good).replace(18, 8, "\xFF\xFF\xFF\x7F\xFF\xFF\xFF\x7F"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(LoadBitmap(c.path, &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(LoadBitmap(dir_ / "nothing.bmp"));  // the error text is optional
}

// Pixel data that is not all in the file used to load as a mostly black
// picture of the size the header claims (a 60-byte file as 5700 x 5700).
TEST_F(BitmapFileTest, PixelDataOutsideTheFileIsRefusedBeforeThePictureIsMade) {
    const std::string good = MakeBmp(4, 4, 24, {}, std::vector<std::uint32_t>(16, 0x336699));
    std::string offsetPastEnd = good;
    offsetPastEnd.replace(10, 4, std::string("\x00\x10\x00\x00", 4));
    std::string claimsHuge = good.substr(0, 60);
    claimsHuge.replace(18, 8, std::string("\x44\x16\x00\x00\x44\x16\x00\x00", 8));  // 5700 x 5700
    std::string paletteTooLarge = MakeBmp(8, 1, 1, {0x000000, 0xFFFFFF}, std::vector<std::uint32_t>(8, 1));
    paletteTooLarge.replace(46, 4, std::string("\x00\x01\x00\x00", 4));  // 256 colours in a 1-bit file
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"last row cut short", good.substr(0, good.size() - 5), "pixel data is not all in the file"},
        {"only the first row", good.substr(0, 54 + 12), "pixel data is not all in the file"},
        {"pixel offset past the end", offsetPastEnd, "starts outside the file"},
        {"60 bytes claiming 5700 x 5700", claimsHuge, "pixel data is not all in the file"},
        {"palette larger than its depth", paletteTooLarge, "palette"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(LoadBitmap(Write("damaged.bmp", c.bytes), &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    ASSERT_TRUE(LoadBitmap(Write("whole.bmp", good)));
}

using test::PeakMemoryKilobytes;

// A picture is judged by its headers before its body is read. A file larger
// than memory (sparse here: it takes no disk) that holds no bitmap, or whose
// picture would not fit the free memory, is refused from its first bytes;
// a small picture at the head of such a file is read as far as its pixels
// go and no further. Neither the time nor the memory grows with the file.
TEST_F(BitmapFileTest, AFileLargerThanMemoryIsJudgedByItsHeaders) {
    const auto sparse = [&](const std::string& name, const std::string& head) {
        test::WriteSparseFile(dir_ / name, head, test::SizeLargerThanMemory());
        return dir_ / name;
    };
    const std::vector<std::uint32_t> grey = {0x000000, 0x808080};
    const std::string small8 = MakeBmp(3, 2, 8, grey, {1, 0, 1, 0, 1, 0});
    // 8 bits a pixel, 100000 x 100000: its pixel data lies in the file, the
    // picture in memory would take 40 GB.
    std::string huge8 = small8.substr(0, 14 + 40 + 8);
    huge8.replace(18, 8, std::string("\xA0\x86\x01\x00\xA0\x86\x01\x00", 8));
    const long peakBefore = PeakMemoryKilobytes();
    struct Case {
        const char* name;
        std::string head;
        const char* reason;  // nothing: the picture loads
    };
    const std::vector<Case> cases = {
        {"no bitmap", "XX", "Invalid picture"},
        {"a bitmap's first letters only", "BM", "Damaged picture"},
        {"a picture larger than memory", huge8, "Not enough memory for the picture"},
        {"a small 8-bit picture at its head", small8, nullptr},
        {"a small 24-bit picture at its head", MakeBmp(2, 2, 24, {}, {0x102030, 0x405060, 0x708090, 0xA0B0C0}),
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const std::optional<Picture> picture = LoadBitmap(sparse("giant.bmp", c.head), &error);
        if (c.reason) {
            EXPECT_FALSE(picture);
            EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
        } else {
            ASSERT_TRUE(picture) << error;
            EXPECT_EQ(*picture, *DecodeBitmap(c.head));
        }
    }
    EXPECT_LT(PeakMemoryKilobytes() - peakBefore, 64 * 1024);
}

TEST_F(BitmapFileTest, AFailedSaveKeepsTheOldFile) {
    const fs::path target = Write("keep.bmp", "old bytes");
    std::string error;
    EXPECT_FALSE(SaveBitmap(Picture(), target, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Read(target), "old bytes");

    // A folder in the way of the rename: nothing is left behind.
    fs::create_directories(dir_ / "busy.bmp" / "inside");
    EXPECT_FALSE(SaveBitmap(NewPicture(2, 2), dir_ / "busy.bmp", &error));
    EXPECT_TRUE(fs::is_directory(dir_ / "busy.bmp" / "inside"));
    EXPECT_FALSE(fs::exists(dir_ / "busy.bmp.saving"));

    EXPECT_FALSE(SaveBitmap(NewPicture(2, 2), dir_ / "no such folder" / "x.bmp", &error));

    // A link planted where the temporary file once went is not followed.
    const fs::path outside = Write("outside.txt", "precious");
    fs::create_symlink(outside, dir_ / "keep.bmp.saving");
    ASSERT_TRUE(SaveBitmap(NewPicture(1, 1), target, &error)) << error;
    EXPECT_EQ(Read(outside), "precious");

    // A good save replaces the old file.
    ASSERT_TRUE(SaveBitmap(NewPicture(1, 1, Rgb(1, 2, 3)), target, &error)) << error;
    EXPECT_EQ(GetPixel(*LoadBitmap(target), 0, 0), Rgb(1, 2, 3));
}

}  // namespace
}  // namespace mv::platform
