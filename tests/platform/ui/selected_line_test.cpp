// The line the player chose: a handler connected through OnLineChosen runs
// for a click (on any line, the selected one too) and for a key that moves
// the choice, never for the program's fills and selections or for the
// focus; a drop-down's for the player's choice only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/system/text_encoding.h"
#include "platform/ui/entry_list.h"
#include "platform/ui/selected_line.h"
#include "tests/support/typing.h"

namespace mv::platform {
namespace {

// A window with a box before the list, so Tab brings the focus into it as
// the player's keys do.
struct ListWindow {
    QWidget window;
    QComboBox* before = nullptr;
    QAbstractItemView* list = nullptr;
    std::function<void(std::vector<std::string>)> fill;
    std::function<void(int)> select;

    explicit ListWindow(bool entries) {
        auto* layout = new QVBoxLayout(&window);
        before = new QComboBox(&window);
        layout->addWidget(before);
        if (entries) {
            auto* l = new EntryList(&window);
            fill = [l](std::vector<std::string> lines) { l->SetEntries(std::move(lines)); };
            select = [l](int row) { l->setCurrentRow(row); };
            list = l;
        } else {
            auto* l = new LineList(&window);
            fill = [l](std::vector<std::string> lines) {
                l->clear();
                for (const std::string& line : lines) l->addItem(FromWin1252(line));
            };
            select = [l](int row) { l->setCurrentRow(row); };
            list = l;
        }
        layout->addWidget(list);
        window.resize(200, 300);
        fill({"Limitations", "Tilesets", "Messages", "Warps"});
        window.show();
        QApplication::processEvents();
    }

    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(list, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(list, &release);
    }
};

class ChosenLine : public ::testing::TestWithParam<bool> {};

TEST_P(ChosenLine, RunsForTheClicksAndKeysOfThePlayerOnly) {
    ListWindow w(GetParam());
    std::vector<int> runs;  // the selected row each time the handler ran
    OnLineChosen(w.list, [&] { runs.push_back(SelectedRow(w.list)); });

    // The program's own work, and the focus, choose nothing.
    w.fill({"Limitations", "Tilesets", "Messages", "Warps", "NPCs"});
    w.select(2);
    w.fill({"Limitations", "Tilesets", "Messages", "Warps"});
    w.before->setFocus();
    test::GiveFocus(w.list, Qt::TabFocusReason);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(SelectedRow(w.list), -1) << "a line only marked is no line";

    // The first Down selects the line the focus marked, the next moves on.
    w.Press(Qt::Key_Down);
    w.Press(Qt::Key_Down);
    EXPECT_EQ(runs, (std::vector<int>{0, 1}));

    // A click, also on the line already selected, and a drag between lines.
    test::ClickLine(w.list, 3);
    test::ClickLine(w.list, 3);
    EXPECT_EQ(runs, (std::vector<int>{0, 1, 3, 3}));

    // Ctrl on the selected line keeps it: the handler finds it still chosen.
    test::ClickLine(w.list, 3, Qt::ControlModifier);
    EXPECT_EQ(runs.back(), 3);

    // A key that moves nothing chooses nothing.
    w.select(3);
    runs.clear();
    w.Press(Qt::Key_Down);
    EXPECT_TRUE(runs.empty());
    w.Press(Qt::Key_Home);
    EXPECT_EQ(runs, (std::vector<int>{0}));
}

// Once a line is chosen the player cannot leave the list without one: a
// Ctrl+click on it, a click below the last line and Ctrl+Space keep it
// selected; the program's own clear still empties the choice.
TEST_P(ChosenLine, AChosenLineStaysChosenUntilAnotherIs) {
    ListWindow w(GetParam());
    std::vector<int> runs;
    OnLineChosen(w.list, [&] { runs.push_back(SelectedRow(w.list)); });
    test::ClickLine(w.list, 1);
    test::ClickLine(w.list, 1, Qt::ControlModifier);
    EXPECT_EQ(SelectedRow(w.list), 1) << "Ctrl+click";
    ASSERT_TRUE(test::ClickBelowTheLines(w.list));
    EXPECT_EQ(SelectedRow(w.list), 1) << "a click below the lines";
    QKeyEvent ctrlSpace(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier, QStringLiteral(" "));
    QApplication::sendEvent(w.list, &ctrlSpace);
    EXPECT_EQ(SelectedRow(w.list), 1) << "Ctrl+Space";
    EXPECT_EQ(runs, (std::vector<int>{1, 1}));
    test::ClickLine(w.list, 2, Qt::ControlModifier);
    EXPECT_EQ(SelectedRow(w.list), 2) << "Ctrl+click on another line chooses it";

    w.select(-1);
    EXPECT_EQ(SelectedRow(w.list), -1);
}

TEST_P(ChosenLine, ADragFromLineToLineChoosesTheLineItEndsOn) {
    ListWindow w(GetParam());
    int runs = 0;
    OnLineChosen(w.list, [&] { ++runs; });
    QWidget* viewport = w.list->viewport();
    auto at = [&](int row) { return QPointF(w.list->visualRect(w.list->model()->index(row, 0)).center()); };
    QMouseEvent press(QEvent::MouseButtonPress, at(0), viewport->mapToGlobal(at(0)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent move(QEvent::MouseMove, at(2), viewport->mapToGlobal(at(2)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    EXPECT_EQ(runs, 0) << "the press is not over";
    QMouseEvent release(QEvent::MouseButtonRelease, at(2), viewport->mapToGlobal(at(2)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(SelectedRow(w.list), 2);
}

TEST_P(ChosenLine, TheToolTipFollowsTheKeysAndStaysThroughARefill) {
    ListWindow w(GetParam());
    w.fill({"Short", std::string("A line far wider than its box, caf\xE9 included"), "Other"});
    ShowChosenEntryAsToolTip(w.list);
    test::ClickLine(w.list, 0);
    EXPECT_EQ(w.list->toolTip(), QStringLiteral("Short"));
    w.Press(Qt::Key_Down);
    EXPECT_EQ(ToWin1252(w.list->toolTip()), "A line far wider than its box, caf\xE9 included");
    w.fill({"Short", "Other"});
    EXPECT_EQ(ToWin1252(w.list->toolTip()), "A line far wider than its box, caf\xE9 included");
}

INSTANTIATE_TEST_SUITE_P(ListWidgetAndEntryList, ChosenLine, ::testing::Values(false, true));

TEST(ChosenLineByClick, KeysStayWithTheListAndChooseNothingThere) {
    ListWindow w(false);
    int clicks = 0, choices = 0;
    OnLineClicked(w.list, [&] { ++clicks; });
    OnLineChosen(w.list, [&] { ++choices; });
    test::GiveFocus(w.list, Qt::TabFocusReason);
    w.Press(Qt::Key_Down);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(choices, 1);
    test::ClickLine(w.list, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(choices, 2);
}

// The watch hands a key to the list as it was: a key the list leaves
// (Escape) travels on to the window.
TEST(ChosenLineByClick, AKeyTheListLeavesReachesItsWindow) {
    class Window : public QWidget {
    public:
        std::vector<int> keys;

    protected:
        void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
    } window;
    auto* list = new CommandKeyList(&window);
    list->addItems({QStringLiteral("Potion"), QStringLiteral("Ale")});
    int runs = 0;
    OnLineChosen(list, [&] { ++runs; });
    window.show();
    QApplication::processEvents();
    test::GiveFocus(list, Qt::TabFocusReason);
    test::PressKey(Qt::Key_Escape);
    test::PressKey(Qt::Key_Down);
    EXPECT_EQ(window.keys, std::vector<int>{Qt::Key_Escape});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(SelectedLine(list), "Potion");
}

TEST(ChosenEntry, ADropDownRunsForThePlayersChoiceOnly) {
    QWidget window;
    auto* box = new QComboBox(&window);
    std::vector<QString> runs;
    OnEntryChosen(box, [&] { runs.push_back(box->currentText()); });
    window.show();
    QApplication::processEvents();
    box->addItems({QStringLiteral("Mend-HP"), QStringLiteral("Fire Bolt-Dam")});  // shows its first by itself
    box->setCurrentIndex(1);
    box->clear();
    box->addItems({QStringLiteral("Mend-HP"), QStringLiteral("Fire Bolt-Dam")});
    EXPECT_TRUE(runs.empty());
    test::GiveFocus(box, Qt::TabFocusReason);
    test::PressKey(Qt::Key_Down);
    EXPECT_EQ(runs, std::vector<QString>{QStringLiteral("Fire Bolt-Dam")});
}

}  // namespace
}  // namespace mv::platform
