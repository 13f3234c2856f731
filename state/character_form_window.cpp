/*
 * Lays out the character form and sizes its entries. BuildCharacterForm fills a group box: name
 * and race go in rows 0 and 1, and each stat's label, value and entry go in rows 2 to 8. The
 * points row follows, and the function returns the widgets with the next free row for the caller's
 * buttons. FitEntryWidth can later widen a single entry, using its font and style.
 */
#include "state/character_form_window.h"

#include <algorithm>

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include "platform/ui/plain_text.h"

namespace mv {

namespace {

// The width every entry starts with, and the smallest width FitEntryWidth ever sets.
constexpr int kEntryWidth = 40;
// QLineEdit keeps this many pixels between its contents' edge and the text,
// on each side, and one more for the cursor.
constexpr int kEntryTextMargin = 2;

}  // namespace

CharacterForm BuildCharacterForm(QWidget* window, const QString& caption, QWidget* nameField, QWidget* raceField,
                                 const std::array<const char*, kFormStatRows>& rowLabels, int entryLength,
                                 const std::function<void(std::size_t row)>& changed) {
    CharacterForm form;
    auto* outer = new QVBoxLayout(window);
    form.frame = new QGroupBox(caption, window);
    outer->addWidget(form.frame);
    form.grid = new QGridLayout(form.frame);
    QGridLayout* grid = form.grid;

    grid->addWidget(platform::PlainLabel(QStringLiteral("Name:"), form.frame), 0, 0);
    grid->addWidget(nameField, 0, 1, 1, 2);
    grid->addWidget(platform::PlainLabel(QStringLiteral("Race:"), form.frame), 1, 0);
    grid->addWidget(raceField, 1, 1, 1, 2);

    for (std::size_t r = 0; r < kFormStatRows; ++r) {
        // Stat rows start below Name and Race: stat 0 goes on grid row 2 and stat 6 on row 8.
        const int row = static_cast<int>(r) + 2;
        grid->addWidget(platform::PlainLabel(QString::fromLatin1(rowLabels[r]), form.frame), row, 0);
        form.values[r] = platform::PlainLabel(form.frame);
        grid->addWidget(form.values[r], row, 1);
        form.entries[r] = new QLineEdit(form.frame);
        form.entries[r]->setMaxLength(entryLength);
        form.entries[r]->setFixedWidth(kEntryWidth);
        grid->addWidget(form.entries[r], row, 2);
        // r is captured by value, so each entry reports its own row; window is the context object,
        // so the connection ends when the window is destroyed.
        QObject::connect(form.entries[r], &QLineEdit::textChanged, window, [changed, r] { changed(r); });
    }

    const int pointsRow = static_cast<int>(kFormStatRows) + 2;
    form.pointsCaption = platform::PlainLabel(QStringLiteral("Points Remaining:"), form.frame);
    grid->addWidget(form.pointsCaption, pointsRow, 0);
    form.pointsLeft = platform::PlainLabel(form.frame);
    grid->addWidget(form.pointsLeft, pointsRow, 1);
    // With seven stats the points row is 9, so the buttons get row 10.
    form.buttonsRow = pointsRow + 1;
    return form;
}

}  // namespace mv

namespace mv {

void FitEntryWidth(QLineEdit* entry) {
    const QFontMetrics metrics(entry->font());
    int textWidth = metrics.horizontalAdvance(entry->text());
    if (!entry->isReadOnly())
        textWidth = std::max(textWidth, metrics.horizontalAdvance(QString(entry->maxLength(), QLatin1Char('0'))));
    QStyleOptionFrame option;
    option.initFrom(entry);
    option.lineWidth = entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, entry);
    const QSize contents(textWidth + 2 * kEntryTextMargin + 1, metrics.height());
    const QSize needed = entry->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, entry);
    entry->setFixedWidth(std::max(kEntryWidth, needed.width()));
}

}  // namespace mv
