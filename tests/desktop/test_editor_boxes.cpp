// The level editor's boxes on a real desktop, with the desktop's own
// dialogs: the menu bar opens from the keys while the encounter-rate box
// holds a text that is no number (no notice takes the focus from the menu
// being opened), and a paste from a clipboard that nobody holds leaves the
// comment log as it was, while a text on the clipboard goes in at the caret.
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include "editor/map/level_maker.h"
#include "editor/objects/object_tools.h"
#include "formats/content_list_file.h"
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

}  // namespace
}  // namespace mv::test
