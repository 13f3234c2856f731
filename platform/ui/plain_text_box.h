#pragma once
// Multi-line text boxes take from the clipboard only the text it holds.
// A paste (Ctrl+V, Shift+Insert, the middle button, the box's own menu) or a
// drop of a clipboard that holds nothing, or nothing that is text, changes
// nothing; a text goes in where the caret is (over the selection), as plain
// text. Qt's own insert reads past the end of an empty clipboard's list of
// formats and ends the program: an X session where nothing has been copied
// yet holds just that. So every multi-line box of the programs is a
// PlainTextBox, or a RichTextBox (rich_text_box.h), which takes pastes the
// same way.
//
// A box whose text holds marks of its view (SetCopiedText) copies, cuts and
// drags the letters its view reads there, never the marks.
#include <functional>

#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace mv::platform {

class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PlainTextBox(QWidget* parent = nullptr);

    // What a copy, a cut or a drag of the characters from `from` to `to`
    // (positions in the box's document) puts on the clipboard.
    using CopiedText = std::function<QString(qsizetype from, qsizetype to)>;
    void SetCopiedText(CopiedText copied) { copied_ = std::move(copied); }

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    CopiedText copied_;
};

// Whether a paste or drop of `source` puts anything in.
bool HoldsPastableText(const QMimeData* source);

// The paste into either kind of box: the text of `source`, if any, at the
// caret of a box that takes typing.
template <class Box>
void PasteInto(Box& box, const QMimeData* source) {
    if (!(box.textInteractionFlags() & Qt::TextEditable) || !HoldsPastableText(source)) return;
    QTextCursor cursor = box.textCursor();
    cursor.insertText(source->text());
    box.setTextCursor(cursor);
    box.ensureCursorVisible();
}

}  // namespace mv::platform
