#include <gtest/gtest.h>

#include "editor/events/event_edit_state.h"
#include "editor/events/level_event_list.h"
#include "formats/event_records.h"

namespace mv {
namespace {

std::string Event(const std::string& name, const std::string& trigger, const std::string& actions = "") {
    EventRecord e;
    e.name = name;
    e.trigger = EventTrigger::Parse(trigger);
    e.actions = actions;
    return e.Build();
}

std::string Level(const std::vector<std::string>& events) { return JoinLevelEvents(events); }

TEST(LevelEventList, DoneAddsEditsAndRefusesDuplicateNames) {
    const std::string a = Event("Guard", "3;4"), b = Event("Door", "-2;-2");
    struct Case {
        const char* what;
        std::string name;
        bool editing;
        int index;
        EventCommit expected;
        std::vector<std::string> after;  // expected pieces
    };
    const std::string newGate = Event("Gate", "1;1");
    const std::vector<Case> cases = {
        {"new event goes last", "Gate", false, -1, EventCommit::Added, {a, b, newGate}},
        {"new event with a taken name", "Door", false, -1, EventCommit::DuplicateName, {a, b}},
        {"names differing in case differ", "door", false, -1, EventCommit::Added, {a, b, Event("door", "1;1")}},
        {"blanks only is a name", "  ", false, -1, EventCommit::Added, {a, b, Event("  ", "1;1")}},
        {"edited event keeps its place", "Gate", true, 0, EventCommit::Replaced, {newGate, b}},
        {"edited keeps its own name", "Guard", true, 0, EventCommit::Replaced, {Event("Guard", "1;1"), b}},
        {"edited renamed to another's name", "Door", true, 0, EventCommit::DuplicateName, {a, b}},
        {"edited event gone from the list is added", "Gate", true, -1, EventCommit::Added, {a, b, newGate}},
        {"empty name", "", false, -1, EventCommit::NoName, {a, b}},
    };
    for (const auto& c : cases) {
        std::string events = Level({a, b}), removed;
        LevelEventList list{events, removed};
        EXPECT_EQ(list.Commit(c.name, Event(c.name, "1;1"), c.editing, c.index), c.expected) << c.what;
        EXPECT_EQ(events, Level(c.after)) << c.what;
    }
}

TEST(LevelEventList, RemoveAndUndoRemoveWithTheNameCheck) {
    const std::string a = Event("A", "1;1"), b = Event("B", "2;2", "*x^2"), c = Event("C", "-1;-1");
    std::string events = Level({a, b, c}), removed;
    LevelEventList list{events, removed};

    EXPECT_FALSE(list.Remove(-1));
    EXPECT_EQ(events, Level({a, b, c}));
    ASSERT_TRUE(list.Remove(1));
    EXPECT_EQ(events, Level({a, c}));
    EXPECT_EQ(removed, b);
    // A second removal replaces the kept event.
    ASSERT_TRUE(list.Remove(0));
    EXPECT_EQ(removed, a);

    // A new event took the removed one's name: Undo Remove is refused and
    // keeps the event.
    events += kEventSeparator + Event("A", "-2;-2");
    EXPECT_FALSE(list.UndoRemove());
    EXPECT_EQ(removed, a);
    ASSERT_TRUE(list.Remove(1));  // the new "A" goes and is kept in its place
    ASSERT_TRUE(list.UndoRemove());
    EXPECT_EQ(events, Level({c, Event("A", "-2;-2")}));
    EXPECT_TRUE(removed.empty());
    EXPECT_FALSE(list.UndoRemove());
}

TEST(LevelEventList, ClearingTheLevelDropsTheRemovedEvent) {
    EventEditState state;
    std::string events = Level({Event("A", "1;1")});
    LevelEventList{events, state.RemovedEvent}.Remove(0);
    ASSERT_FALSE(state.RemovedEvent.empty());
    state.LevelCleared();
    std::string loaded;
    EXPECT_FALSE((LevelEventList{loaded, state.RemovedEvent}.UndoRemove()));
    EXPECT_TRUE(loaded.empty());
}

TEST(LevelEventList, ReorderingKeepsEventsThatShareADisplayText) {
    // Two events with one display text (as an older map may hold) differ in
    // their actions: both must survive every move.
    const std::string x1 = Event("X", "-2;-2", "*one;1^2"), x2 = Event("X", "-2;-2", "*two;2^2"),
                      y = Event("Y", "5;5");
    std::string events = Level({x1, y, x2}), removed;
    LevelEventList list{events, removed};
    EXPECT_EQ(list.Move(2, -1), 1);
    EXPECT_EQ(events, Level({x1, x2, y}));
    EXPECT_EQ(list.Move(0, +1), 1);
    EXPECT_EQ(events, Level({x2, x1, y}));
    // Edges and nothing selected.
    EXPECT_EQ(list.Move(0, -1), 0);
    EXPECT_EQ(list.Move(2, +1), 2);
    EXPECT_EQ(list.Move(-1, -1), -1);
    EXPECT_EQ(list.Move(-1, +1), 0);
    EXPECT_EQ(events, Level({x2, x1, y}));

    // The list's order pairs equal entries with their events in turn.
    list.Sync({"Y - 5, 5", "X - Call Activation", "X - Call Activation"});
    EXPECT_EQ(events, Level({y, x2, x1}));
    EXPECT_EQ(LevelEventEntries(events),
              (std::vector<std::string>{"Y - 5, 5", "X - Call Activation", "X - Call Activation"}));
}

TEST(LevelEventList, TheDisplayTextReadFromNameAndTriggerIsTheRecordsOwn) {
    const std::vector<std::string> events = {
        Event("Guard", "3;4", "*&Gold: += :1^1"),
        Event("Door", "-1;-1"),
        Event("Call", "-2;-2", "*x^9"),
        "Only a name",
        "Name\xA3" "7;8",
        "",
        "\xA3\xA3\xF4&A:==:1\xA3*x^2",
    };
    for (const auto& e : events) EXPECT_EQ(EventDisplayText(e), EventRecord::Parse(e).DisplayText()) << e;
}

}  // namespace
}  // namespace mv
