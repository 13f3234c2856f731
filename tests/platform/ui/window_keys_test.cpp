// A key a window takes as its command reaches nothing behind it: neither the
// list box that has the focus nor a drop-down, closed or dropped down, takes
// it for a search by its letter; a key the window leaves reaches them as
// before. And what a window does not show is out of the keyboard's reach:
// a control beyond its edge or under a frame takes no focus and no key.
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/ui/main_button.h"
#include "platform/ui/window_keys.h"
#include "tests/support/tab_walk.h"
#include "tests/support/typing.h"

namespace mv::platform {
namespace {

// A window whose letters C and U are commands, over a list box and a
// drop-down whose lines begin with those letters and others.
struct CommandWindow {
    QWidget window;
    QListWidget* list = nullptr;
    QComboBox* box = nullptr;
    std::vector<int> seen;  // every key the window's command saw

    CommandWindow() {
        auto* layout = new QVBoxLayout(&window);
        list = new QListWidget(&window);
        box = new QComboBox(&window);
        layout->addWidget(list);
        layout->addWidget(box);
        const QStringList lines = {QStringLiteral("Axe"), QStringLiteral("Cure"), QStringLiteral("Kelp"),
                                   QStringLiteral("Uplift")};
        list->addItems(lines);
        box->addItems(lines);
        TakeCommandKeys(&window, [this](const QKeyEvent& key) {
            seen.push_back(key.key());
            return key.key() == Qt::Key_C || key.key() == Qt::Key_U;
        });
        window.resize(200, 300);
        window.show();
        QApplication::processEvents();
    }
};

TEST(CommandKeys, ALetterTakenAsACommandMovesNoListAndNoDropDown) {
    CommandWindow w;
    w.list->setCurrentRow(0);
    test::GiveFocus(w.list, Qt::OtherFocusReason);
    test::PressLetter('C');
    test::PressLetter('U');
    EXPECT_EQ(w.list->currentRow(), 0) << "the list searched by a command's letter";
    EXPECT_EQ(w.seen, (std::vector<int>{Qt::Key_C, Qt::Key_U}));
    test::PressLetter('K');
    EXPECT_EQ(w.list->currentRow(), 2) << "a letter left to the list searches as before";
    test::PressKey(Qt::Key_Up);
    EXPECT_EQ(w.list->currentRow(), 1);

    // The closed drop-down, then the dropped-down list.
    test::GiveFocus(w.box, Qt::OtherFocusReason);
    test::PressLetter('U');
    EXPECT_EQ(w.box->currentText(), QStringLiteral("Axe"));
    w.box->showPopup();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    test::PressLetter('C');
    EXPECT_EQ(w.box->view()->currentIndex().row(), 0) << "the dropped-down list searched by a command's letter";
    test::PressLetter('K');
    EXPECT_EQ(w.box->view()->currentIndex().row(), 2);
    w.box->hidePopup();
    EXPECT_EQ(w.seen.size(), 7u);
}

TEST(CommandKeys, OnlyTheKeysFirstReceiverInTheWindowCounts) {
    CommandWindow w;
    QWidget other;
    auto* elsewhere = new QListWidget(&other);
    elsewhere->addItems({QStringLiteral("Axe"), QStringLiteral("Cure")});
    other.show();
    test::GiveFocus(elsewhere, Qt::OtherFocusReason);
    test::PressLetter('C');
    EXPECT_TRUE(w.seen.empty()) << "a key of another window ran a command";
    EXPECT_EQ(elsewhere->currentRow(), 1);

    // A key the list leaves unused travels on to its parents: the window's
    // command still sees it once.
    test::GiveFocus(w.list, Qt::OtherFocusReason);
    test::PressKey(Qt::Key_Escape);
    EXPECT_EQ(w.seen, std::vector<int>{Qt::Key_Escape});
}

// A window of 300 x 200: two buttons in sight, a box beyond its right
// edge, and a frame shown over the first button and a box beside it.
struct CoveredWindow {
    QWidget window;
    QPushButton* open = new QPushButton(QStringLiteral("Open"), &window);
    QLineEdit* under = new QLineEdit(&window);
    QPushButton* close = new QPushButton(QStringLiteral("Close"), &window);
    QLineEdit* beyond = new QLineEdit(&window);
    QWidget* frame = new QWidget(&window);
    QLineEdit* name = new QLineEdit(frame);
    QPushButton* done = new QPushButton(QStringLiteral("Done"), frame);
    int opened = 0, closed = 0, done_ = 0;
    std::vector<int> commands;

    CoveredWindow() {
        window.resize(300, 200);
        open->setGeometry(10, 10, 80, 24);
        under->setGeometry(10, 40, 80, 24);
        close->setGeometry(10, 160, 80, 24);
        beyond->setGeometry(320, 10, 80, 24);
        frame->setGeometry(0, 0, 200, 100);
        frame->setAutoFillBackground(true);
        name->setGeometry(10, 10, 80, 24);
        done->setGeometry(100, 10, 80, 24);
        frame->hide();
        QObject::connect(open, &QPushButton::clicked, [this] { ++opened; });
        QObject::connect(close, &QPushButton::clicked, [this] { ++closed; });
        QObject::connect(done, &QPushButton::clicked, [this] { ++done_; });
        KeepKeysInSight(&window);
        TakeCommandKeys(&window, [this](const QKeyEvent& key) {
            if (key.key() != Qt::Key_F2) return false;
            commands.push_back(key.key());
            return true;
        });
        window.show();
        QApplication::processEvents();
    }
    void ShowFrame() {
        frame->show();
        frame->raise();
    }
};

TEST(KeysInSight, TabAndBacktabStopOnlyAtWhatTheWindowShowsInEachState) {
    CoveredWindow w;
    test::GiveFocus(w.open, Qt::OtherFocusReason);
    EXPECT_EQ(test::StopsOutOfSight(), std::vector<std::string>{}) << "the frame hidden";
    EXPECT_EQ(test::TabStops(), (std::vector<QWidget*>{w.under, w.close, w.open}));

    w.ShowFrame();
    test::GiveFocus(w.name, Qt::OtherFocusReason);
    EXPECT_EQ(test::StopsOutOfSight(), std::vector<std::string>{}) << "the frame shown";
    EXPECT_EQ(test::TabStops(), (std::vector<QWidget*>{w.done, w.close, w.name}));
    test::GiveFocus(w.name, Qt::OtherFocusReason);
    EXPECT_EQ(test::TabStops(true), (std::vector<QWidget*>{w.close, w.done, w.name}));

    // Widened, the box beyond the edge comes into sight; the frame gone,
    // the controls it covered come back.
    w.frame->hide();
    w.window.resize(420, 200);
    test::GiveFocus(w.open, Qt::OtherFocusReason);
    EXPECT_EQ(test::TabStops(), (std::vector<QWidget*>{w.under, w.close, w.beyond, w.open}));
}

// The focus on a control that a frame then covers: a key pressed there
// before the window looked again acts on nothing out of sight, but the
// window's own command runs; once the window has looked, the focus is in
// sight.
TEST(KeysInSight, AKeyAtAControlGoneOutOfSightActsOnlyAsTheWindowsCommand) {
    CoveredWindow w;
    test::GiveFocus(w.open, Qt::OtherFocusReason);
    w.ShowFrame();
    test::PressKey(Qt::Key_Space);
    EXPECT_EQ(w.opened, 0) << "Space pressed a button out of sight";
    EXPECT_NE(QApplication::focusWidget(), w.open);
    test::GiveFocus(w.open, Qt::OtherFocusReason);
    test::PressLetter('G');
    EXPECT_EQ(w.under->text(), QString());
    test::GiveFocus(w.open, Qt::OtherFocusReason);
    test::PressKey(Qt::Key_F2);
    EXPECT_EQ(w.commands, std::vector<int>{Qt::Key_F2});

    test::GiveFocus(w.under, Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(InSight(QApplication::focusWidget())) << "the focus stayed under the frame";
    EXPECT_TRUE(w.under->isEnabled()) << "the covered box changed its look";
}

// A holder of the keys off the window keeps the focus the program gives it
// and hands its keys to the window's commands; Tab passes over it.
TEST(KeysInSight, AKeyHolderOutOfSightKeepsTheFocusTheProgramGaveIt) {
    CoveredWindow w;
    auto* holder = new QLineEdit(&w.window);
    holder->setGeometry(-100, -100, 10, 10);
    HoldKeysOutOfSight(holder);
    holder->show();
    test::GiveFocus(holder, Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), holder);
    test::PressKey(Qt::Key_F2);
    test::PressLetter('Q');
    EXPECT_EQ(w.commands, std::vector<int>{Qt::Key_F2});
    EXPECT_EQ(holder->text(), QString()) << "the holder took typing";
    const std::vector<QWidget*> stops = test::TabStops();
    EXPECT_EQ(std::count(stops.begin(), stops.end(), holder), 0);
}

// A control whose middle a frame covers is out of sight, however much of
// it shows beside the frame: Tab passes it, and the focus leaves it for the
// frame on top. An option is judged by its mark and caption, not by the
// empty rest of its place.
TEST(KeysInSight, AControlCoveredButForASliverIsOutOfSight) {
    CoveredWindow w;
    w.open->setGeometry(10, 10, 200, 24);  // the frame leaves a sliver of 10 pixels
    auto* option = new QRadioButton(QStringLiteral("Far"), &w.window);
    option->setGeometry(10, 110, 280, 20);
    auto* cover = new QWidget(&w.window);
    cover->setAutoFillBackground(true);
    cover->setGeometry(0, 105, 40, 30);  // over the option's mark and caption
    option->show();
    cover->show();
    test::GiveFocus(w.open, Qt::OtherFocusReason);
    w.ShowFrame();
    QApplication::processEvents();
    EXPECT_FALSE(InSight(w.open));
    EXPECT_FALSE(InSight(option));
    EXPECT_EQ(QApplication::focusWidget(), w.name) << "the focus stayed under the frame";
    EXPECT_EQ(test::TabStops(), (std::vector<QWidget*>{w.done, w.close, w.name}));
}

// A frame the focus follows takes it when shown, at its first control or at
// the one the program gave it, and gives it back to the control that had
// it when it closes; a frame shown with its window leaves the focus alone.
TEST(KeysInSight, TheFocusFollowsAFrameInAndOut) {
    CoveredWindow w;
    w.frame->setGeometry(150, 0, 150, 100);  // beside the buttons, covering none
    FocusFollowsFrame(w.frame);
    test::GiveFocus(w.close, Qt::MouseFocusReason);
    w.ShowFrame();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.name);
    w.frame->hide();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.close);

    w.ShowFrame();
    w.done->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.done) << "the control the program chose lost the focus";

    test::GiveFocus(w.under, Qt::MouseFocusReason);
    w.window.hide();
    w.window.show();
    test::GiveFocus(w.under, Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.under) << "a frame shown with its window took the focus";
}

// Tab reaches a group of options at its checked option, also after the
// program checked another than the one focused last; the arrows then check
// the option they reach, as a click does.
TEST(KeysInSight, TabReachesAGroupOfOptionsAtItsCheckedOption) {
    QWidget window;
    auto* before = new QLineEdit(&window);
    std::vector<QRadioButton*> options;
    int clicked = -1;
    for (int i = 0; i < 3; ++i) {
        options.push_back(new QRadioButton(QString::number(i), &window));
        options.back()->setGeometry(10, 40 + 20 * i, 80, 18);
        QObject::connect(options.back(), &QRadioButton::clicked, [&clicked, i] { clicked = i; });
    }
    before->setGeometry(10, 10, 80, 20);
    KeepKeysInSight(&window);
    window.resize(200, 120);
    window.show();
    options[0]->setChecked(true);
    test::GiveFocus(before, Qt::OtherFocusReason);
    test::PressKey(Qt::Key_Tab);
    test::PressKey(Qt::Key_Down);
    test::PressKey(Qt::Key_Down);
    EXPECT_EQ(clicked, 2);
    options[0]->setChecked(true);  // the program's reset
    test::GiveFocus(before, Qt::OtherFocusReason);
    test::PressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), options[0]);
    test::PressKey(Qt::Key_Down);
    EXPECT_TRUE(options[1]->isChecked());
    EXPECT_EQ(clicked, 1);
}

// The arrows in a group of options move only among the options in sight:
// one a frame covers is neither checked nor focused, the next one in sight
// is, and with none in sight that way the arrow changes nothing.
TEST(KeysInSight, TheArrowsCheckNoOptionOutOfSight) {
    QWidget window;
    auto* group = new QButtonGroup(&window);
    std::vector<QRadioButton*> options;
    for (int i = 0; i < 4; ++i) {
        options.push_back(new QRadioButton(QStringLiteral("Option %1").arg(i), &window));
        options.back()->setGeometry(10, 10 + 20 * i, 120, 18);
        group->addButton(options.back());
    }
    QWidget* covers[2];
    for (int i = 0; i < 2; ++i) {
        covers[i] = new QWidget(&window);
        covers[i]->setAutoFillBackground(true);
        covers[i]->setGeometry(0, 8 + 40 * i, 200, 22);  // over the first and the third option
    }
    KeepKeysInSight(&window);
    window.resize(200, 100);
    window.show();
    QApplication::processEvents();
    test::GiveFocus(options[1], Qt::MouseFocusReason);
    options[1]->click();
    test::PressKey(Qt::Key_Up);
    EXPECT_FALSE(options[0]->isChecked()) << "Up checked the option under the frame";
    EXPECT_TRUE(options[1]->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), options[1]);
    test::PressKey(Qt::Key_Down);
    EXPECT_FALSE(options[2]->isChecked()) << "Down checked the option under the frame";
    EXPECT_TRUE(options[3]->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), options[3]);
    test::PressKey(Qt::Key_Up);
    EXPECT_TRUE(options[1]->isChecked());

    covers[0]->hide();
    QApplication::processEvents();
    test::PressKey(Qt::Key_Up);
    EXPECT_TRUE(options[0]->isChecked()) << "the option uncovered is out of the arrows' reach";
}

// Keys typed while the window changes state are held, in order, and reach
// the control that has the focus when the change ends, as typed there: no
// letter is lost and Space presses no button on the way. A key that starts
// another change keeps the rest for its end.
TEST(KeysInSight, KeysTypedWhileTheWindowChangesReachTheControlOfItsNewState) {
    CoveredWindow w;
    test::GiveFocus(w.open, Qt::MouseFocusReason);
    HoldKeys(&w.window);
    test::TypeText(QStringLiteral("Em"));
    test::PressKeyWith(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    test::PressKey(Qt::Key_F2);
    test::TypeText(QStringLiteral("S"));
    EXPECT_EQ(w.opened, 0) << "Space pressed the button that had the focus";
    EXPECT_EQ(w.commands, std::vector<int>{}) << "a held key ran the window's command";
    w.under->setFocus(Qt::OtherFocusReason);
    GiveHeldKeys(&w.window);
    EXPECT_EQ(w.under->text(), QStringLiteral("Em S"));
    EXPECT_EQ(w.commands, std::vector<int>{Qt::Key_F2});
    EXPECT_EQ(w.opened, 0);

    // Space at a button that starts a change: what follows waits for it.
    QObject::connect(w.close, &QPushButton::clicked, [&w] { HoldKeys(&w.window); });
    HoldKeys(&w.window);
    test::PressKeyWith(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    test::TypeText(QStringLiteral("x"));
    w.close->setFocus(Qt::OtherFocusReason);
    GiveHeldKeys(&w.window);
    EXPECT_EQ(w.closed, 1);
    w.under->setFocus(Qt::OtherFocusReason);
    GiveHeldKeys(&w.window);
    EXPECT_EQ(w.under->text(), QStringLiteral("Em Sx"));
    test::TypeText(QStringLiteral("y"));
    EXPECT_EQ(w.under->text(), QStringLiteral("Em Sxy")) << "the keys are still held";
}

// Return presses a window's main button only while it is in sight.
TEST(KeysInSight, ReturnPressesNoMainButtonUnderAFrame) {
    CoveredWindow w;
    MakeMainButton(&w.window, w.open);
    w.ShowFrame();
    test::GiveFocus(w.name, Qt::OtherFocusReason);
    test::PressKey(Qt::Key_Return);
    EXPECT_EQ(w.opened, 0);
    w.frame->hide();
    test::GiveFocus(w.under, Qt::OtherFocusReason);
    test::PressKey(Qt::Key_Return);
    EXPECT_EQ(w.opened, 1);
}

}  // namespace
}  // namespace mv::platform
