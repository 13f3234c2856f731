// The level editor's boxes on a real desktop, with the desktop's own
// dialogs: the menu bar opens from the keys while the encounter-rate box
// holds a text that is no number (no notice takes the focus from the menu
// being opened), and a paste from a clipboard that nobody holds leaves the
// comment log as it was, while a text on the clipboard goes in at the caret.
// The file editor takes a break typed over an item's text as CR LF, and a
// comment log saved through it is the one the log box holds. What it
// copies, to the clipboard and to the selection the middle button pastes,
// is the letters the author sees, never the box's own breaks.
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "editor/map/level_maker.h"
#include "editor/objects/object_tools.h"
#include "formats/content_list_file.h"
#include "formats/record_line.h"
#include "platform/ui/plain_text_box.h"
#include "tests/desktop/desktop_fixture.h"

namespace mv::test {
namespace {

// Notes every message box that opens, and closes it.
class NoticeWatch {
public:
    NoticeWatch() {
        poll_.setInterval(20);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || box == handled_) return;
            handled_ = box;
            seen_.push_back(box->text().toStdString());
            box->reject();
        });
        poll_.start();
    }
    const std::vector<std::string>& seen() const { return seen_; }

private:
    QTimer poll_;
    QPointer<QMessageBox> handled_;
    std::vector<std::string> seen_;
};

class EditorBoxesTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        if (HasFatalFailure()) return;
        editor_ = &OpenLevelEditorWithCreators();
        ASSERT_TRUE(Activate(editor_));
    }
    void TearDown() override {
        if (editor_ != nullptr) {
            editor_->tools.EnLevFrame->hide();
            editor_->setting = false;
            editor_->hide();
        }
        DesktopFixture::TearDown();
    }
    static bool Type(const std::string& text) { return Xdo("type --delay 20 \"" + text + "\""); }
    static bool ClickWith(int button, QWidget* control) {
        const QPoint centre = control->mapToGlobal(control->rect().center());
        return Xdo("mousemove " + std::to_string(centre.x()) + " " + std::to_string(centre.y()) + " click " +
                   std::to_string(button));
    }

    LevelMaker* editor_ = nullptr;
};

TEST_F(EditorBoxesTest, TheMenusOpenFromTheKeysOverARateThatIsNoNumber) {
    LevelMaker& editor = *editor_;
    WriteFile(std::string(DefaultListFile(ContentListKind::Enemies)),
              FormatContentListFile(BuildListText(ContentListKind::Enemies, {Enemy("Orc", "Warrior")})));
    editor.mnuEditEnemyLevels_Click();
    ASSERT_TRUE(editor.tools.EnLevFrame->isVisible());
    RealDialogs real(dialogs_.get());
    NoticeWatch notices;
    const struct {
        const char* keys;
        QMenu* menu;
    } cases[] = {{"alt+e", editor.mnuEdit}, {"alt+m", editor.mnuMap}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_TRUE(Click(editor.txtencounter));
        ASSERT_TRUE(WaitFor([&] { return editor.txtencounter->hasFocus(); }));
        ASSERT_TRUE(PressKeys("ctrl+a"));
        ASSERT_TRUE(Type("abc"));
        ASSERT_TRUE(WaitFor([&] { return editor.txtencounter->text() == QStringLiteral("abc"); }, 10000))
            << editor.txtencounter->text().toStdString();
        ASSERT_TRUE(PressKeys(c.keys));
        EXPECT_TRUE(WaitFor([&] { return c.menu->isVisible(); }, 10000)) << "the menu did not open";
        ASSERT_TRUE(WindowManagerRoundTrip());
        EXPECT_TRUE(c.menu->isVisible()) << "the menu closed again";
        ASSERT_TRUE(PressKeys("Escape"));
        ASSERT_TRUE(WaitFor([&] { return !c.menu->isVisible(); }));
        ASSERT_TRUE(PressKeys("Escape"));
        ASSERT_TRUE(WindowManagerRoundTrip());
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.txtencounter->text(), QStringLiteral("abc"));
        EXPECT_EQ(notices.seen(), std::vector<std::string>{});
    }
    EXPECT_EQ(editor.state.level.EncounterRate, "abc");
}

TEST_F(EditorBoxesTest, APasteOfNothingLeavesTheCommentLogAsItWas) {
    LevelMaker& editor = *editor_;
    QPlainTextEdit* log = editor.txtLog;
    const QString before = log->toPlainText();
    // Nobody holds the clipboard or the selection, as in a session where
    // nothing has been copied yet.
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear(QClipboard::Clipboard);
    clipboard->clear(QClipboard::Selection);
    ASSERT_TRUE(WindowManagerRoundTrip());
    ASSERT_TRUE(Click(log));
    ASSERT_TRUE(WaitFor([&] { return log->hasFocus(); }));
    ASSERT_TRUE(PressKeys("ctrl+End ctrl+v shift+Insert"));
    ASSERT_TRUE(ClickWith(2, log));
    // A key typed after them shows they have all been handled.
    ASSERT_TRUE(PressKeys("ctrl+End Q"));
    ASSERT_TRUE(WaitFor([&] { return log->toPlainText().endsWith(QLatin1Char('Q')); }, 10000))
        << log->toPlainText().toStdString();
    EXPECT_EQ(log->toPlainText(), before + QLatin1Char('Q'));

    // A text held goes in at the caret, by the keys and by the middle button.
    clipboard->setText(QStringLiteral("Lake"));
    ASSERT_TRUE(PressKeys("ctrl+Home ctrl+v"));
    EXPECT_TRUE(WaitFor([&] { return log->toPlainText() == QStringLiteral("Lake") + before + QLatin1Char('Q'); },
                        10000))
        << log->toPlainText().toStdString();
    clipboard->setText(QStringLiteral("Shore"), QClipboard::Selection);
    ASSERT_TRUE(ClickWith(2, log));
    EXPECT_TRUE(WaitFor([&] { return log->toPlainText().contains(QStringLiteral("Shore")); }, 10000))
        << log->toPlainText().toStdString();
    EXPECT_EQ(log->toPlainText().size(), before.size() + 10);
    log->setPlainText(before);
    clipboard->clear(QClipboard::Clipboard);
    clipboard->clear(QClipboard::Selection);
}

TEST_F(EditorBoxesTest, TheFileEditorWritesWhatWasTypedAndTheLogBoxHoldsTheLogItSaved) {
    LevelMaker& editor = *editor_;
    ObjectTools& t = editor.tools;
    editor.mnuToolFile_Click();
    const auto typeOverTheItem = [&](const std::string& stored, const std::vector<std::string>& steps) {
        dialogs_->AnswerOpen(FullPath(stored).string());
        editor.cmdloadcont_Click();
        ASSERT_TRUE(Click(t.txtfilecontents));
        ASSERT_TRUE(WaitFor([&] { return t.txtfilecontents->hasFocus(); }));
        // The item's text: all of it after the word before it.
        ASSERT_TRUE(PressKeys("ctrl+Home"));
        for (int i = 0; i < 12; ++i) ASSERT_TRUE(PressKeys("Right"));
        ASSERT_TRUE(PressKeys("shift+ctrl+End"));
        for (const std::string& step : steps) ASSERT_TRUE(step == "Return" ? PressKeys(step) : Type(step));
        const QString last = QString::fromStdString(steps.back());
        ASSERT_TRUE(WaitFor([&] { return t.txtfilecontents->toPlainText().endsWith(last); }, 10000))
            << t.txtfilecontents->toPlainText().toStdString();
        ASSERT_TRUE(Click(t.cmdsavcont));
    };

    // After a save the creators read their lists again: they are there.
    for (const ContentListKind kind : {ContentListKind::Equipment, ContentListKind::Enemies, ContentListKind::Items})
        WriteFile(std::string(DefaultListFile(kind)), FormatContentListFile(""));
    WriteFile("\\config\\skill lists\\skilllist.mvc", "\"a\nb\"\r\n");
    WriteFile("\\notes.mvc", "\"Old notes\"\r\n");
    typeOverTheItem("\\config\\skill lists\\skilllist.mvc", {"c", "Return", "d"});
    EXPECT_TRUE(WaitFor([&] {
        return ReadFileBytes(FullPath("\\config\\skill lists\\skilllist.mvc")) == std::string("\"c\r\nd\"\r\n");
    }));

    typeOverTheItem("\\notes.mvc", {"Bridge fixed", "Return", "Gate next"});
    EXPECT_TRUE(WaitFor([&] {
        return ReadFileBytes(FullPath("\\notes.mvc")) == std::string("\"Bridge fixed\r\nGate next\"\r\n");
    }));
    EXPECT_EQ(editor.txtLog->toPlainText(), QStringLiteral("Bridge fixed\nGate next"));
    EXPECT_EQ(editor.CommentLogText(), "Bridge fixed\r\nGate next");
    editor.cmdclosefilecontent_Click();
}

TEST_F(EditorBoxesTest, TheFileEditorCopiesNoMarkOfItsOwn) {
    LevelMaker& editor = *editor_;
    ObjectTools& t = editor.tools;
    editor.mnuToolFile_Click();
    // One line of 1,016 letters after the section's word: the box breaks it
    // after its 1,000th.
    WriteFile("\\config\\skill lists\\skilllist.mvc", "\"" + std::string(995, 'a') + "bcdefghij\"\r\n");
    dialogs_->AnswerOpen(FullPath("\\config\\skill lists\\skilllist.mvc").string());
    editor.cmdloadcont_Click();
    ASSERT_TRUE(t.txtfilecontents->toPlainText().contains(QStringLiteral("a\u200B\naaaaaaabcdefghij")));
    ASSERT_TRUE(Click(t.txtfilecontents));
    ASSERT_TRUE(WaitFor([&] { return t.txtfilecontents->hasFocus(); }));
    // From the end back over the break, and a letter before it.
    ASSERT_TRUE(PressKeys("ctrl+End shift+Home shift+Left shift+Left shift+Left ctrl+c"));
    QClipboard* clipboard = QApplication::clipboard();
    const QString copied = QStringLiteral("aaaaaaaabcdefghij");
    EXPECT_TRUE(WaitFor([&] { return clipboard->text() == copied; }, 10000)) << clipboard->text().toStdString();
    if (clipboard->supportsSelection())
        EXPECT_EQ(clipboard->text(QClipboard::Selection).toStdString(), copied.toStdString());

    // Pasted into the comment log, it holds nothing the log cannot keep.
    ASSERT_TRUE(Click(editor.txtLog));
    ASSERT_TRUE(WaitFor([&] { return editor.txtLog->hasFocus(); }));
    ASSERT_TRUE(PressKeys("ctrl+End ctrl+v"));
    EXPECT_TRUE(WaitFor([&] { return editor.txtLog->toPlainText().endsWith(copied); }, 10000))
        << editor.txtLog->toPlainText().toStdString();
    EXPECT_EQ(editor.CommentLogRefusal(), "");
    editor.cmdclosefilecontent_Click();
    clipboard->clear(QClipboard::Clipboard);
    clipboard->clear(QClipboard::Selection);
}

}  // namespace
}  // namespace mv::test
