// A key a window takes as its command reaches nothing behind it: neither the
// list box that has the focus nor a drop-down, closed or dropped down, takes
// it for a search by its letter; a key the window leaves reaches them as
// before.
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/ui/window_keys.h"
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

}  // namespace
}  // namespace mv::platform
