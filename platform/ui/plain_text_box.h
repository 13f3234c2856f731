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
// drags the letters its view reads there, never the marks. A drop that moves
// letters within the box is told (MoveBeingDropped) while its document makes
// it, as one change over the stretch between where they were and where they
// go.
#include <functional>
#include <memory>
#include <optional>

#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace mv::platform {

// The letters of a box from `from` to `to` being dropped at `at` within it
// (places before the move).
struct DroppedMove {
    qsizetype from, to, at;
};

class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PlainTextBox(QWidget* parent = nullptr);

    // What a copy, a cut or a drag of the characters from `from` to `to`
    // (positions in the box's document) puts on the clipboard.
    using CopiedText = std::function<QString(qsizetype from, qsizetype to)>;
    void SetCopiedText(CopiedText copied) { copied_ = std::move(copied); }

    // While a drop moves letters of the box within it: which, and where to.
    std::optional<DroppedMove> MoveBeingDropped() const { return moving_; }

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;

private:
    CopiedText copied_;
    std::optional<DroppedMove> moving_;
    bool dropping_ = false;  // a drop makes its edit
};

// Whether a paste or drop of `source` puts anything in.
bool HoldsPastableText(const QMimeData* source);

// What a paste or drop into a box puts in: the text of `source` alone, as
// plain text; nothing when it holds none, or the box takes no typing. The
// box's own insert takes it at its caret (a drop's place while a drop makes
// its edit, when the box's layout may not be touched).
std::unique_ptr<QMimeData> PastedText(Qt::TextInteractionFlags box, const QMimeData* source);

}  // namespace mv::platform
