// A question whose Yes loses work answers No to a Return pressed once too
// often: played with the real message box and real keys on the desktop.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/qt_dialogs.h"
#include "state/game_state.h"
#include "tests/desktop/desktop_fixture.h"

namespace mv::test {
namespace {

using QuestionDefaultsTest = DesktopFixture;

TEST_F(QuestionDefaultsTest, ReturnOnTheLeaveGameQuestionKeepsTheGame) {
    GameState& g = Game();
    g.Flags.GameRunning = true;
    int editorOpened = 0;
    main_->later.openLevelEditor = [&] { ++editorOpened; };

    platform::QtDialogs qtDialogs;
    platform::SetDialogs(&qtDialogs);
    // The question opens inside the key's handler: a timer, which keeps
    // running in the box's own wait, presses Return once the box has the focus.
    bool answered = false, busy = false;
    QString defaultButton;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (busy || box == nullptr) return;
        busy = true;
        if (SettlesActive(box)) {
            poll.stop();
            if (box->defaultButton() != nullptr) defaultButton = box->defaultButton()->text();
            answered = PressKeys("Return");
        }
        busy = false;
    });
    poll.start();
    ASSERT_TRUE(Activate(main_.get()));
    ASSERT_TRUE(PressKeys("c"));
    EXPECT_TRUE(WaitFor([&] { return answered && QApplication::activeModalWidget() == nullptr; }));
    poll.stop();
    platform::SetDialogs(dialogs_.get());

    EXPECT_EQ(defaultButton.remove(QLatin1Char('&')), QStringLiteral("No"));
    EXPECT_TRUE(g.Flags.GameRunning);
    EXPECT_EQ(editorOpened, 0);
}

}  // namespace
}  // namespace mv::test
