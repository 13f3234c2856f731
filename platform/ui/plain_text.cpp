#include "platform/ui/plain_text.h"

#include <QLabel>
#include <QTextDocument>

namespace mv::platform {

QLabel* PlainLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* PlainLabel(const QString& text, QWidget* parent) {
    // The format is set before the text: a label given its text first would
    // already have read it as markup.
    QLabel* label = PlainLabel(parent);
    label->setText(text);
    return label;
}

QLabel* OwnMarkupLabel(const QString& markup, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(markup);
    return label;
}

QString MarkupEscaped(const QString& text) { return text.toHtmlEscaped(); }

QString LiteralText(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    // Spaces become no-break spaces: as plain text, a tool tip is not
    // wrapped either.
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

void SetPlainToolTip(QWidget* widget, const QString& text) { widget->setToolTip(LiteralText(text)); }

}  // namespace mv::platform
