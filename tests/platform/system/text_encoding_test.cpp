#include "platform/system/text_encoding.h"

#include <gtest/gtest.h>

namespace mv::platform {
namespace {

// The code page's own characters in 0x80-0x9F, and the five undefined bytes
// that map to the control characters of the same number.
TEST(TextEncoding, HighControlRangeMapsToTheCodePage) {
    const char16_t expected[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    for (int byte = 0x80; byte <= 0x9F; ++byte) {
        const char c = static_cast<char>(byte);
        const QString text = FromWin1252(std::string_view(&c, 1));
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text[0].unicode(), expected[byte - 0x80]) << std::hex << byte;
    }
}

TEST(TextEncoding, SeparatorsAreSingleBytes) {
    struct Case {
        const char* bytes;
        const char* utf8;
    };
    const Case cases[] = {
        {"\xDC", "Ü"}, {"\xA3", "£"}, {"\xF4", "ô"}, {"\x83", "ƒ"}, {"\xC4", "Ä"},
        {"\xD6", "Ö"}, {"\xD7", "×"}, {"\xA5", "¥"}, {"\xA7", "§"}, {"Gold\xDC" "5", "GoldÜ5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromWin1252(c.bytes), QString::fromUtf8(c.utf8)) << c.utf8;
        EXPECT_EQ(ToWin1252(QString::fromUtf8(c.utf8)), c.bytes) << c.utf8;
        EXPECT_EQ(Win1252ToUtf8(c.bytes), c.utf8);
        EXPECT_EQ(Utf8ToWin1252(c.utf8), c.bytes);
    }
}

TEST(TextEncoding, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
    EXPECT_EQ(ToWin1252(FromWin1252(all)), all);
    EXPECT_EQ(Utf8ToWin1252(Win1252ToUtf8(all)), all);
}

TEST(TextEncoding, LinesForATextBoxEndInLineFeedsAlone) {
    const struct {
        std::string_view bytes;
        const char* shown;
    } cases[] = {
        {"", ""}, {"a\r\nb", "a\nb"}, {"\r\n\r\n", "\n\n"}, {"\r\r\n", "\r\n"},
        {"a\rb\n", "a\rb\n"}, {"end\r", "end\r"}, {"\xA3\r\n\xDC", "£\nÜ"},
    };
    for (const auto& c : cases) EXPECT_EQ(LinesFromWin1252(c.bytes), QString::fromUtf8(c.shown)) << c.shown;
}

TEST(TextEncoding, UnmappableCharactersBecomeQuestionMarks) {
    // Greek omega, a character outside the basic plane (one "?", not two),
    // and a control character whose byte means something else here.
    EXPECT_EQ(ToWin1252(QString::fromUtf8("a\u03A9b")), "a?b");
    EXPECT_EQ(ToWin1252(QString::fromUtf8("x\U0001F600y")), "x?y");
    // Halves of a pair standing alone: one "?" each.
    const char16_t halves[] = {u'a', 0xD83D, u'b', 0xDE00, u'c', 0xDE00, 0xD83D};
    EXPECT_EQ(ToWin1252(QString(reinterpret_cast<const QChar*>(halves), 7)), "a?b?c??");
    EXPECT_EQ(ToWin1252(QString(QChar(0x0083))), "?");
    EXPECT_EQ(ToWin1252(QString()), "");
}

// Typed text is spelled whole or not at all: the first character the code
// page has no byte for, and its place counted in characters, are reported.
TEST(TextEncoding, SpellingNamesTheFirstCharacterWithoutAByte) {
    const char16_t halves[] = {u'a', 0xDE00, u'b'};
    const struct {
        QString text;
        std::string bytes;
        char32_t unspellable;
        std::size_t position;
    } cases[] = {
        {QString::fromUtf8("Caf\u00E9 \u20AC5 \u0192 ?"), "Caf\xE9 \x80" "5 \x83 ?", 0, 0},
        {QString(), "", 0, 0},
        {QString::fromUtf8("Z\u0142oto"), "", U'\u0142', 2},
        {QString::fromUtf8("The \u03A9 door leads north \u2192"), "", U'\u03A9', 5},
        // A character outside the basic plane counts as one.
        {QString::fromUtf8("\U0001F600x\u0142"), "", U'\U0001F600', 1},
        {QString::fromUtf8("x\U0001F600"), "", U'\U0001F600', 2},
        {QString(reinterpret_cast<const QChar*>(halves), 3), "", 0xDE00, 2},
        {QString(QChar(0x0083)), "", 0x0083, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Win1252Spelling spelling = SpellWin1252(c.text);
        EXPECT_EQ(spelling.spelled(), c.position == 0);
        EXPECT_EQ(spelling.bytes, c.bytes);
        EXPECT_EQ(spelling.unspellable, c.unspellable);
        EXPECT_EQ(spelling.position, c.position);
    }
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
    EXPECT_EQ(SpellWin1252(FromWin1252(all)).bytes, all);
}

TEST(TextEncoding, TypedTextsNameTheFirstBoxThatCannotBeSpelled) {
    TypedTexts typed;
    // A letter and its accent typed apart are the one accented letter.
    EXPECT_EQ(typed.Read(QString::fromUtf8("Zoe\u0308"), "Name:"), "Zo\xEB");
    EXPECT_FALSE(typed.refused());
    EXPECT_EQ(typed.Read(QString::fromUtf8("Jo\u0142"), "Message Source"), "");
    EXPECT_EQ(typed.Read(QString::fromUtf8("\u041B"), "Message"), "");
    EXPECT_EQ(typed.Read(QStringLiteral("Hello"), "Message"), "");
    ASSERT_TRUE(typed.refused());
    EXPECT_EQ(typed.notice(),
              "The Message Source box cannot hold the letter U+0142 (letter 3 of its text): Morvane's files keep only "
              "Western European letters. Please write it another way.");
    EXPECT_EQ(UnspellableLetterNotice("Name:", SpellWin1252(QString::fromUtf8("\U0001F600"))).rfind(
                  "The Name box cannot hold the letter U+1F600 (letter 1 of its text)", 0),
              0u);
}

}  // namespace
}  // namespace mv::platform
