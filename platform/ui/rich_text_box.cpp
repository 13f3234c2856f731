/*
 * Implements RichTextBox over QTextEdit. Text crosses between the program's Windows-1252 bytes and
 * Qt strings through ToQt and FromQt. Positions and lengths are character offsets of the widget's
 * single text cursor, which every selection getter and setter reads or replaces. Colour and
 * boldness are read from the first selected character, and set by merging a format into the
 * selection or into the format for text typed next. Pasting keeps only what PastedText hands back
 * before QTextEdit inserts it.
 */
#include "platform/ui/rich_text_box.h"

#include <algorithm>

#include <QTextCharFormat>
#include <QTextCursor>

#include "platform/system/text_encoding.h"
#include "platform/ui/plain_text_box.h"

namespace mv::platform {
namespace {

QString ToQt(std::string_view text) { return LinesFromWin1252(text); }

// Qt marks line breaks inside a selection with the paragraph separator.
std::string FromQt(QString text) {
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // Soft line breaks are turned into "\n" too, so any break reads back as the one character that
    // positions count.
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return ToWin1252(text);
}

}  // namespace

// Rich text is refused, so a drop or paste is never read as markup.
RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) { setAcceptRichText(false); }

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const { return HoldsPastableText(source); }

void RichTextBox::insertFromMimeData(const QMimeData* source) {
    // The base insert runs only when PastedText returns data; a null result pastes nothing.
    if (const std::unique_ptr<QMimeData> text = PastedText(textInteractionFlags(), source))
        QTextEdit::insertFromMimeData(text.get());
}

std::string RichTextBox::text() const { return FromQt(DocumentText(*document())); }

void RichTextBox::setText(std::string_view text) {
    setPlainText(ToQt(text));
    // Resets the format for text typed next, so a colour or boldness set before the new text does
    // not carry into what is typed after it.
    setCurrentCharFormat(QTextCharFormat());
    QTextCursor cursor = textCursor();
    cursor.setPosition(0);
    setTextCursor(cursor);
}

// The length every position setter clamps to.
int RichTextBox::textLength() const { return static_cast<int>(toPlainText().size()); }

int RichTextBox::selStart() const { return textCursor().selectionStart(); }

void RichTextBox::setSelStart(int start) {
    QTextCursor cursor = textCursor();
    // Collapses the selection at the clamped spot: on a 10-character text, -3 becomes 0 and 99
    // becomes 10.
    cursor.setPosition(std::clamp(start, 0, textLength()));
    setTextCursor(cursor);
}

int RichTextBox::selLength() const {
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void RichTextBox::setSelLength(int length) {
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    // The anchor goes back to the selection start, so the new length counts from there. Negative
    // lengths act as 0: with start 4, length 10 and a text of 8 characters, 4..8 is selected.
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + std::max(length, 0), start, textLength()),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

std::string RichTextBox::selText() const { return FromQt(textCursor().selectedText()); }

void RichTextBox::setSelText(std::string_view text) {
    QTextCursor cursor = textCursor();
    // insertText replaces any selection and leaves the cursor after the new text. Writing the
    // cursor back makes that the widget's caret.
    cursor.insertText(ToQt(text));
    setTextCursor(cursor);
}

Color RichTextBox::selColor() const {
    // The format of the first selected character: a cursor just after it.
    QTextCursor probe = textCursor();
    // A cursor's format is that of the character before it. For a selection 3..6, the probe sits
    // at 4 and reads character 3.
    if (probe.hasSelection()) probe.setPosition(probe.selectionStart() + 1);
    const QBrush brush = probe.charFormat().foreground();
    // No brush means no colour was set, so the palette's text colour is reported.
    const QColor c = brush.style() == Qt::NoBrush ? palette().color(QPalette::Text) : brush.color();
    return Rgb(c.red(), c.green(), c.blue());
}

void RichTextBox::setSelColor(Color color) {
    QTextCharFormat format;
    format.setForeground(QColor(RedOf(color), GreenOf(color), BlueOf(color)));
    QTextCursor cursor = textCursor();
    // Without a selection, the colour applies to what is typed next.
    if (cursor.hasSelection()) cursor.mergeCharFormat(format);
    else mergeCurrentCharFormat(format);
}

bool RichTextBox::selBold() const {
    QTextCursor probe = textCursor();
    if (probe.hasSelection()) probe.setPosition(probe.selectionStart() + 1);
    // Any weight from Bold up counts, so heavier weights read as bold.
    return probe.charFormat().fontWeight() >= QFont::Bold;
}

void RichTextBox::setSelBold(bool bold) {
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) cursor.mergeCharFormat(format);
    else mergeCurrentCharFormat(format);
}

int RichTextBox::find(std::string_view what, int start, bool matchCase) {
    const QString needle = ToQt(what);
    const QString haystack = DocumentText(*document());
    // An empty needle, or a start past the end, gives -1 and leaves the selection alone. A
    // negative start searches from 0.
    if (needle.isEmpty() || start > haystack.size()) return -1;
    const qsizetype at = haystack.indexOf(needle, std::max(start, 0),
                                          matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    if (at < 0) return -1;
    QTextCursor cursor = textCursor();
    cursor.setPosition(static_cast<int>(at));
    // Selects the match; "ab" found at 5 selects 5..7.
    cursor.setPosition(static_cast<int>(at + needle.size()), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    return static_cast<int>(at);
}

}  // namespace mv::platform
