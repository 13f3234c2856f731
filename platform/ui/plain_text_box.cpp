#include "platform/ui/plain_text_box.h"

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

void PlainTextBox::insertFromMimeData(const QMimeData* source) { PasteInto(*this, source); }

}  // namespace mv::platform
