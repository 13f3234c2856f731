#pragma once
// The cells a level list marks, read from its whole text record by record,
// to hold the marks a MarkedList keeps as it changes against.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor/map/editor_level.h"
#include "formats/separated_fields.h"

namespace mv::test {

inline std::set<std::pair<int, int>> ScannedMarks(const std::string& text, const MarkedListFormat& format) {
    std::set<std::pair<int, int>> cells;
    for (std::string_view record : SplitSkippingEmpty(text, format.recordSeparator))
        if (const auto cell = MarkedCell(record, format)) cells.insert(*cell);
    return cells;
}

// Every cell of the grids: marked by the kept marks exactly when a scan of
// the whole text marks it.
inline testing::AssertionResult KeptMarksMatchAScan(const MarkedList& list, const MarkedListFormat& format) {
    constexpr int kSide = kEditorGridLast + 1;
    std::vector<char> scanned(static_cast<std::size_t>(kSide) * kSide, 0);
    for (const auto& [x, y] : ScannedMarks(list.text(), format))
        if (x >= 0 && y >= 0 && x < kSide && y < kSide) scanned[static_cast<std::size_t>(y) * kSide + x] = 1;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (list.Marks(x, y) != (scanned[static_cast<std::size_t>(y) * kSide + x] != 0))
                return testing::AssertionFailure() << "cell " << x << ", " << y << " is "
                                                   << (list.Marks(x, y) ? "" : "not ") << "marked";
    return testing::AssertionSuccess();
}

inline testing::AssertionResult LevelMarksMatchAScan(const EditorLevel& level) {
    if (auto events = KeptMarksMatchAScan(level.LevelEvents, kEventMarks); !events)
        return events << " (events)";
    if (auto piles = KeptMarksMatchAScan(level.GroundPiles, kPileMarks); !piles) return piles << " (piles)";
    return testing::AssertionSuccess();
}

}  // namespace mv::test
