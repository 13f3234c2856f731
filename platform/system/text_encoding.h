#pragma once
#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

class QTextDocument;

namespace mv::platform {

// Data text is Windows-1252: one byte per character. These are the only
// conversions between that text and Qt's (or the file system's) Unicode text.
//
// Every byte has a character: the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same
// number, so any byte string survives a round trip through QString.
QString FromWin1252(std::string_view bytes);

// The same, each CR LF line break becoming "\n" as Qt's text boxes take it,
// in one pass however many lines the text has.
QString LinesFromWin1252(std::string_view bytes);

// Characters the code page cannot hold become "?". Only for a text that came
// from Windows-1252 bytes (a list's entry, a caption the program set), which
// reads back byte for byte: a text the user typed is read through
// TypedTexts, so that no letter of it is changed without a word.
std::string ToWin1252(const QString& text);

// The Windows-1252 spelling of a text: every character by its own byte, or
// the first character the code page has no byte for. A text that goes into
// a record or a file is taken only when it is spelled, never with a stand-in.
struct Win1252Spelling {
    std::string bytes;         // the whole text when it is spelled, else empty
    char32_t unspellable = 0;  // the first character without a byte
    // Its place in the text, counting letters from 1 (a CR LF is one line
    // break); 0 when spelled.
    std::size_t position = 0;
    bool spelled() const { return position == 0; }
};
Win1252Spelling SpellWin1252(const QString& text);

// The notice for a box whose text holds a letter the files cannot keep:
// names the box (without the ":" of its label), the letter and where it
// stands (`where`: the part of the box's text its place counts in, "its
// text" when empty), e.g.
//   The Item Name box cannot hold the letter U+0142 (letter 2 of its text): ...
std::string UnspellableLetterNotice(std::string_view boxName, const Win1252Spelling& spelling,
                                    std::string_view where = {});

// The typed texts a handler is about to store, each read with the name of
// its box. A letter is compared as it looks (a letter and its accent typed
// apart count as the one accented letter). The first text with a letter the
// code page cannot spell refuses the lot: it reads as empty and notice()
// names its box and the letter; the handler shows the notice and stores
// nothing.
class TypedTexts {
public:
    // `where`: the part of the box the text is, as the notice names it
    // ("section 2"); the whole box's text when empty.
    std::string Read(const QString& text, std::string_view boxName, std::string_view where = {});
    bool refused() const { return !notice_.empty(); }
    const std::string& notice() const { return notice_; }

private:
    std::string notice_;
};

// The same conversions for UTF-8 text (file names, Qt-free callers).
std::string Win1252ToUtf8(std::string_view bytes);
std::string Utf8ToWin1252(std::string_view utf8);

// The Unicode character of one Windows-1252 byte.
char16_t Win1252ToUnicode(unsigned char byte);

// The text of a multi-line text box as it stands, each line break "\n".
// Every text box is read through here: Qt's own plain text turns a no-break
// space (byte 0xA0) into a plain space, which would change the file.
QString DocumentText(const QTextDocument& document);
// The same of the characters from `from` to `to` (positions in the document).
QString DocumentTextBetween(const QTextDocument& document, qsizetype from, qsizetype to);

}  // namespace mv::platform
