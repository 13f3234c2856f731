#pragma once
#include <QString>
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

// Characters the code page cannot hold become "?".
std::string ToWin1252(const QString& text);

// The same conversions for UTF-8 text (file names, Qt-free callers).
std::string Win1252ToUtf8(std::string_view bytes);
std::string Utf8ToWin1252(std::string_view utf8);

// The Unicode character of one Windows-1252 byte.
char16_t Win1252ToUnicode(unsigned char byte);

// The text of a multi-line text box as it stands, each line break "\n".
// Every text box is read through here: Qt's own plain text turns a no-break
// space (byte 0xA0) into a plain space, which would change the file.
QString DocumentText(const QTextDocument& document);

}  // namespace mv::platform
