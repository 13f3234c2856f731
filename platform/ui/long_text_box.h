#pragma once
#include <map>
#include <memory>
#include <vector>

#include <QAbstractScrollArea>
#include <QString>

class QTextLayout;

namespace mv::platform {

// A read-only text box for a text of many thousand lines. Filling it costs
// one pass over the text: only the lines on screen are laid out (wrapped at
// the box's width) and drawn. It scrolls by screen line with the keys and
// the wheel; its scroll bar moves by text line ("\n"-separated).
class LongTextBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit LongTextBox(QWidget* parent = nullptr);
    ~LongTextBox() override;

    // The text, its lines separated by "\n"; setting it shows the first line.
    void setPlainText(const QString& text);
    QString toPlainText() const { return text_; }
    void clear() { setPlainText(QString()); }

    // The number of text lines (an empty text has one, as a text box has).
    int lineCount() const { return static_cast<int>(starts_.size()); }
    // The text line at the top of the box, and how many of its screen lines
    // are scrolled out above.
    int firstShownLine() const { return top_; }
    int firstShownLineOffset() const { return topRow_; }

    // Scrolls by `rows` screen lines (negative: up), not past either end.
    void scrollRows(int rows);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString lineText(int line) const;
    // The laid-out text line, made on first use at the current width.
    QTextLayout& layoutOf(int line);
    int rowCount(int line);
    qreal rowTop(int line, int row);
    // Whether everything from the current top to the end fits the box.
    bool endFits();
    void forgetLayouts();
    void updateScrollRange();
    void onScrollBar(int value);
    int textWidth() const;

    QString text_;
    std::vector<int> starts_;  // where each text line begins in text_
    int top_ = 0;
    int topRow_ = 0;
    bool syncing_ = false;
    std::map<int, std::unique_ptr<QTextLayout>> layouts_;
};

}  // namespace mv::platform
