// The level editor's boxes on a real desktop, with the desktop's own
// dialogs: the menu bar opens from the keys while the encounter-rate box
// holds a text that is no number (no notice takes the focus from the menu
// being opened), and a paste from a clipboard that nobody holds leaves the
// comment log as it was, while a text on the clipboard goes in at the caret.
// The file editor takes a break typed over an item's text as CR LF, and a
// comment log saved through it is the one the log box holds. What it
// copies, to the clipboard and to the selection the middle button pastes,
// is the letters the author sees, never the box's own breaks; and a drag
// with the mouse, within a box or from one box to the other, is an edit
// like typing, also under Undo and Redo.
#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include "editor/map/level_maker.h"
#include "editor/objects/object_tools.h"
#include "formats/content_list_file.h"
#include "formats/record_line.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/plain_text_box.h"
#include "tests/desktop/desktop_fixture.h"
#include "tests/editor/objects/boxes_under_keys.h"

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

// A place of the box in sight, as a point of its view: the left edge of the
// letter at `at`, half way down its line.
QPoint PointOf(QPlainTextEdit& box, qsizetype at) {
    QTextCursor c(box.document());
    c.setPosition(static_cast<int>(at));
    const QRect r = box.cursorRect(c);
    return {r.left() + 1, r.center().y()};
}

// In sight, and away from the edges where a drag passing by scrolls the
// box (a third of its size, at most 20 pixels).
bool InSight(QPlainTextEdit& box, qsizetype at) {
    const QRect all = box.viewport()->rect();
    const int x = std::min(all.width() / 3, 20) + 4, y = std::min(all.height() / 3, 20) + 4;
    return all.adjusted(x, y, -x, -y).contains(PointOf(box, at));
}

// Brings a place near one of the view's marks or section words (or any
// place) into the middle of the box's view, and gives it.
qsizetype PlaceInSight(QPlainTextEdit& box, const Pick& pick) {
    const QString text = platform::DocumentText(*box.document());
    std::vector<qsizetype> near;
    for (QChar c : {QChar(u'\u200B'), QChar(u'S')})
        for (qsizetype at = text.indexOf(c); at >= 0; at = text.indexOf(c, at + 1)) near.push_back(at);
    qsizetype at = near.empty() || pick(3) == 0 ? static_cast<qsizetype>(pick(text.size() + 1))
                                                : near[pick(near.size())] + static_cast<qsizetype>(pick(8)) - 4;
    at = std::clamp<qsizetype>(at, 0, text.size());
    QTextCursor c = box.textCursor();
    c.setPosition(static_cast<int>(at));
    box.setTextCursor(c);
    WaitFor([] { return false; }, 30);
    box.centerCursor();
    return at;
}

// Drags letters of `source` with the mouse, through the X server, and drops
// them in `target` (the same box or the other), as the author does: a few
// letters in sight selected, pressed on one of them and let go at a place
// in sight. Each model is told what the drop did once the boxes show it.
// False when the desktop made no drag of it (the boxes stay as they were).
bool DragWithTheMouse(FollowedBox& source, FollowedBox& target, const Pick& pick) {
    QPlainTextEdit& from = source.box();
    QPlainTextEdit& to = target.box();
    const QString text = platform::DocumentText(*from.document());
    if (text.isEmpty()) return false;
    // A few letters selected where they can be seen; the view settles on
    // the selection before any place of it is taken.
    const qsizetype centre = PlaceInSight(from, pick);
    const qsizetype start = std::clamp<qsizetype>(centre - static_cast<qsizetype>(pick(6)), 0, text.size());
    const qsizetype end = std::clamp<qsizetype>(start + 1 + static_cast<qsizetype>(pick(12)), 0, text.size());
    QTextCursor selection(from.document());
    selection.setPosition(static_cast<int>(start));
    selection.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
    from.setTextCursor(selection);
    WaitFor([] { return false; }, 30);
    from.centerCursor();
    const qsizetype around = &to == &from ? centre : PlaceInSight(to, pick);
    WaitFor([] { return false; }, 50);
    // Dropped at a place in sight near there.
    const qsizetype length = platform::DocumentText(*to.document()).size();
    qsizetype wanted = -1;
    for (int tries = 0; tries < 20 && wanted < 0; ++tries) {
        const qsizetype at = std::clamp<qsizetype>(around + static_cast<qsizetype>(pick(121)) - 60, 0, length);
        if (InSight(to, at)) wanted = at;
    }
    // Pressed on a letter the drag carries: one that shows (no line break,
    // no mark of the view), in sight, with the next letter on its line.
    qsizetype pressed = -1;
    for (qsizetype at = start; at < end && pressed < 0; ++at)
        if (text[at] != QChar(u'\n') && text[at] != QChar(u'\u200B') && InSight(from, at) &&
            PointOf(from, at + 1).y() == PointOf(from, at).y() && PointOf(from, at + 1).x() > PointOf(from, at).x() + 3)
            pressed = at;
    if (pressed < 0 || wanted < 0) return false;
    const QPoint pressPoint = PointOf(from, pressed) + QPoint(2, 0);
    if (from.cursorForPosition(pressPoint).position() != pressed) return false;
    const QPoint dropPoint = PointOf(to, wanted);
    const qsizetype at = to.cursorForPosition(dropPoint).position();
    const QPoint press = from.viewport()->mapToGlobal(pressPoint);
    const QPoint drop = to.viewport()->mapToGlobal(dropPoint);

    const QString sourceBefore = platform::DocumentText(*from.document());
    const QString targetBefore = platform::DocumentText(*to.document());
    FollowedBox sourceModel = source, targetModel = target;
    if (&to == &from) {
        sourceModel.Move(start, end, at);
        targetModel = sourceModel;
    } else {
        targetModel.Replace(at, at, source.Copied());
        sourceModel.Replace(start, end, {});
    }
    // The press is taken first; the drag starts with a small move within
    // the box, as a hand's does, before the press is held long enough to
    // start a selection instead (QApplication::startDragTime), and goes on
    // while the program runs its drag: the rest of the gesture comes from
    // xdotool meanwhile.
    const auto xy = [](QPoint p) { return QString::number(p.x()) + QLatin1Char(' ') + QString::number(p.y()); };
    if (!Xdo("mousemove " + xy(press).toStdString() + " mousedown 1")) return false;
    WaitFor([] { return false; }, 30);
    const int step = from.viewport()->mapFromGlobal(press).x() > from.viewport()->width() / 2 ? -16 : 16;
    QProcess gesture;
    gesture.start(QStringLiteral("xdotool"),
                  QProcess::splitCommand(QStringLiteral("sleep 0.03 mousemove ") + xy(press + QPoint(step / 2, 0)) +
                                         QStringLiteral(" sleep 0.03 mousemove ") + xy(press + QPoint(step, 0)) +
                                         QStringLiteral(" sleep 0.2 mousemove ") + xy(drop + QPoint(0, 1)) +
                                         QStringLiteral(" sleep 0.2 mousemove ") + xy(drop) +
                                         QStringLiteral(" sleep 0.2 mouseup 1")));
    const auto shows = [&](const QPlainTextEdit& box, const QString& text) {
        return platform::DocumentText(*box.document()) == text;
    };
    const bool dropped = WaitFor(
        [&] { return shows(from, TextOf(sourceModel.cells())) && shows(to, TextOf(targetModel.cells())); }, 5000);
    WaitFor([&] { return gesture.state() == QProcess::NotRunning; }, 5000);
    if (gesture.state() != QProcess::NotRunning) {
        gesture.kill();
        gesture.waitForFinished(1000);
    }
    if (!dropped) {
        // A press the desktop took as a click: nothing moved.
        if (shows(from, sourceBefore) && shows(to, targetBefore)) return false;
        const auto differs = [](const QString& shown, const QString& model) {
            qsizetype i = 0;
            while (i < shown.size() && i < model.size() && shown[i] == model[i]) ++i;
            return "at " + std::to_string(i) + " (" + std::to_string(shown.size()) + " and " + std::to_string(model.size()) + " long): shows \"" + shown.mid(std::max<qsizetype>(i - 8, 0), 24).toStdString() +
                   "\", the model \"" + model.mid(std::max<qsizetype>(i - 8, 0), 24).toStdString() + "\"";
        };
        ADD_FAILURE() << "the drop of " << start << " to " << end << " at " << at << (&to == &from ? " in its box" : " in the other box")
                      << " left the boxes otherwise than the model: the source "
                      << differs(platform::DocumentText(*from.document()), TextOf(sourceModel.cells())) << "; the target "
                      << differs(platform::DocumentText(*to.document()), TextOf(targetModel.cells()));
        return false;
    }
    source = sourceModel;
    if (&to != &from) target = targetModel;
    return true;
}

// The property test of the boxes' marks, with drags: random keys, Undo and
// Redo, and drags with the mouse within the file editor's box, within the
// comment log's box and from one to the other, across the view's block
// breaks and the section words inside items. Every save holds what the box
// shows, without the view's marks.
TEST_F(EditorBoxesTest, AViewsMarksNeverReachAFileUnderDragsUndoAndRedo) {
    LevelMaker& editor = *editor_;
    editor.mnuToolFile_Click();
    for (const ContentListKind kind : {ContentListKind::Equipment, ContentListKind::Enemies, ContentListKind::Items})
        WriteFile(std::string(DefaultListFile(kind)), FormatContentListFile(""));
    int drags = 0;
    const BoxesUnderKeys run{
        editor,
        [this](const std::string& stored, const std::string& bytes) { WriteFile(stored, bytes); },
        [this](const std::string& stored) { return ReadFileBytes(FullPath(stored)).value_or("(unreadable)"); },
        [&](const std::string& stored) {
            dialogs_->AnswerOpen(FullPath(stored).string());
            editor.cmdloadcont_Click();
        },
        [&](bool refused) {
            if (refused) dialogs_->AnswerMessage(platform::DialogAnswer::Ok);
            editor.cmdsavcont_Click();
        },
        [this] { return dialogs_->shown().back().text; },
        [&](FollowedBox& from, FollowedBox& to, const Pick& pick) {
            const bool made = DragWithTheMouse(from, to, pick);
            drags += made ? 1 : 0;
            return made;
        }};
    PlayKeysAcrossTheMarks(run, 1, 3, 40);
    // A check that saw no drag fails.
    EXPECT_GE(drags, 8);
    editor.cmdclosefilecontent_Click();
}

}  // namespace
}  // namespace mv::test
