// A dialog's end gives the keys back: a message box, a question, an input
// box, an open dialog and a save dialog with its "... already exists. Do you
// want to replace it?" question, each answered by keys, leave the window
// they were opened from active for the program and the window manager
// alike, holding the keys. Activation under a window manager is timing, so
// each kind is answered twenty times.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>

#include "editor/map/level_maker.h"
#include "platform/system/stored_path.h"
#include "platform/ui/dialogs.h"
#include "tests/desktop/desktop_fixture.h"

namespace mv::test {
namespace {

constexpr int kTries = 20;

class DialogKeysBackTest : public DesktopFixture {
protected:
    void TearDown() override {
        if (LevelMaker* editor = LevelMaker::Existing()) editor->hide();
        DesktopFixture::TearDown();
    }

    // Answers the dialogs that come up, one step of keys each: each step
    // waits for a dialog of its own to take the keys. A dialog asks its
    // question inside the handling of the key that answered the one before,
    // in a loop of its own: a timer, which every loop runs, watches for it.
    // A dialog that does not come within the bound is reported, and every
    // dialog still open is cancelled. `finished` is set once the last step
    // has been pressed or given up.
    static void AnswerByKeys(std::vector<std::string> steps, bool* finished) {
        *finished = false;
        auto* watch = new QTimer;
        QDeadlineTimer bound(10000);
        std::size_t next = 0;
        const QWidget* answered = nullptr;
        QObject::connect(watch, &QTimer::timeout, [=]() mutable {
            QWidget* dialog = QApplication::activeModalWidget();
            // Active for the program: the X server's focus is on it.
            if (dialog != nullptr && dialog != answered && dialog->isActiveWindow()) {
                // The last answer at an author's pace (80 ms to a key): its
                // key's release comes while the dialogs close, which is when
                // the window manager was seen to lose the focus.
                EXPECT_TRUE(next + 1 < steps.size() ? PressKeys(steps[next]) : Xdo("key --delay 80 " + steps[next]));
                answered = dialog;
                bound.setRemainingTime(10000);
                if (++next < steps.size()) return;
            } else if (!bound.hasExpired()) {
                return;
            } else {
                ADD_FAILURE() << "no dialog took \"" << steps[next] << "\"";
                while (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
            }
            *finished = true;
            watch->stop();
            watch->deleteLater();
        });
        watch->start(20);
    }

    // The window is active for the program and the window manager alike
    // and holds the keys, once the window manager has caught up.
    static bool HasTheKeys(QWidget* window) {
        return WindowManagerRoundTrip() && WindowManagerRoundTrip() &&
               WaitFor(
                   [window] {
                       const QWidget* focus = QApplication::focusWidget();
                       return window->isActiveWindow() && focus != nullptr && focus->window() == window &&
                              IsActiveOnDesktop(window);
                   },
                   3000);
    }
};

TEST_F(DialogKeysBackTest, EachKindOfDialogAnsweredByKeysGivesTheKeysBackToItsWindow) {
    std::filesystem::create_directories(folder_ / "maps");
    std::ofstream(folder_ / "maps" / "town.mvm") << "x";
    LevelMaker& editor = OpenLevelEditorWithCreators();
    editor.state.level.StartSet = true;
    editor.state.level.StartX = 0;
    editor.state.level.StartY = 0;
    const RealDialogs real(dialogs_.get());
    platform::Dialogs& dialogs = platform::CurrentDialogs();
    const struct {
        const char* kind;
        QWidget* window;
        std::vector<std::string> keys;
        // Opens the dialog: a call that returns once it is answered, or the
        // keys of a menu.
        std::function<void()> open;
    } kinds[] = {
        {"a message box", main_.get(), {"Return"},
         [&] { dialogs.ShowMessageBox("The door is locked.", "Morvane", platform::MessageButtons::Ok,
                                      platform::MessageIcon::None); }},
        {"a question", main_.get(), {"y"},
         [&] { dialogs.ShowMessageBox("Leave the game?", "Morvane", platform::MessageButtons::YesNoDefaultNo,
                                      platform::MessageIcon::Question); }},
        {"an input box", main_.get(), {"a b Return"}, [&] { dialogs.ShowInputBox("Your name?", "Morvane", ""); }},
        {"an open dialog", main_.get(), {"Escape"},
         [&] {
             platform::FileDialogRequest request;
             request.title = "Load Game";
             request.startFolder = platform::FullPathText(folder_ / "maps");
             request.filter = "Morvane Maps (*.mvm)|*.mvm";
             dialogs.ShowOpenDialog(request);
         }},
        {"Map > Save Current Map As... over a map, with its replace question", &editor, {"t o w n Return", "y"},
         [] { EXPECT_TRUE(PressKeys("alt+m Down Down Down Down Return")); }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        int lost = 0;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            if (!k.window->isActiveWindow() || !IsActiveOnDesktop(k.window)) {
                ASSERT_TRUE(Activate(k.window));
            }
            bool answered = false;
            AnswerByKeys(k.keys, &answered);
            k.open();
            ASSERT_TRUE(WaitFor([&] { return answered && QApplication::activeModalWidget() == nullptr; }, 20000));
            if (!HasTheKeys(k.window)) ++lost;
        }
        EXPECT_EQ(lost, 0) << "the keys were not given back " << lost << " times of " << kTries;
    }
    EXPECT_TRUE(std::filesystem::file_size(folder_ / "maps" / "town.mvm") > 1) << "the map was not saved";
}

}  // namespace
}  // namespace mv::test
