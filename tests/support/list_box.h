#pragma once
// List boxes as a user reads and picks them: their lines in the program's
// own bytes, and a line made the current one by its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QListWidget>

#include "platform/system/text_encoding.h"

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

}  // namespace mv::test
