// The event list changes only the entries a command touched; after every
// command it must show exactly what refilling it from the level's events
// shows: the same lines, the same entry current and selected, the same
// scroll position and the same row heights.
#include <gtest/gtest.h>

#include <algorithm>

#include <QPushButton>
#include <QItemSelectionModel>
#include <QScrollBar>

#include "formats/event_records.h"
#include "tests/editor/events/event_creator_fixture.h"

namespace mv::test {
namespace {

class EventListRedraw : public EventCreatorFixture {};

std::string Event(const std::string& name, const std::string& trigger, const std::string& actions = "*x;1^2") {
    return EventRecord{name, EventTrigger::Parse(trigger), {}, actions}.Build();
}

// What the list shows.
struct Shown {
    std::vector<std::string> lines;
    int current = -1;
    std::vector<int> selected;
    int scroll = 0;
    std::vector<int> heights;
    bool operator==(const Shown&) const = default;
};

Shown ShownBy(platform::EntryList* list) {
    Shown shown{ListLines(list), list->currentRow(), {}, 0, {}};
    for (const QModelIndex& index : list->selectionModel()->selectedIndexes()) shown.selected.push_back(index.row());
    for (int i = 0; i < list->count(); ++i) shown.heights.push_back(list->visualRect(list->model()->index(i, 0)).height());
    shown.scroll = list->verticalScrollBar()->value();
    return shown;
}

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    out << "current " << shown.current << ", scroll " << shown.scroll << ", selected";
    for (int row : shown.selected) out << ' ' << row;
    out << ", lines";
    for (std::size_t i = 0; i < shown.lines.size(); ++i) out << " [" << shown.lines[i] << ' ' << shown.heights[i] << ']';
    return out;
}

TEST_F(EventListRedraw, AfterEveryCommandTheListShowsWhatARefillShows) {
    NewMap("20", "20");
    EventCreator& c = OpenEvents();
    platform::EntryList* list = c.lsteventlist;

    // What the command left must be what the level's events, read afresh
    // and filled in, show with the same entry selected.
    const auto expectAsRefilled = [&](const std::string& what, int current) {
        const Shown left = ShownBy(list);
        EXPECT_EQ(left.lines, LevelEventEntries(LevelEvents())) << what;
        EXPECT_EQ(left.current, current) << what;
        c.DrawEvents();
        list->setCurrentRow(current);
        EXPECT_EQ(left, ShownBy(list)) << what;
    };
    const auto drag = [&](int from, int to) {
        std::string entry = list->Entry(from);
        list->RemoveEntry(from);
        list->InsertEntry(to, std::move(entry));
        list->setCurrentRow(to);
        c.SyncEvents();
    };

    // A loaded level of 40 events, more than the list shows at once: two
    // share a display text, an empty piece lies between two events, and one
    // name holds a line break (an entry of two lines).
    const auto load = [&](bool twoLines) {
        std::string events;
        for (int i = 0; i < 40; ++i) {
            std::string name = "Event " + std::to_string(i);
            if (i == 7 || i == 21) name = "Twin";
            if (twoLines && i == 12) name = "Two\nlines";
            events += kEventSeparator + Event(name, i == 7 || i == 21 ? "5;5" : std::to_string(i) + ";1",
                                              "*x;" + std::to_string(i) + "^2");
            if (i == 3) events += kEventSeparator;
        }
        editor_->state.level.LevelEvents = events;
        c.DrawEvents();
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
    };

    for (const bool twoLines : {false, true}) {
        SCOPED_TRACE(twoLines ? "a name of two lines" : "names of one line");
        load(twoLines);

        list->setCurrentRow(12);
        c.cmdMoveEvent[0]->click();
        expectAsRefilled("Up", 11);
        c.cmdMoveEvent[1]->click();
        expectAsRefilled("Dwn", 12);
        list->setCurrentRow(39);
        c.cmdMoveEvent[1]->click();
        expectAsRefilled("Dwn on the last entry", 39);
        list->setCurrentRow(-1);
        c.cmdMoveEvent[1]->click();
        expectAsRefilled("Dwn with nothing selected", 0);
        c.cmdMoveEvent[0]->click();
        expectAsRefilled("Up on the first entry", 0);

        list->setCurrentRow(30);
        c.cmdedit->click();
        c.txteventname->setText(QStringLiteral("Renamed"));
        c.cmddoneevent->click();
        expectAsRefilled("Edit and Done", -1);
        CreateGoldEvent(c, "Fresh", "1");
        expectAsRefilled("Done of a new event", -1);

        list->setCurrentRow(12);
        c.cmdremove->click();
        expectAsRefilled("Remove", -1);
        c.cmdremove->click();
        expectAsRefilled("Remove with nothing selected", -1);
        c.cmdundoremove->click();
        expectAsRefilled("Undo Remove", -1);
        list->setCurrentRow(5);
        c.cmdremove->click();
        CreateGoldEvent(c, "Event 5", "2");
        dialogs_->AnswerMessage(platform::DialogAnswer::Ok);
        c.cmdundoremove->click();
        expectAsRefilled("Undo Remove refused", -1);

        drag(33, 2);
        expectAsRefilled("a drag up", 2);
        drag(3, 36);
        expectAsRefilled("a drag down", 36);
        // A Twin dragged past the other Twin: the entries pair with their
        // events in turn.
        const auto lines = ListLines(list);
        ASSERT_EQ(std::count(lines.begin(), lines.end(), "Twin - 5, 5"), 2);
        SelectNthLine(list, "Twin - 5, 5", 1);
        drag(list->currentRow(), 0);
        expectAsRefilled("a drag past an equal entry", 0);
    }

    // A name given a line break in the editor.
    load(false);
    list->setCurrentRow(20);
    c.cmdedit->click();
    c.txteventname->setText(QStringLiteral("Two\nlines"));
    c.cmddoneevent->click();
    expectAsRefilled("Done of a name of two lines", -1);
    ASSERT_EQ(ListLines(list)[20], "Two\nlines - 20, 1");
    EXPECT_GT(list->visualRect(list->model()->index(20, 0)).height(),
              list->visualRect(list->model()->index(19, 0)).height());
}

}  // namespace
}  // namespace mv::test
