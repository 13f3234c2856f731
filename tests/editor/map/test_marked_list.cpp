// The cells a level list keeps marked as its text changes: after every kind
// of change they are the cells a scan of the whole text finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "editor/map/marked_list.h"
#include "tests/editor/map/marked_scan.h"

namespace mv::test {
namespace {

// An event on cell (x, y), written as the event editor writes it.
std::string Event(const std::string& name, const std::string& where) {
    return "\xDC" + name + "\xA3" + where + "\xA3\xA3*&Player Gold: += :5^1";
}

struct Change {
    const char* what;
    std::string before;
    std::string after;
};

TEST(MarkedList, EveryKindOfChangeKeepsTheMarksOfAFullScan) {
    const std::string a = Event("A", "3;4"), b = Event("B", "5;6"), c = Event("C", "7;8");
    const Change changes[] = {
        {"first text", "", a + b},
        {"appended", a + b, a + b + c},
        {"put first", b + c, a + b + c},
        {"put between", a + c, a + b + c},
        {"first removed", a + b + c, b + c},
        {"middle removed", a + b + c, a + c},
        {"last removed", a + b + c, a + b},
        {"all removed", a + b + c, ""},
        {"trigger moved in place", a + b + c, a + Event("B", "9;6") + c},
        {"digit added", a + b + c, a + Event("B", "5;60") + c},
        {"name changed, cell kept", a + b + c, a + Event("Bee", "5;6") + c},
        {"two events on one cell, one removed", a + Event("D", "3;4") + b, a + b},
        {"the last of a cell removed", a + b, b},
        {"events swapped", a + b + c, a + c + b},
        {"separator dropped: two events become one", a + b, a + b.substr(1)},
        {"separator typed into an event", a + b, a + "\xDC" "X\xA3" "1;1" + b},
        {"a field separator dropped moves the trigger", a, "\xDC" "A3;4\xA3\xA3*"},
        {"cells that are not whole numbers mark nothing", a, a + Event("E", "2.5;1") + Event("F", "x;y")},
        {"cells beyond the grids mark nothing", a, a + Event("G", "501;2") + Event("H", "-1;-1")},
        {"empty records", a + b, "\xDC\xDC" + a + "\xDC\xDC" + b + "\xDC"},
        {"same text", a + b, a + b},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        MarkedList list(kEventMarks);
        list = change.before;
        EXPECT_TRUE(KeptMarksMatchAScan(list, kEventMarks));
        list = change.after;
        EXPECT_EQ(list, change.after);
        EXPECT_TRUE(KeptMarksMatchAScan(list, kEventMarks));
    }
}

TEST(MarkedList, PilesMarkTheirThirdField) {
    MarkedList piles(kPileMarks);
    piles = "\xC4&chest\xA5\xA5" "9;2\xC4&bag\xA5x\xA5" "4;4";
    EXPECT_TRUE(piles.Marks(9, 2));
    EXPECT_TRUE(piles.Marks(4, 4));
    EXPECT_FALSE(piles.Marks(2, 9));
    piles = "\xC4&bag\xA5x\xA5" "4;4";
    EXPECT_FALSE(piles.Marks(9, 2));
    EXPECT_TRUE(KeptMarksMatchAScan(piles, kPileMarks));
}

// Many edits of one list, each at a drawn place of the text and often on a
// separator, the marks checked after many of them.
TEST(MarkedList, MarksFollowALongRunOfEdits) {
    std::mt19937 draw(29);
    const std::string pieces[] = {"\xDC", "\xA3", ";", "1", "7", "12", "A", Event("K", "2;3"), Event("L", "2;3")};
    MarkedList list(kEventMarks);
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        const std::size_t at = text.empty() ? 0 : draw() % (text.size() + 1);
        const std::size_t length = draw() % 3 == 0 ? std::min<std::size_t>(1 + draw() % 12, text.size() - at) : 0;
        const std::string& piece = length > 0 && draw() % 2 ? std::string() : pieces[draw() % std::size(pieces)];
        text.replace(at, length, piece);
        // Half the edits set the whole text, half replace the bytes in place.
        if (i % 2)
            list = text;
        else
            list.Replace(at, length, piece);
        ASSERT_EQ(list, text);
        if (i % 50 == 0 || i > 2950) {
            ASSERT_TRUE(KeptMarksMatchAScan(list, kEventMarks)) << "after edit " << i;
        }
    }
}

TEST(MarkedList, AnEditInPlaceCopiesAndMovesKeepTheirMarks) {
    MarkedList list(kEventMarks);
    list = Event("A", "3;4");
    {
        MarkedList::Editing editing = list.Edit();
        std::string& text = editing;
        text += Event("B", "5;6");
        EXPECT_FALSE(list.Marks(5, 6));  // set back when the editing ends
    }
    EXPECT_TRUE(list.Marks(5, 6));
    MarkedList copy = list;
    EXPECT_TRUE(KeptMarksMatchAScan(copy, kEventMarks));
    MarkedList moved = std::move(copy);
    EXPECT_TRUE(moved.Marks(3, 4));
    EXPECT_TRUE(copy.empty());  // NOLINT: a moved-from list is empty and marks nothing
    EXPECT_FALSE(copy.Marks(3, 4));
    list.clear();
    EXPECT_FALSE(list.Marks(3, 4));
    EXPECT_TRUE(KeptMarksMatchAScan(list, kEventMarks));
}

}  // namespace
}  // namespace mv::test
