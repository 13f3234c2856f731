// A list box over many entries: what it shows is its entries in the
// program's bytes, its current row follows the entry through inserts and
// removes, and a click on a row picks that row.
#include <string>
#include <vector>

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "platform/system/text_encoding.h"
#include "platform/ui/entry_list.h"

namespace mv::platform {
namespace {

QString Shown(const EntryList& list, int row) { return list.model()->index(row, 0).data().toString(); }

TEST(EntryListTest, ShowsEachEntryInTheProgramsBytes) {
    EntryList list;
    list.SetEntries({"Sword", std::string("\xC9p\xE9") + "e", "Shield"});
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(Shown(list, 1), QString::fromUtf8("\xC3\x89p\xC3\xA9" "e"));
    EXPECT_EQ(ToWin1252(Shown(list, 1)), list.Entry(1));
    EXPECT_FALSE(list.model()->index(3, 0).data().isValid());
}

TEST(EntryListTest, TheCurrentRowFollowsItsEntryAndIsPickedOnlyWhileSelected) {
    EntryList list;
    list.SetEntries({"a", "b", "c", "d"});
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_EQ(list.SelectedRow(), -1);
    list.setCurrentRow(2);
    EXPECT_EQ(list.SelectedRow(), 2);

    list.InsertEntry(0, "first");
    EXPECT_EQ(list.SelectedRow(), 3);
    EXPECT_EQ(list.Entry(3), "c");
    list.RemoveEntry(1);
    EXPECT_EQ(list.SelectedRow(), 2);
    list.ReplaceEntry(2, "C");
    EXPECT_EQ(list.SelectedRow(), 2);
    EXPECT_EQ(Shown(list, 2), QStringLiteral("C"));
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"first", "b", "C", "d"}));

    ShowFromTheTop(list);
    EXPECT_EQ(list.SelectedRow(), -1);
    list.setCurrentRow(1);
    list.setCurrentRow(-1);
    EXPECT_EQ(list.SelectedRow(), -1);
    EXPECT_TRUE(list.selectionModel()->selectedIndexes().isEmpty());
    list.setCurrentRow(3);
    list.SetEntries({"x"});
    EXPECT_EQ(list.currentRow(), -1);
}

TEST(EntryListTest, AClickOnARowMakesItCurrentAndSelected) {
    EntryList list;
    list.resize(120, 200);
    list.SetEntries({"one", "two", "three"});
    list.show();
    QApplication::processEvents();
    const QPointF at = list.visualRect(list.model()->index(1, 0)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, list.viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, list.viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &release);
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(list.SelectedRow(), 1);
}

}  // namespace
}  // namespace mv::platform
