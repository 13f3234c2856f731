#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "editor/events/event_edit_state.h"
#include "editor/events/level_event_list.h"
#include "editor/map/marked_list.h"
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


// ---------------------------------------------------------------------------
// The list keeps the events it has read between calls and changes only what a
// command touches. The reference below reads the whole text on every call and
// rebuilds it from its pieces, as the commands are specified; after every
// command both must hold the same text, keep the same removed event and
// answer the same, and what the list kept must be what a fresh reading of the
// text gives.

struct RereadingList {
    std::string text, removed;

    static std::string NameOf(std::string_view event) { return EventRecord::Parse(event).name; }
    bool Named(std::string_view name, int except) const {
        const auto pieces = LevelEventPieces(text);
        for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
            if (i != except && NameOf(pieces[i]) == name) return true;
        }
        return false;
    }
    EventCommit Commit(std::string_view name, std::string_view record, bool editing, int index) {
        if (name.empty()) return EventCommit::NoName;
        auto pieces = LevelEventPieces(text);
        const bool replace = editing && index >= 0 && index < static_cast<int>(pieces.size());
        if (Named(name, replace ? index : -1)) return EventCommit::DuplicateName;
        if (!replace) {
            text += kEventSeparator + std::string(record);
            return EventCommit::Added;
        }
        pieces[index] = std::string(record);
        text = JoinLevelEvents(pieces);
        return EventCommit::Replaced;
    }
    bool Remove(int index) {
        auto pieces = LevelEventPieces(text);
        if (index < 0 || index >= static_cast<int>(pieces.size())) return false;
        removed = pieces[index];
        pieces.erase(pieces.begin() + index);
        text = JoinLevelEvents(pieces);
        return true;
    }
    bool UndoRemove() {
        if (removed.empty() || Named(NameOf(removed), -1)) return false;
        text += kEventSeparator + removed;
        removed.clear();
        return true;
    }
    int Move(int index, int direction) {
        auto pieces = LevelEventPieces(text);
        const int count = static_cast<int>(pieces.size()), target = index + direction;
        if (index < 0 || index >= count || target < 0 || target >= count) {
            return (index < 0 && direction > 0 && count > 0) ? 0 : index;
        }
        std::swap(pieces[index], pieces[target]);
        text = JoinLevelEvents(pieces);
        return target;
    }
    void Sync(const std::vector<std::string>& entries) {
        auto pieces = LevelEventPieces(text);
        std::vector<bool> used(pieces.size(), false);
        std::vector<std::string> ordered;
        for (const auto& entry : entries) {
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                if (!used[i] && EventDisplayText(pieces[i]) == entry) {
                    used[i] = true;
                    ordered.push_back(pieces[i]);
                    break;
                }
            }
        }
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (!used[i]) ordered.push_back(pieces[i]);
        }
        text = JoinLevelEvents(ordered);
    }
};

// The kept list and the reference after one command; `what` names it.
void ExpectSameAsRereading(LevelEventList& kept, const std::string& text, const std::string& removed,
                           const RereadingList& reference, const std::vector<std::string>& names,
                           const std::string& what) {
    ASSERT_EQ(text, reference.text) << what;
    ASSERT_EQ(removed, reference.removed) << what;
    std::string copy = text, unused;
    LevelEventList fresh{copy, unused};
    ASSERT_EQ(kept.Entries(), fresh.Entries()) << what;
    ASSERT_EQ(kept.Count(), fresh.Count()) << what;
    for (int i = 0; i < fresh.Count(); ++i) ASSERT_EQ(kept.EventAt(i), fresh.EventAt(i)) << what << ", event " << i;
    for (const auto& name : names) {
        for (int except = -1; except <= kept.Count(); ++except) {
            ASSERT_EQ(kept.HasEventNamed(name, except), reference.Named(name, except))
                << what << ", name " << name << " except " << except;
        }
    }
}

TEST(LevelEventList, EveryCommandLeavesWhatARereadingOfTheWholeTextGives) {
    // Names and triggers from small pools, so display texts and names repeat
    // (as Undo Remove and older maps allow); the level begins with what a
    // rebuild drops: a record before the first "Ü", empty pieces, a "Ü" last.
    const std::vector<std::string> names = {"A", "B", "C", "a", " ", "Gate"};
    const std::vector<std::string> triggers = {"1;1", "2;2", "-1;-1", "-2;-2"};
    std::mt19937 draws(29);
    const auto draw = [&](int below) { return static_cast<int>(draws() % static_cast<unsigned>(below)); };
    const auto anyEvent = [&] {
        return Event(names[draw(names.size())], triggers[draw(triggers.size())], "*x;" + std::to_string(draw(9)) + "^2");
    };
    const std::string start = Event("A", "1;1") + "\xDC\xDC" + Event("B", "2;2") + "\xDC" + Event("A", "1;1", "*y^2") +
                              "\xDC" + Event("C", "-2;-2") + "\xDC";

    // Over a plain text, and over the level's own text, which keeps the
    // cells its events mark.
    for (const bool levelText : {false, true}) {
        SCOPED_TRACE(levelText ? "the level's text" : "a plain text");
        std::string plain = start, removed;
        MarkedList level(kEventMarks);
        level = start;
        const std::string& text = levelText ? level.text() : plain;
        // A write by someone else: `bytes` in place of `length` bytes at `at`.
        const auto writeOutside = [&](std::size_t at, std::size_t length, const std::string& bytes) {
            if (levelText) {
                if (draw(2)) {
                    level.Replace(at, length, bytes);
                } else {
                    std::string whole = level.text();
                    level = whole.replace(at, length, bytes);
                }
            } else {
                plain.replace(at, length, bytes);
            }
        };
        RereadingList reference{start, ""};
        LevelEventList kept = levelText ? LevelEventList{level, removed} : LevelEventList{plain, removed};
        for (int step = 0; step < 3000; ++step) {
            const int count = kept.Count();
            const int index = draw(count + 3) - 1;  // from -1 to count + 1
            std::string what = "step " + std::to_string(step) + ": ";
            switch (draw(9)) {
                case 0: {
                    what += "Remove " + std::to_string(index);
                    ASSERT_EQ(kept.Remove(index), reference.Remove(index)) << what;
                    break;
                }
                case 1: {
                    what += "Undo Remove";
                    ASSERT_EQ(kept.UndoRemove(), reference.UndoRemove()) << what;
                    break;
                }
                case 2: {
                    const int direction = draw(2) ? 1 : -1;
                    what += "Move " + std::to_string(index) + " by " + std::to_string(direction);
                    ASSERT_EQ(kept.Move(index, direction), reference.Move(index, direction)) << what;
                    break;
                }
                case 3: {
                    std::string record = anyEvent();
                    const std::string name = EventRecord::Parse(record).name;
                    // A record that is more than one event of the text.
                    if (draw(8) == 0) record += kEventSeparator + (draw(2) ? anyEvent() : "");
                    const bool editing = draw(2);
                    what += "Commit " + record + (editing ? " over " + std::to_string(index) : "");
                    ASSERT_EQ(kept.Commit(name, record, editing, index), reference.Commit(name, record, editing, index))
                        << what;
                    break;
                }
                case 4:
                case 5: {
                    // A drag: one entry taken out and put back elsewhere.
                    auto entries = kept.Entries();
                    if (entries.empty()) break;
                    const int from = draw(entries.size()), to = draw(entries.size());
                    const std::string moved = entries[from];
                    entries.erase(entries.begin() + from);
                    entries.insert(entries.begin() + to, moved);
                    what += "Sync after a drag from " + std::to_string(from) + " to " + std::to_string(to);
                    kept.Sync(entries);
                    reference.Sync(entries);
                    break;
                }
                case 6: {
                    // Any other list: shuffled, an entry dropped or doubled, one
                    // that names no event.
                    auto entries = kept.Entries();
                    std::shuffle(entries.begin(), entries.end(), draws);
                    if (!entries.empty() && draw(2)) entries.erase(entries.begin() + draw(entries.size()));
                    if (!entries.empty() && draw(2)) entries.push_back(entries[draw(entries.size())]);
                    if (draw(2)) entries.insert(entries.begin(), "Nobody - 9, 9");
                    what += "Sync of another order";
                    kept.Sync(entries);
                    reference.Sync(entries);
                    break;
                }
                case 7: {
                    what += "Sync of the list as it is";
                    const auto entries = kept.Entries();
                    kept.Sync(entries);
                    reference.Sync(entries);
                    break;
                }
                case 8: {
                    // Written by someone else between two commands: added to,
                    // replaced, or one byte of the first event changed in place
                    // (the text keeps its length).
                    const std::string outsides[] = {kEventSeparator + anyEvent(), start,
                                                    std::string(1, kEventSeparator)};
                    const std::string outside = outsides[draw(3)];
                    what += "outside write";
                    const std::size_t first = text.find(kEventSeparator);
                    if (draw(3) == 0 && first != std::string::npos && first + 1 < text.size()) {
                        const std::string byte = draw(2) ? "C" : "9";
                        writeOutside(first + 1, 1, byte);
                        reference.text.replace(first + 1, 1, byte);
                    } else if (draw(2)) {
                        writeOutside(text.size(), 0, outside);
                        reference.text += outside;
                    } else {
                        writeOutside(0, text.size(), outside);
                        reference.text = outside;
                    }
                    break;
                }
            }
            ExpectSameAsRereading(kept, text, removed, reference, names, what);
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace
}  // namespace mv
