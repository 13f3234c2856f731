// Titles as the window manager shows them: the window manager shortens the
// title of a window narrower than it ("Upgrad… ur Stats", "M…e"). The title
// bar of each window must show the very pixels the same title shows in a
// title bar wide enough for any title.
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "platform/ui/qt_dialogs.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "state/update_character_window.h"
#include "tests/desktop/desktop_fixture.h"

namespace mv::test {
namespace {

// The title bar as the screen shows it, once the window manager has drawn
// it: two grabs in a row alike.
QImage TitleBar(const QWidget* window) {
    QImage last;
    QImage shown;
    WaitFor([&] {
        const FrameExtents e = ExtentsOf(window);
        if (e.top <= 0) return false;
        const QPoint place = PlaceOnDesktop(window);
        shown = QApplication::primaryScreen()
                    ->grabWindow(0, place.x() - e.left, place.y() - e.top, window->width() + e.left + e.right, e.top)
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
        const bool same = !last.isNull() && shown == last;
        last = shown;
        return same;
    }, 10000);
    return shown;
}

// The columns where two title bars of one size differ, as an image of the first.
QImage DifferingColumns(const QImage& a, const QImage& b) {
    int first = -1, last = -1;
    for (int x = 0; x < a.width(); ++x)
        for (int y = 0; y < a.height(); ++y)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return first < 0 ? QImage() : a.copy(first, 0, last - first + 1, a.height());
}

bool Contains(const QImage& bar, const QImage& part) {
    if (part.isNull() || part.height() != bar.height()) return false;
    for (int at = 0; at + part.width() <= bar.width(); ++at) {
        bool same = true;
        for (int x = 0; x < part.width() && same; ++x)
            for (int y = 0; y < part.height() && same; ++y) same = bar.pixel(at + x, y) == part.pixel(x, y);
        if (same) return true;
    }
    return false;
}

// The title as the window manager draws it in an active title bar wide
// enough for it: the pixels that a wide window with that title shows and
// the same window without a title does not.
QImage WholeTitle(const QString& title) {
    QWidget wide;
    wide.resize(900, 40);
    wide.setWindowTitle(title);
    wide.show();
    EXPECT_TRUE(Activate(&wide));
    const QImage titled = TitleBar(&wide);
    wide.setWindowTitle(QStringLiteral(" "));
    EXPECT_TRUE(WindowManagerRoundTrip());
    const QImage untitled = TitleBar(&wide);
    return DifferingColumns(titled, untitled);
}

// True when the window's active title bar shows `whole`, its title as
// WholeTitle drew it (taken before the window opens: a modal or insistent
// window keeps the activation from a wide window).
bool ShowsWholeTitle(QWidget* window, const QImage& whole) {
    EXPECT_FALSE(whole.isNull()) << "no title drawn";
    return Activate(window) && Contains(TitleBar(window), whole);
}

using WindowTitlesTest = DesktopFixture;

TEST_F(WindowTitlesTest, TheLevelUpWindowShowsItsWholeTitle) {
    const QImage whole = WholeTitle(QStringLiteral("Upgrade Your Stats"));
    GameState& g = Game();
    g.Vantor.ExpStats = GameValue::Number(0);
    g.Player.ExpToNextLevel = GameValue::Number(-5);
    main_->CheckForLevelUp();
    UpdateCharacter* upgrade = UpdateCharacter::Existing();
    ASSERT_NE(upgrade, nullptr);
    // The "Level Gained" notice, closed once the window manager has shown it.
    ASSERT_TRUE(SettledOnDesktop(&PopupBox::Get()));
    PopupBox::Get().cmdclosepopup_Click();
    ASSERT_TRUE(SettledOnDesktop(upgrade));
    EXPECT_TRUE(ShowsWholeTitle(upgrade, whole)) << upgrade->windowTitle().toStdString();
}

TEST_F(WindowTitlesTest, AShortMessageBoxShowsItsWholeTitle) {
    // "Vantor Created!" under the title "Morvane", as the vantor registration says it.
    const QImage whole = WholeTitle(QStringLiteral("Morvane"));
    bool checked = false;
    QTimer::singleShot(0, [&] {
        WaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; });
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        EXPECT_TRUE(SettledOnDesktop(box));
        EXPECT_TRUE(ShowsWholeTitle(box, whole)) << box->windowTitle().toStdString();
        checked = true;
        box->accept();
    });
    platform::QtDialogs dialogs;
    dialogs.ShowMessageBox("Vantor Created!", "Morvane", platform::MessageButtons::Ok, platform::MessageIcon::None);
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace mv::test
