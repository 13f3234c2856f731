#pragma once
// List boxes as a user reads and picks them: their lines in the program's
// own bytes, and a line made the current one by its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QListWidget>

#include "platform/system/text_encoding.h"
#include "platform/ui/entry_list.h"
#include "tests/support/typing.h"

namespace mv::test {

inline std::vector<std::string> ListLines(const QListWidget* list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list->count(); ++i) lines.push_back(platform::ToWin1252(list->item(i)->text()));
    return lines;
}

// The one line that reads `line` becomes the current one; a test failure
// when no line or several read so.
inline void SelectLine(QListWidget* list, const std::string& line) {
    const auto found = list->findItems(platform::FromWin1252(line), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << line;
    list->setCurrentItem(found[0]);
}

// The `nth` (from 0) of the lines that read `line`, for lists that show an
// entry more than once.
inline void SelectNthLine(QListWidget* list, const std::string& line, int nth) {
    const auto found = list->findItems(platform::FromWin1252(line), Qt::MatchExactly);
    ASSERT_GT(found.size(), nth) << line;
    list->setCurrentItem(found[nth]);
}

// The player clicks the one line that reads `line`; a test failure when no
// line or several read so.
inline void ClickLineReading(QListWidget* list, const std::string& line) {
    const auto found = list->findItems(platform::FromWin1252(line), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << line;
    ClickLine(list, list->row(found[0]));
}

// The player clicks the one line that starts with `start`; a test failure
// when no line or several do. The line is looked for as the list stands
// now: a line found before the list was filled again is gone with the fill,
// and its row may be another line's.
inline void ClickLineStartingWith(QListWidget* list, const std::string& start) {
    const auto found = list->findItems(platform::FromWin1252(start), Qt::MatchStartsWith);
    ASSERT_EQ(found.size(), 1) << start;
    ClickLine(list, list->row(found[0]));
}

inline std::vector<std::string> ListLines(const platform::EntryList* list) { return list->Entries(); }

// A list whose tool tip shows its chosen line whole: filled with two lines
// wider than it, brought into sight in its window (each frame before what
// it holds, each over what was shown before and as large as what it holds
// needs), its first line clicked, then Down pressed; the tip names the line
// chosen each time.
inline void ExpectTheToolTipFollowsTheChoice(QAbstractItemView* list, const std::string& name) {
    SCOPED_TRACE(name);
    ASSERT_NE(list, nullptr);
    const std::string first = "A very long entry that the list box cuts off-Sword";
    const std::string second = "Another long entry, \xC9p\xE9" "e of the caf\xE9-Sword";
    if (auto* entries = qobject_cast<platform::EntryList*>(list)) {
        entries->SetEntries({first, second});
    } else if (auto* lines = qobject_cast<QListWidget*>(list)) {
        lines->clear();
        lines->addItems({platform::FromWin1252(first), platform::FromWin1252(second)});
    }
    std::vector<QWidget*> chain;
    for (QWidget* shown = list; shown != nullptr; shown = shown->parentWidget()) chain.insert(chain.begin(), shown);
    for (QWidget* shown : chain) {
        shown->setEnabled(true);
        shown->show();
        shown->raise();  // over any frame shown before it
    }
    // Each frame, and the window, as large as what it holds needs, whatever
    // state the window was left in.
    for (QWidget* held = list; !held->isWindow(); held = held->parentWidget()) {
        QWidget* holder = held->parentWidget();
        const QRect place = held->geometry();
        holder->resize(holder->size().expandedTo(QSize(place.right() + 1, place.bottom() + 1)));
    }
    ClickLine(list, 0);
    EXPECT_EQ(platform::ToWin1252(list->toolTip()), first);
    PressKey(Qt::Key_Down);
    EXPECT_EQ(platform::ToWin1252(list->toolTip()), second);
}

// The same for a list box over many entries.
inline void SelectNthLine(platform::EntryList* list, const std::string& line, int nth) {
    int seen = 0;
    for (int row = 0; row < list->count(); ++row) {
        if (list->Entry(row) != line || seen++ < nth) continue;
        list->setCurrentRow(row);
        return;
    }
    FAIL() << "no line " << nth << " reads " << line;
}

inline void SelectLine(platform::EntryList* list, const std::string& line) {
    int found = 0;
    for (const std::string& entry : list->Entries()) found += entry == line;
    ASSERT_EQ(found, 1) << line;
    SelectNthLine(list, line, 0);
}

}  // namespace mv::test
