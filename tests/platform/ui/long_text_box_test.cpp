/*
 * Checks that LongTextBox keeps plain text whole and counts it in text lines, scrolls by screen
 * line even inside a line that wraps, stops at both ends, ties its scroll bar to text lines and
 * paints what it shows. Text() gives the 42-line document the tests share, and Press sends a key
 * straight to the box, so no focus is needed. The scrolling and drawing tests size and show the
 * box first, so that wrapping and painting happen at a real width.
 */
#include "platform/ui/long_text_box.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStringList>

namespace mv::platform {
namespace {

// A short line, a line that wraps to several screen lines, then 40 short ones.
QString Text() {
    // At the 160-pixel width used below, this second line wraps onto several screen lines, which
    // is what lets a scroll stop inside it.
    QStringList lines{QStringLiteral("first"),
                      QStringLiteral("a long line of many words that cannot stand on one screen line "
                                     "of a narrow box and so wraps onto several")};
    for (int i = 0; i < 40; ++i) lines << QStringLiteral("line %1").arg(i);
    return lines.join(u'\n');
}

void Press(LongTextBox& box, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &press);
}

TEST(LongTextBox, KeepsTheTextWholeLineByLine) {
    LongTextBox box;
    // An empty box still counts one line.
    EXPECT_EQ(box.lineCount(), 1);
    box.setPlainText(Text());
    EXPECT_EQ(box.toPlainText(), Text());
    // 42 = "first" + the long line + the 40 numbered lines; wrapping does not add to the count.
    EXPECT_EQ(box.lineCount(), 42);
    box.setPlainText(QStringLiteral("a\n\nb\n"));
    // Four lines: "a", the empty one, "b", and the empty line after the final line feed.
    EXPECT_EQ(box.lineCount(), 4);
    box.clear();
    EXPECT_EQ(box.toPlainText(), QString());
}

TEST(LongTextBox, ScrollsByScreenLineThroughAWrappedLineAndStopsAtBothEnds) {
    LongTextBox box;
    box.resize(160, 120);
    box.show();
    box.setPlainText(Text());
    EXPECT_EQ(box.firstShownLine(), 0);

    Press(box, Qt::Key_Down);
    Press(box, Qt::Key_Down);
    EXPECT_EQ(box.firstShownLine(), 1);
    EXPECT_EQ(box.firstShownLineOffset(), 1);  // inside the wrapped line
    Press(box, Qt::Key_Up);
    EXPECT_EQ(box.firstShownLineOffset(), 0);

    // The end: the last line stands in the box and no further scroll moves it.
    Press(box, Qt::Key_End);
    const int lastTop = box.firstShownLine();
    // Loose bounds: how many lines fit in 120 pixels depends on the font.
    EXPECT_GT(lastTop, 30);
    EXPECT_LT(lastTop, 41);
    EXPECT_EQ(box.verticalScrollBar()->value(), box.verticalScrollBar()->maximum());
    // Already at the end, so rows asked for past it change nothing.
    box.scrollRows(5);
    EXPECT_EQ(box.firstShownLine(), lastTop);

    Press(box, Qt::Key_PageUp);
    EXPECT_LT(box.firstShownLine(), lastTop);
    Press(box, Qt::Key_Home);
    // At the top, a scroll upward also changes nothing.
    box.scrollRows(-3);
    EXPECT_EQ(box.firstShownLine(), 0);
    EXPECT_EQ(box.firstShownLineOffset(), 0);

    // The scroll bar moves by text line.
    box.verticalScrollBar()->setValue(10);
    EXPECT_EQ(box.firstShownLine(), 10);
    // New text starts at its top.
    box.setPlainText(Text());
    EXPECT_EQ(box.firstShownLine(), 0);
    EXPECT_EQ(box.verticalScrollBar()->value(), 0);
}

TEST(LongTextBox, DrawsTheLinesItShows) {
    LongTextBox box;
    box.resize(160, 120);
    box.show();
    // Counts the pixels that differ from the top-left one, taken as the background, so an empty
    // box gives 0.
    const auto inked = [&box] {
        const QImage shot = box.viewport()->grab().toImage();
        const QRgb background = shot.pixel(0, 0);
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) count += shot.pixel(x, y) != background;
        return count;
    };
    EXPECT_EQ(inked(), 0);
    box.setPlainText(Text());
    EXPECT_GT(inked(), 0);
}

}  // namespace
}  // namespace mv::platform
