// Every multi-line text box of the game and the tools, met on the walk
// through every window (tests/tools/every_window.h): a paste of a clipboard
// that holds nothing, or nothing that is text, leaves the box as it was and
// the program running, by every route a paste takes; a paste of text goes in
// at the caret of a box that takes typing, and a read-only box takes none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include "platform/ui/plain_text_box.h"
#include "platform/ui/rich_text_box.h"
#include "tests/support/source_scan.h"
#include "tests/tools/every_window.h"

namespace mv::test {
namespace {

void Press(QWidget* box, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(box, &release);
}

// What a clipboard may hold that is no text to paste.
std::vector<QMimeData*> NothingToPaste() {
    auto* picture = new QMimeData;
    picture->setImageData(QImage(2, 2, QImage::Format_RGB32));
    auto* emptyText = new QMimeData;
    emptyText->setText(QString());
    return {new QMimeData, picture, emptyText};
}

class EveryTextBox : public WindowWalk {
protected:
    void Look(const char* where) override {
        for (QWidget* w : QApplication::allWidgets()) {
            if (std::find(checked_.begin(), checked_.end(), w) != checked_.end()) continue;
            if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
                checked_.emplace_back(w);
                Check(plain, where);
            } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
                checked_.emplace_back(w);
                Check(rich, where);
            }
        }
    }

    template <class Box>
    void Check(Box* box, const char* where) {
        SCOPED_TRACE(std::string(where) + ": " + Describe(box));
        EXPECT_TRUE(dynamic_cast<platform::PlainTextBox*>(box) != nullptr ||
                    dynamic_cast<platform::RichTextBox*>(box) != nullptr)
            << "a multi-line box that is not of the kinds that take only text";
        const QString before = box->document()->toPlainText();
        const bool editable = box->textInteractionFlags() & Qt::TextEditable;
        QClipboard* clipboard = QApplication::clipboard();
        for (QMimeData* nothing : NothingToPaste()) {
            clipboard->setMimeData(nothing);
            Press(box, Qt::Key_V, Qt::ControlModifier);
            Press(box, Qt::Key_Insert, Qt::ShiftModifier);
            const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
            if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
                EXPECT_FALSE(paste->isEnabled()) << "the box's menu offers to paste nothing";
                paste->trigger();
            }
            EXPECT_EQ(box->document()->toPlainText(), before) << nothing->formats().join(' ').toStdString();
        }

        clipboard->setText(QStringLiteral("Lake\nShore"));
        QTextCursor caret = box->textCursor();
        caret.setPosition(std::min(1, static_cast<int>(before.size())));
        box->setTextCursor(caret);
        Press(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->document()->toPlainText(),
                  editable ? before.left(1) + QStringLiteral("Lake\nShore") + before.mid(1) : before);
        if (editable) {
            EXPECT_EQ(box->textCursor().position(), std::min(1, static_cast<int>(before.size())) + 10)
                << "the caret is not after the pasted text";
            box->setPlainText(before);
        }
        clipboard->clear();
    }

    std::vector<QPointer<QWidget>> checked_;
};

TEST_F(EveryTextBox, TakesOnlyTheClipboardsText) {
    PlayTheGame();
    OpenTheTools();
    // The walk met the boxes of the game and of the tools.
    EXPECT_GE(checked_.size(), 15u);
}

// A box made anywhere in the code is made of one of the kinds that take only
// text: Qt's own multi-line boxes are made only inside those kinds.
TEST(TextBoxKinds, NoOtherMultiLineBoxIsMade) {
    const std::regex made(R"((new|make_unique<|public)\s*Q(PlainTextEdit|TextEdit|TextBrowser)\b)");
    const std::vector<std::string> found = SourcesMatching(MORVANE_SOURCE_DIR, made, [](const std::string& path) {
        const std::string name = std::filesystem::path(path).filename().string();
        return name.starts_with("plain_text_box.") || name.starts_with("rich_text_box.");
    });
    EXPECT_EQ(found, std::vector<std::string>{});
}

}  // namespace
}  // namespace mv::test
