#include "tests/support/label_fit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPushButton>
#include <QLabel>
#include <QRect>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>

#include <cstdlib>
#include <optional>

namespace mv::test {
namespace {

std::string Describe(const QLabel& label) {
    std::string name = label.objectName().toStdString();
    if (name.empty() && label.parentWidget() != nullptr) name = label.parentWidget()->objectName().toStdString();
    return (name.empty() ? std::string() : name + ": ") + "\"" + label.text().toStdString() + "\"";
}

// The label's place in its parent. A label never given a size takes the
// size of its text when it is next shown; one on screen keeps its size.
QRect LabelRect(const QLabel& label) {
    QRect box = label.geometry();
    if (!label.isVisible() && !label.testAttribute(Qt::WA_Resized)) box.setSize(label.sizeHint());
    return box;
}

// Where the label's text is drawn, in the label's parent, as wide as the
// text and as high as its lines.
QRect TextRect(const QLabel& label) {
    const QFontMetrics metrics(label.font());
    const QStringList lines = label.text().split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    const int height = metrics.height() * static_cast<int>(lines.size());
    const int margin = std::max(label.margin(), 0);
    const QRect room = LabelRect(label).marginsRemoved(label.contentsMargins()).adjusted(margin, margin, -margin, -margin);
    int x = room.left();
    if (label.alignment() & Qt::AlignRight) x = room.right() + 1 - width;
    else if (label.alignment() & Qt::AlignHCenter) x = room.left() + (room.width() - width) / 2;
    int y = room.top() + (room.height() - height) / 2;
    if (label.alignment() & Qt::AlignTop) y = room.top();
    else if (label.alignment() & Qt::AlignBottom) y = room.bottom() + 1 - height;
    return QRect(x, y, width, height);
}

bool IsRichText(const QLabel& label) {
    return label.textFormat() == Qt::RichText ||
           (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
}

// Plain one-line texts: measured line by line.
bool Checked(const QLabel& label) { return !label.text().isEmpty() && !label.wordWrap() && !IsRichText(label); }

// A wrapped text must fit in the label's height at its width.
std::optional<std::string> WrappedCutOff(const QLabel& label) {
    if (label.text().isEmpty() || !label.wordWrap()) return std::nullopt;
    const int needed = label.heightForWidth(label.width());
    if (needed <= label.height()) return std::nullopt;
    return Describe(label) + " needs " + std::to_string(needed) + " px high, has " + std::to_string(label.height());
}

}  // namespace

std::vector<std::string> LabelsCutOff(const QWidget& window) {
    std::vector<std::string> faults;
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        // A hidden label is measured when its frame or page is shown.
        if (!label->isVisibleTo(&window)) continue;
        if (auto wrapped = WrappedCutOff(*label)) faults.push_back(*wrapped);
        if (!Checked(*label)) continue;
        const QRect text = TextRect(*label);
        QRect room = LabelRect(*label);
        if (const QWidget* parent = label->parentWidget()) room &= parent->rect();
        if (!room.contains(text)) {
            faults.push_back(Describe(*label) + " needs " + std::to_string(text.width()) + " x " +
                             std::to_string(text.height()) + " px, has " + std::to_string(room.width()) + " x " +
                             std::to_string(room.height()));
        }
    }
    // Buttons, flat ones serving as the game's command labels among them: the
    // caption fits between the button's edges.
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const auto* push = qobject_cast<const QPushButton*>(button);
        if (button->text().isEmpty() || push == nullptr || !button->isVisibleTo(&window)) continue;
        const QString caption = QString(button->text()).remove(QLatin1Char('&'));
        const int needed = QFontMetrics(button->font()).horizontalAdvance(caption);
        // The room the style leaves for the caption inside the button's frame.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = caption;
        if (push->isFlat()) option.features |= QStyleOptionButton::Flat;
        const int room = push->isFlat() ? button->width()
                                        : button->style()->subElementRect(QStyle::SE_PushButtonContents, &option,
                                                                          button).width();
        if (needed > room)
            faults.push_back("button \"" + caption.toStdString() + "\" needs " + std::to_string(needed) +
                             " px, has " + std::to_string(room));
    }
    for (qsizetype i = 0; i < labels.size(); ++i)
        for (qsizetype j = i + 1; j < labels.size(); ++j) {
            const QLabel& a = *labels[i];
            const QLabel& b = *labels[j];
            if (a.parentWidget() != b.parentWidget() || !Checked(a) || !Checked(b)) continue;
            if (!a.isVisibleTo(&window) || !b.isVisibleTo(&window)) continue;
            // A shadow: the same text drawn again a pixel or two aside.
            const QPoint aside = a.pos() - b.pos();
            if (a.text() == b.text() && std::abs(aside.x()) <= 3 && std::abs(aside.y()) <= 3) continue;
            // Texts side by side keep at least 4 pixels apart.
            if (TextRect(a).adjusted(-2, 0, 2, 0).intersects(TextRect(b).adjusted(-2, 0, 2, 0)))
                faults.push_back(Describe(a) + " runs into " + Describe(b));
        }
    return faults;
}

}  // namespace mv::test
