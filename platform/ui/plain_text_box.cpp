#include "platform/ui/plain_text_box.h"

#include <QDropEvent>

namespace mv::platform {

bool HoldsPastableText(const QMimeData* source) {
    return source != nullptr && source->hasText() && !source->text().isEmpty();
}

PlainTextBox::PlainTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

bool PlainTextBox::canInsertFromMimeData(const QMimeData* source) const { return HoldsPastableText(source); }

QMimeData* PlainTextBox::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    if (!copied_ || !cursor.hasSelection()) return QPlainTextEdit::createMimeDataFromSelection();
    auto* data = new QMimeData;
    data->setText(copied_(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

std::unique_ptr<QMimeData> PastedText(Qt::TextInteractionFlags box, const QMimeData* source) {
    if (!(box & Qt::TextEditable) || !HoldsPastableText(source)) return nullptr;
    auto text = std::make_unique<QMimeData>();
    text->setText(source->text());
    return text;
}

void PlainTextBox::insertFromMimeData(const QMimeData* source) {
    const std::unique_ptr<QMimeData> text = PastedText(textInteractionFlags(), source);
    if (!text) return;
    // A drop makes its edit as one step, during which the box's lines are
    // not laid out anew: the text goes in at the drop's place without
    // asking where the caret shows (which reads lines the edit has changed
    // and ends the program), and the drop shows it once its edit is done.
    if (dropping_) return textCursor().insertText(text->text());
    QPlainTextEdit::insertFromMimeData(text.get());
}

void PlainTextBox::dropEvent(QDropEvent* event) {
    // A drag of the box's own selection dropped on it with a move takes the
    // selection away and puts its letters in where it was dropped.
    const QTextCursor selection = textCursor();
    const QObject* from = event->source();
    if ((from == this || from == viewport()) && event->dropAction() == Qt::MoveAction && selection.hasSelection())
        moving_ = DroppedMove{selection.selectionStart(), selection.selectionEnd(),
                              cursorForPosition(event->position().toPoint()).position()};
    dropping_ = true;
    QPlainTextEdit::dropEvent(event);
    dropping_ = false;
    moving_.reset();
}

}  // namespace mv::platform
