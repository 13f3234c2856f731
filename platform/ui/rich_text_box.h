#pragma once
#include <string>
#include <string_view>

#include <QTextEdit>

#include "platform/graphics/color.h"

namespace mv::platform {

// A text box with formatting as the message window and the message editors
// use it. Texts are Windows-1252 bytes; a position counts characters of
// text() from 0, each line break one character ("\n"; "\r\n" given to
// setText becomes "\n").
// Its text is always plain: what it is given, typed, pasted or dropped
// is never read as markup, and formatting comes only from the colour and
// boldness setters. A paste takes only the clipboard's text, as a
// PlainTextBox does (plain_text_box.h).
class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // The plain text (formatting is not kept) and setting it, which drops
    // all formatting and puts the caret at the start.
    std::string text() const;
    void setText(std::string_view text);
    int textLength() const;

    // The selection: start, length and text. Setting the start collapses the
    // selection there; the length extends it from the start. Out-of-range
    // values are clamped to the text.
    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    std::string selText() const;
    // Replaces the selection (or inserts at the caret); the caret ends after
    // the new text with nothing selected.
    void setSelText(std::string_view text);

    // Colour and boldness of the selection (of the character before the caret
    // when nothing is selected). Setting applies to the selection, or to what
    // is typed next when nothing is selected.
    Color selColor() const;
    void setSelColor(Color color);
    bool selBold() const;
    void setSelBold(bool bold);

    // Searches for `what` from position `start` on; the match is selected and
    // its position returned, or -1 when there is none (the selection is then
    // unchanged). Letter case counts only when `matchCase` is set.
    int find(std::string_view what, int start = 0, bool matchCase = false);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace mv::platform
