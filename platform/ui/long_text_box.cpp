/*
 * Draws a long plain text by keeping only each line's start offset and laying out, wrapping and
 * caching one QTextLayout per text line on demand. The position is a text line top_ plus a wrapped
 * row topRow_ inside it; the vertical bar mirrors top_ alone, and syncing_ keeps the code's own
 * bar moves from resetting topRow_ through onScrollBar. Kept layouts depend on the width and the
 * font, so a resize or font change drops them and recomputes the bar range. The cache is also
 * dropped once it holds more than kKeptLayouts lines when scrolling or painting starts.
 */
#include "platform/ui/long_text_box.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QWheelEvent>

namespace mv::platform {

namespace {
constexpr int kMargin = 4;          // around the text, as a text box keeps it
constexpr std::size_t kKeptLayouts = 1024;  // laid-out lines kept for scrolling back
}  // namespace

LongTextBox::LongTextBox(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &LongTextBox::onScrollBar);
    setPlainText(QString());
}

LongTextBox::~LongTextBox() = default;

void LongTextBox::setPlainText(const QString& text) {
    text_ = text;
    // starts_ always begins with 0, so an empty text has one line; each "\n" adds the offset after
    // it: "a\nb\n" gives {0, 2, 4}, three lines, the last empty.
    starts_.assign(1, 0);
    for (qsizetype at = text_.indexOf(u'\n'); at >= 0; at = text_.indexOf(u'\n', at + 1))
        starts_.push_back(static_cast<int>(at + 1));
    top_ = 0;
    topRow_ = 0;
    forgetLayouts();
    updateScrollRange();
    viewport()->update();
}

QString LongTextBox::lineText(int line) const {
    const int start = starts_[line];
    // A line ends just before the "\n" that precedes the next start; the last line runs to the
    // text's end.
    const int end = line + 1 < lineCount() ? starts_[line + 1] - 1 : static_cast<int>(text_.size());
    return text_.mid(start, end - start);
}

int LongTextBox::textWidth() const { return std::max(1, viewport()->width() - 2 * kMargin); }

QTextLayout& LongTextBox::layoutOf(int line) {
    auto& kept = layouts_[line];
    if (kept) return *kept;
    // The layout is made at the current textWidth and font, so a change of either makes every kept
    // layout stale.
    kept = std::make_unique<QTextLayout>(lineText(line), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    kept->setTextOption(option);
    kept->setCacheEnabled(true);
    kept->beginLayout();
    qreal y = 0;
    // Rows are stacked at a running y, so a row's y is its offset from the top of its text line.
    for (QTextLine row = kept->createLine(); row.isValid(); row = kept->createLine()) {
        row.setLineWidth(textWidth());
        row.setPosition(QPointF(0, y));
        y += row.height();
    }
    kept->endLayout();
    return *kept;
}

int LongTextBox::rowCount(int line) { return layoutOf(line).lineCount(); }

qreal LongTextBox::rowTop(int line, int row) { return layoutOf(line).lineAt(row).y(); }

namespace {
qreal HeightOf(const QTextLayout& layout) {
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    // A line's height is the bottom of its last row.
    return last.y() + last.height();
}
}  // namespace

void LongTextBox::forgetLayouts() { layouts_.clear(); }

bool LongTextBox::endFits() {
    const qreal room = viewport()->height() - 2 * kMargin;
    // Starting at minus the height of the rows scrolled out above counts only what lies from the
    // top row down.
    qreal y = -rowTop(top_, topRow_);
    for (int line = top_; line < lineCount(); ++line) {
        y += HeightOf(layoutOf(line));
        if (y > room) return false;
    }
    return true;
}

void LongTextBox::updateScrollRange() {
    // The last top line: the one from which the rest no longer fits the box
    // (its own lower screen lines are reached by scrolling by row).
    const qreal room = viewport()->height() - 2 * kMargin;
    int lastTop = 0;
    int shown = 0;
    qreal height = 0;
    // Walks up from the end adding line heights until they pass the room: with room 100 and
    // heights 30, 40, 50 from the end, 30 and 70 fit (shown 2) and 120 does not, so lastTop is the
    // third line from the end; a text that fits entirely leaves lastTop 0.
    for (int line = lineCount() - 1; line >= 0; --line) {
        height += HeightOf(layoutOf(line));
        if (height > room) {
            lastTop = line;
            break;
        }
        ++shown;
    }
    // Keeps the position inside the text and its top line after a new text, width or font.
    top_ = std::min(top_, lineCount() - 1);
    topRow_ = std::min(topRow_, rowCount(top_) - 1);
    // The flag stops setRange and setValue from reaching onScrollBar, which would reset topRow_ to
    // 0.
    syncing_ = true;
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, lastTop);
    bar->setPageStep(std::max(1, shown));
    bar->setSingleStep(1);
    bar->setValue(top_);
    syncing_ = false;
}

void LongTextBox::onScrollBar(int value) {
    if (syncing_) return;
    // A move of the bar lands on the first row of a text line.
    top_ = value;
    topRow_ = 0;
    viewport()->update();
}

void LongTextBox::scrollRows(int rows) {
    // Checked before scrolling, so the layouts endFits builds here are counted on the next call.
    if (layouts_.size() > kKeptLayouts) forgetLayouts();
    // Each step goes to the next row or the next line's first row, and stops once all from the top
    // fits, so the end never rises above the box's bottom.
    for (; rows > 0 && !endFits(); --rows) {
        if (topRow_ + 1 < rowCount(top_)) {
            ++topRow_;
        } else if (top_ + 1 < lineCount()) {
            ++top_;
            topRow_ = 0;
        } else {
            break;
        }
    }
    for (; rows < 0 && (top_ > 0 || topRow_ > 0); ++rows) {
        if (topRow_ > 0) {
            --topRow_;
        } else {
            --top_;
            // Stepping up from a line's first row lands on the last row of the line before.
            topRow_ = rowCount(top_) - 1;
        }
    }
    syncing_ = true;
    verticalScrollBar()->setValue(top_);
    syncing_ = false;
    viewport()->update();
}

void LongTextBox::paintEvent(QPaintEvent*) {
    if (layouts_.size() > kKeptLayouts) forgetLayouts();
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    // Rows scrolled out above are drawn above the viewport and clipped; the loop stops once y
    // passes the bottom, so only lines in sight are laid out.
    qreal y = kMargin - rowTop(top_, topRow_);
    for (int line = top_; line < lineCount() && y < viewport()->height(); ++line) {
        const QTextLayout& layout = layoutOf(line);
        layout.draw(&painter, QPointF(kMargin, y));
        y += HeightOf(layout);
    }
}

void LongTextBox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    forgetLayouts();
    updateScrollRange();
}

void LongTextBox::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        forgetLayouts();
        updateScrollRange();
        viewport()->update();
    }
}

void LongTextBox::wheelEvent(QWheelEvent* event) {
    // An angle of 120 is one notch; a smaller delta gives zero notches and the event is ignored so
    // it passes to the parent.
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0) {
        event->ignore();
        return;
    }
    // A positive delta scrolls up, hence the minus; each notch moves the system's lines per wheel
    // step.
    scrollRows(-notches * QApplication::wheelScrollLines());
    event->accept();
}

void LongTextBox::keyPressEvent(QKeyEvent* event) {
    const qreal rowHeight = std::max(1, fontMetrics().lineSpacing());
    // The rows of one line spacing that fit, less one kept in view: a 300 px box with spacing 16
    // fits 292/16 = 18 rows, so a page is 17.
    const int page = std::max(1, static_cast<int>((viewport()->height() - 2 * kMargin) / rowHeight) - 1);
    switch (event->key()) {
        case Qt::Key_Up: scrollRows(-1); break;
        case Qt::Key_Down: scrollRows(1); break;
        case Qt::Key_PageUp: scrollRows(-page); break;
        case Qt::Key_PageDown: scrollRows(page); break;
        case Qt::Key_Home:
            top_ = 0;
            topRow_ = 0;
            // Scrolling by 0 moves nothing but brings the bar to top_ and repaints.
            scrollRows(0);
            break;
        case Qt::Key_End:
            // From the last top line the end is a few screen lines away.
            top_ = verticalScrollBar()->maximum();
            topRow_ = 0;
            // scrollRows stops as soon as the end fits, so asking for the whole line's rows cannot
            // go past it.
            scrollRows(rowCount(top_));
            break;
        default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

}  // namespace mv::platform
