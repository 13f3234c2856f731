/*
 * Checks the event text format. A list splits at \xDC bytes into records, and each record splits
 * at \xA3 into a name, a trigger of the form column;row, conditions and a raw actions string. Each
 * condition is led by \xF4 and splits at ":" into left, operator and right. The tests parse sample
 * texts, check the fields and DisplayText, and require Build to give back the very bytes that were
 * read, including empty and malformed records. EventTrigger's kind depends only on the exact texts
 * "-1;-1" and "-2;-2", and EventRefList reads and writes comma-separated reference lists.
 */
#include "formats/event_records.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

// "Ü", "£" and "ô" are single Windows-1252 bytes.
const std::string kOldMan =
    "Old Man\xA3-1;-1\xA3\xF4&Talked:==:0\xA3*Old Man;Welcome, stranger.^2*&Talked: = :1^1";
// The \xA3 escape is closed off as a literal of its own because a hex escape runs on through any
// hex digits and would swallow the 1 and 2 of "12;7". This record carries two conditions, each led
// by \xF4.
const std::string kGuard = "Guard\xA3" "12;7\xA3\xF4&Gold:>=:100\xF4&Door:<>:1\xA3*Guard;Halt!^2";
// This event has no conditions and no actions, so the record ends in two empty fields, and Build
// must still write both \xA3 separators.
const std::string kOpenGate = "Open Gate\xA3-2;-2\xA3\xA3";

TEST(EventRecord, CompleteRecordReadsItsFieldsAndWritesTheSameBytes) {
    const EventRecord r = EventRecord::Parse(kOldMan);
    EXPECT_EQ(r.name, "Old Man");
    EXPECT_EQ(r.trigger.kind(), EventTrigger::Kind::PlayerEnters);
    ASSERT_EQ(r.conditions.size(), 1u);
    EXPECT_EQ(r.conditions[0], (EventIf{"&Talked", "==", "0"}));
    // Actions stay one raw string, so the blanks in ": = :" and the ^ and * marks come back
    // untouched.
    EXPECT_EQ(r.actions, "*Old Man;Welcome, stranger.^2*&Talked: = :1^1");
    EXPECT_EQ(r.Build(), kOldMan);
    EXPECT_EQ(r.DisplayText(), "Old Man - Player Enters");
}

TEST(EventRecord, EventWithoutConditionsOrActionsKeepsItsEmptyFields) {
    const EventRecord r = EventRecord::Parse(kOpenGate);
    EXPECT_TRUE(r.conditions.empty());
    EXPECT_TRUE(r.actions.empty());
    EXPECT_EQ(r.Build(), kOpenGate);
    EXPECT_EQ(r.DisplayText(), "Open Gate - Call Activation");
    // Built from its fields alone, the record gives the same bytes, so Build writes all four
    // fields and their separators even when the last two are empty.
    EXPECT_EQ((EventRecord{"Open Gate", EventTrigger::CallActivation(), {}, ""}).Build(), kOpenGate);
}

TEST(EventRecord, MalformedRecordsReadWithEmptyFieldsAndIgnoreExtras) {
    const EventRecord lonely = EventRecord::Parse("Lonely");
    EXPECT_EQ(lonely.name, "Lonely");
    EXPECT_EQ(lonely.trigger.text, "");
    EXPECT_TRUE(lonely.conditions.empty());
    // With no separator at all the whole text is the name, and Build pads it back to four fields
    // with three \xA3 bytes.
    EXPECT_EQ(lonely.Build(), "Lonely\xA3\xA3\xA3");

    const EventRecord extra = EventRecord::Parse("A\xA3" "1;2\xA3\xA3*x^9\xA3surplus");
    // A fifth field is dropped on reading, so actions holds only the fourth piece.
    EXPECT_EQ(extra.actions, "*x^9");

    // A condition with fewer than two ":" reads its missing parts as empty.
    const EventRecord shortIf = EventRecord::Parse("B\xA3-1;-1\xA3\xF4&Flag\xA3");
    ASSERT_EQ(shortIf.conditions.size(), 1u);
    EXPECT_EQ(shortIf.conditions[0], (EventIf{"&Flag", "", ""}));
}

TEST(EventList, RoundTripsInOrderAndShowsEachEvent) {
    // Each event is led by \xDC, so Build reproduces the leading separator, and an empty list
    // builds to the empty string.
    const std::string text = "\xDC" + kGuard + "\xDC" + kOldMan + "\xDC" + kOpenGate;
    const EventList list = EventList::Parse(text);
    ASSERT_EQ(list.events.size(), 3u);
    EXPECT_EQ(list.events[0].DisplayText(), "Guard - 12, 7");
    EXPECT_EQ(list.events[1].DisplayText(), "Old Man - Player Enters");
    EXPECT_EQ(list.events[2].DisplayText(), "Open Gate - Call Activation");
    EXPECT_EQ(list.events[0].conditions.size(), 2u);
    EXPECT_EQ(list.Build(), text);
    EXPECT_EQ(EventList{}.Build(), "");
}

TEST(EventList, EmptyElementsYieldNoEvent) {
    const struct {
        std::string text;
        std::size_t events;
    } cases[] = {
        {"", 0},
        {"\xDC", 0},
        {"\xDC\xDC", 0},
        {"\xDC" + kOpenGate + "\xDC", 1},
        {"\xDC\xDC" + kOpenGate + "\xDC\xDC" + kGuard, 2},
        {kOpenGate, 1},  // no leading separator
    };
    // Empty pieces from doubled, leading or trailing \xDC bytes are skipped, and every event that
    // is kept has a non-empty name.
    for (const auto& c : cases) {
        const EventList list = EventList::Parse(c.text);
        EXPECT_EQ(list.events.size(), c.events) << c.text;
        for (const EventRecord& r : list.events) EXPECT_FALSE(r.name.empty());
    }
}

TEST(EventTrigger, OnlyTheExactSpecialTextsAreSpecial) {
    using K = EventTrigger::Kind;
    const struct {
        const char* text;
        K kind;
        const char* shown;
    } cases[] = {
        {"12;7", K::Tile, "12, 7"},
        {"0;0", K::Tile, "0, 0"},
        {"-1;-1", K::PlayerEnters, "Player Enters"},
        {"-2;-2", K::CallActivation, "Call Activation"},
        {"-1;-2", K::Tile, "-1, -2"},
        {"1;-1", K::Tile, "1, -1"},
        {"-1;-1 ", K::Tile, "-1, -1 "},
        {"5", K::Tile, "5, "},  // no ";": the row reads as empty
    };
    // Only "-1;-1" and "-2;-2" exactly are special; a trailing blank or mixed signs make a tile,
    // and Build returns the stored text whatever its kind.
    for (const auto& c : cases) {
        const EventTrigger t = EventTrigger::Parse(c.text);
        EXPECT_EQ(t.kind(), c.kind) << c.text;
        EXPECT_EQ(t.PositionText(), c.shown) << c.text;
        EXPECT_EQ(t.Build(), c.text);
    }
    EXPECT_EQ(EventTrigger::Tile(12, 7).text, "12;7");
    EXPECT_EQ(EventTrigger::FromPositionLabel("12, 7").text, "12;7");
    EXPECT_EQ(EventTrigger::PlayerEnters().text, "-1;-1");
    EXPECT_EQ(EventTrigger::CallActivation().text, "-2;-2");
    EXPECT_EQ(EventTrigger::kCaptions[static_cast<int>(K::Tile)], "Player Touchs Tile");
}

TEST(EventIf, EveryOperatorRoundTripsAndShows) {
    for (const ConditionOperator& op : kConditionOperators) {
        const std::string text = "&Gold:" + std::string(op.text) + ":100";
        const EventIf c = EventIf::Parse(text);
        EXPECT_EQ(c.op, op.text);
        EXPECT_EQ(c.Build(), text);
        EXPECT_EQ(c.ShownText(), "&Gold " + std::string(op.text) + " 100");
    }
    EXPECT_EQ(kConditionOperators[0].text, ">=");
    EXPECT_EQ(kConditionOperators[2].caption, "is Equal to");
    EXPECT_EQ(kConditionOperators[3].caption, "is Less than ");

    // Conditions keep their order; empty pieces between them are skipped.
    const EventRecord r = EventRecord::Parse("E\xA3" "1;1\xA3\xF4\xF4&A:<:1\xF4&B:>:2\xF4\xA3");
    ASSERT_EQ(r.conditions.size(), 2u);
    EXPECT_EQ(r.conditions[0].left, "&A");
    EXPECT_EQ(r.conditions[1].left, "&B");
}

TEST(EventRefList, SplitsAtCommasTrimsBlanksAndJoinsWithCommaBlank) {
    const EventRefList refs = EventRefList::Parse("\\events\\guard.mve, Open Gate");
    EXPECT_EQ(refs.refs, (std::vector<std::string>{"\\events\\guard.mve", "Open Gate"}));
    EXPECT_EQ(refs.Build(), "\\events\\guard.mve, Open Gate");
    EXPECT_TRUE(EventRefList::IsSavedEventPath(refs.refs[0]));
    EXPECT_FALSE(EventRefList::IsSavedEventPath(refs.refs[1]));

    EXPECT_EQ(EventRefList::Parse("  a ,b,, c ").refs, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(EventRefList::Parse("").refs.empty());

    // Appending to an empty list gives the reference alone; otherwise it is joined to the list
    // with ", ".
    EXPECT_EQ(EventRefList::Append("", "Open Gate"), "Open Gate");
    EXPECT_EQ(EventRefList::Append("Open Gate", "\\events\\x.mve"), "Open Gate, \\events\\x.mve");
}

}  // namespace
}  // namespace mv
