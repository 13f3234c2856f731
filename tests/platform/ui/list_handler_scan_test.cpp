// A handler of a list or a drop-down is connected through the one helper of
// the player's choice (platform/ui/selected_line.h), never to a signal of the
// toolkit, which fires on the program's fills and on the focus, and stays
// silent for a click on the selected line. And every list box is one of the
// program's own (LineList, CommandKeyList, EntryList), which keep a chosen
// line chosen and select the marked line at the first arrow: the toolkit's
// list boxes are made nowhere outside platform/ui.
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/source_scan.h"

namespace mv::platform {
namespace {

const std::regex& ToolkitChoiceSignal() {
    static const std::regex signal(
        R"((&\s*(\w+::)*(QListWidget|QListView|QAbstractItemView|QComboBox|QItemSelectionModel|QTreeWidget|)"
        R"(QTreeView|QTableWidget|QTableView|EntryList|CommandKeyList)\s*::\s*|SIGNAL\s*\(\s*))"
        R"((itemClicked|itemPressed|itemActivated|itemDoubleClicked|itemEntered|itemSelectionChanged|)"
        R"(currentRowChanged|currentItemChanged|currentIndexChanged|currentTextChanged|currentChanged|)"
        R"(selectionChanged|activated|textActivated|highlighted|textHighlighted|clicked|pressed|doubleClicked|)"
        R"(entered)\b)");
    return signal;
}

// A toolkit list box made: with new, as a template's default or argument,
// or as a member or local object.
const std::regex& ToolkitListMade() {
    const std::string lists = "Q(ListWidget|ListView|TreeWidget|TreeView|TableWidget|TableView|ColumnView|UndoView)";
    static const std::regex made(R"(new\s+)" + lists + R"(\s*(\(|\{|;))" +        // new QListWidget(parent)
                                 R"(|make_unique\s*<\s*)" + lists + R"(\s*>)" +   // std::make_unique<QListView>()
                                 R"(|=\s*)" + lists + R"(\s*(>|,))" +              // template <class Box = QListWidget>
                                 R"(|<\s*)" + lists + R"(\s*>\s*\()" +           // List<QListWidget>(frame)
                                 R"(|(^|\n)\s*)" + lists + R"(\s+\w+\s*(;|\(|\{))");  // QListWidget list(&window);
    return made;
}

TEST(ListHandlerScan, FindsEachWayOfMakingAToolkitList) {
    const char* const made[] = {
        "lstGIs = new QListWidget(frame);",
        "auto* view = new QListView;",
        "template <class Box = QListWidget>",
        "List<QListWidget>(frame, 1, 2, 3, 4)",
        "auto tree = std::make_unique<QTreeWidget>();",
        "new QTableView{parent}",
        "    QListWidget list(&window);",
    };
    for (const char* line : made) EXPECT_TRUE(std::regex_search(line, ToolkitListMade())) << line;
    const char* const others[] = {
        "lstGIs = new platform::LineList(frame);",
        "template <class Box = platform::LineList>",
        "QListWidget* lstGIs = nullptr;",
        "const QListWidgetItem* item = list->currentItem();",
        "auto* list = qobject_cast<QListWidget*>(w);",
        "new platform::EntryList(frame)",
        "#include <QListWidget>",
        "std::array<QListWidget*, 2> lstbusiness{};",
    };
    for (const char* line : others) EXPECT_FALSE(std::regex_search(line, ToolkitListMade())) << line;
}

TEST(ListHandlerScan, EveryListBoxIsOneOfTheProgramsOwn) {
    const std::vector<std::string> found = test::SourcesMatching(
        MORVANE_SOURCE_DIR, ToolkitListMade(),
        [](const std::string& path) { return path.rfind("platform/ui/", 0) == 0; });
    EXPECT_EQ(found, std::vector<std::string>{});
}

TEST(ListHandlerScan, FindsEachWayOfConnectingToTheToolkit) {
    const char* const connected[] = {
        "connect(list, &QListWidget::itemClicked, this, f);",
        "connect(list, &QListWidget::itemSelectionChanged, this, f);",
        "connect(list, &QListWidget::currentRowChanged, this, f);",
        "connect(box, &QComboBox::currentIndexChanged, this, f);",
        "connect(box, &QComboBox::activated, this, f);",
        "connect(list, &QListWidget::currentItemChanged, this, f);",
        "connect(view, &QListView::clicked, this, f);",
        "connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, f);",
        "connect(list, &platform::EntryList::pressed, this, f);",
        "connect(list, & QAbstractItemView :: doubleClicked, this, f);",
        "connect(box, SIGNAL(activated(int)), this, SLOT(f()));",
    };
    for (const char* line : connected) EXPECT_TRUE(std::regex_search(line, ToolkitChoiceSignal())) << line;
    const char* const others[] = {
        "platform::OnLineChosen(list, [this] { lstTopics_Click(); });",
        "connect(button, &QPushButton::clicked, this, f);",
        "connect(box, &QLineEdit::textChanged, this, f);",
        "connect(bar, &QScrollBar::valueChanged, this, f);",
    };
    for (const char* line : others) EXPECT_FALSE(std::regex_search(line, ToolkitChoiceSignal())) << line;
}

TEST(ListHandlerScan, NoHandlerIsConnectedToTheToolkitOutsideTheHelper) {
    const std::vector<std::string> found = test::SourcesMatching(
        MORVANE_SOURCE_DIR, ToolkitChoiceSignal(),
        [](const std::string& path) { return path == "platform/ui/selected_line.cpp"; });
    EXPECT_EQ(found, std::vector<std::string>{});
}

}  // namespace
}  // namespace mv::platform
