#pragma once
// The text colour of a label of the player's panels. The colour is kept in
// the label's palette (WindowText), where it can be read back, and in its
// style sheet, which is what draws it.
#include <QColor>
#include <QLabel>
#include <QPalette>

namespace mv {

inline void SetTextColour(QLabel* label, const QColor& colour) {
    if (label == nullptr) return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
}

inline QColor TextColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

}  // namespace mv
