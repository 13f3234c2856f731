/*
 * Converts between Windows-1252 bytes and Qt's UTF-16 text through one 32-entry table for 0x80 to
 * 0x9F, every other byte mapping to the character of the same number. Reading bytes never fails.
 * Writing has two paths: ToWin1252 puts "?" for what has no byte, while SpellWin1252 stops at the
 * first such character and reports its place. TypedTexts passes typed text to SpellWin1252 after
 * composing it, and UnspellableLetterNotice builds the notice for the first refusal. Document text
 * is read raw, with its break characters turned into "\n".
 */
#include "platform/system/text_encoding.h"

#include <QList>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <cstdio>

namespace mv::platform {
namespace {

// 0x80 to 0x9F, where the code page differs from Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// The byte for a Unicode character, or '?' when the code page has none.
char ByteFor(char32_t c) {
    // Here the code page and Unicode agree, so the byte is the character's own number: U+00E9
    // gives byte 0xE9.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    // Anything else is searched for in the table, and its index plus 0x80 is the byte: a match at
    // index 3 gives 0x83.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
    }
    // A real "?" and a missing byte look the same here, so callers that must tell them apart
    // compare with the input.
    return '?';
}

}  // namespace

char16_t Win1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
    return byte;
}

QString FromWin1252(std::string_view bytes) {
    QString text;
    // There is one character per byte, so the string is sized once and filled in place.
    text.resize(static_cast<qsizetype>(bytes.size()));
    QChar* out = text.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out[i] = QChar(Win1252ToUnicode(static_cast<unsigned char>(bytes[i])));
    }
    return text;
}

QString LinesFromWin1252(std::string_view bytes) {
    QString text;
    text.resize(static_cast<qsizetype>(bytes.size()));
    QChar* out = text.data();
    qsizetype length = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Only the CR of a CR LF pair is dropped; a lone CR, or a CR as the last byte, stays.
        // "a\r\nb" (4 bytes) gives "a\nb" (3 characters).
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        out[length++] = QChar(Win1252ToUnicode(static_cast<unsigned char>(bytes[i])));
    }
    // Each dropped CR leaves the text one character shorter than its bytes, so the buffer is cut
    // to what was written.
    text.truncate(length);
    return text;
}

std::string ToWin1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // A character outside the basic plane (two UTF-16 units) becomes one
    // "?", not two; a lone half of such a pair is a "?" of its own.
    const QChar* units = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        // Stepping onto the low half makes the pair one byte: that half is a surrogate, which maps
        // to U+FFFD and so to "?".
        if (units[i].isHighSurrogate() && i + 1 < size && units[i + 1].isLowSurrogate()) ++i;
        bytes.push_back(ByteFor(units[i].isSurrogate() ? char32_t{0xFFFD} : units[i].unicode()));
    }
    return bytes;
}

Win1252Spelling SpellWin1252(const QString& text) {
    Win1252Spelling spelling;
    spelling.bytes.reserve(static_cast<std::size_t>(text.size()));
    const QChar* units = text.constData();
    const qsizetype size = text.size();
    std::size_t characters = 0;
    for (qsizetype i = 0; i < size; ++i) {
        // A line break spelled CR LF is one letter to the author.
        if (i == 0 || units[i] != u'\n' || units[i - 1] != u'\r') ++characters;
        char32_t c = units[i].unicode();
        if (units[i].isHighSurrogate() && i + 1 < size && units[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(units[i], units[i + 1]);
            ++i;
        }
        const char byte = ByteFor(c);  // a lone half of a pair has none
        // A "?" is a failure only when the character was not itself "?". In "łx", the first letter
        // stops it with position 1.
        if (byte == '?' && c != U'?') {
            // The bytes are cleared so that no part of a refused text can be stored; a position of
            // at least 1 makes spelled() false.
            spelling.bytes.clear();
            spelling.unspellable = c;
            spelling.position = characters;
            return spelling;
        }
        spelling.bytes.push_back(byte);
    }
    return spelling;
}

std::string UnspellableLetterNotice(std::string_view boxName, const Win1252Spelling& spelling,
                                    std::string_view where) {
    // "Item Name:" becomes "The Item Name box".
    if (boxName.ends_with(':')) boxName.remove_suffix(1);
    char code[16];
    // At least four hex digits, and more beyond the basic plane; "U+10FFFF" and its terminator fit
    // in 16 bytes.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(spelling.unspellable));
    return "The " + std::string(boxName) + " box cannot hold the letter " + code + " (letter " +
           std::to_string(spelling.position) + " of " + std::string(where.empty() ? "its text" : where) +
           "): Morvane's files keep only Western European letters. Please write it another way.";
}

std::string TypedTexts::Read(const QString& text, std::string_view boxName, std::string_view where) {
    // After one refusal every later read is empty and the first notice stands.
    if (refused()) return {};
    // Composing first turns "e" followed by U+0301 into U+00E9, which has a byte.
    Win1252Spelling spelling = SpellWin1252(text.normalized(QString::NormalizationForm_C));
    if (spelling.spelled()) return std::move(spelling.bytes);
    notice_ = UnspellableLetterNotice(boxName, spelling, where);
    return {};
}

namespace {

// A document's own characters for its line and frame breaks, as "\n".
void BreaksAsLineBreaks(QString& text) {
    for (QChar& c : text) {
        switch (c.unicode()) {
            // Each break is replaced in place, so the text's length and the positions in it stay
            // as they were.
            case QChar::ParagraphSeparator:
            case QChar::LineSeparator:
            case 0xFDD0:  // the start and end of a frame
            case 0xFDD1:
                c = u'\n';
                break;
            default:
                break;
        }
    }
}

}  // namespace

QString DocumentText(const QTextDocument& document) {
    // Raw text keeps every character as the document holds it, so only the breaks need rewriting.
    QString text = document.toRawText();
    BreaksAsLineBreaks(text);
    return text;
}

QString DocumentTextBetween(const QTextDocument& document, qsizetype from, qsizetype to) {
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    // characterCount includes a final paragraph separator, so the last position is one less: "ab"
    // has a count of 3 and positions 0 to 2.
    const qsizetype end = document.characterCount() - 1;
    from = std::clamp<qsizetype>(from, 0, end);
    // Clamping to at least from makes a reversed range an empty text rather than a backward
    // selection.
    to = std::clamp<qsizetype>(to, from, end);
    cursor.setPosition(static_cast<int>(from));
    cursor.setPosition(static_cast<int>(to), QTextCursor::KeepAnchor);
    // The selected text is the document's own, a no-break space kept.
    QString text = cursor.selectedText();
    BreaksAsLineBreaks(text);
    return text;
}

// The conversion goes through QString, so the undefined bytes reach UTF-8 as their control
// characters.
std::string Win1252ToUtf8(std::string_view bytes) { return FromWin1252(bytes).toStdString(); }

std::string Utf8ToWin1252(std::string_view utf8) {
    // A character outside the basic plane becomes a single "?", as it does in ToWin1252.
    return ToWin1252(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

}  // namespace mv::platform
