/*
 * Tests for EventEditState, the editor state used to build one event: its action list text, its
 * condition string, and the frames (condition dialog, action chooser, action editor) that block
 * other commands while one is open. Each test drives a fresh state through paired calls, such as
 * BeginAddAction then StoreAction or BeginEditAction then StoreAction. It then reads the results
 * back through helpers like ActionDisplayLines, ConditionLines and LevelEventEntries. Most tests
 * are tables of cases, and each failure is tagged with that case's description or text. Free
 * checks such as CheckEventText and BehindCombatNotice are tested beside the state.
 */
#include <gtest/gtest.h>

#include "editor/events/action_list_rules.h"
#include "editor/events/event_edit_state.h"
#include "editor/events/event_text_checks.h"
#include "formats/event_records.h"

namespace mv {
namespace {

// Fixes the speaker so tests vary only the text; the stored form is "*Bob;text^2", as the record
// table below shows.
ActionData Msg(const std::string& text) { return MessageAction{"Bob", text}; }

TEST(EventEditState, BusyAndEditingActionRules) {
    // Which commands act in each state of the small frames.
    struct Case {
        const char* what;
        // Puts a fresh state into the frame under test; the table's lambdas capture nothing, so
        // they convert to this plain function pointer.
        void (*enter)(EventEditState&);
        // True means the command acted. In the nothing-open row every command acts, and in each
        // open frame none does.
        bool done, addCondition, removeAction, moveAction, editAction;
        EventEditState::AddAction addAction;
    };
    const std::vector<Case> cases = {
        {"nothing open", [](EventEditState&) {}, true, true, true, true, true, EventEditState::AddAction::Opened},
        {"condition dialog", [](EventEditState& s) { s.BeginAddCondition(); }, false, false, false, false, false,
         EventEditState::AddAction::Ignored},
        {"action chooser", [](EventEditState& s) { s.BeginAddAction(); }, false, false, false, false, false,
         EventEditState::AddAction::Ignored},
        {"action being edited", [](EventEditState& s) { s.BeginEditAction(0); }, false, false, false, false, false,
         EventEditState::AddAction::RefusedEditing},
    };
    for (const auto& c : cases) {
        // The state is rebuilt before every command because commands change it (Commit appends,
        // RemoveAction shortens), so one check cannot leak into the next. Two actions are needed
        // so MoveAction(0, +1) has a place to go and BeginEditAction(1) has a second index.
        auto fresh = [&] {
            EventEditState s;
            s.name = "E";
            s.EventActionsText = AppendAction(AppendAction("", Msg("one")), Msg("two"));
            c.enter(s);
            return s;
        };
        std::string events;
        EventEditState s = fresh();
        // Commit returns a message only when it refuses, so an empty optional means the event was
        // committed.
        EXPECT_EQ(!s.Commit(events).has_value(), c.done) << c.what;
        s = fresh();
        EXPECT_EQ(s.BeginAddCondition(), c.addCondition) << c.what;
        s = fresh();
        EXPECT_EQ(s.RemoveAction(0), c.removeAction) << c.what;
        s = fresh();
        // MoveAction returns the action's new index, which is 1 when index 0 moves down by one.
        EXPECT_EQ(s.MoveAction(0, +1) == 1, c.moveAction) << c.what;
        s = fresh();
        EXPECT_EQ(s.BeginEditAction(1).has_value(), c.editAction) << c.what;
        s = fresh();
        EXPECT_EQ(s.BeginAddAction(), c.addAction) << c.what;
    }
}

TEST(EventEditState, AnActionPutBehindACombatIsToldItWillNotRun) {
    // The game drops whatever follows a Combat action.
    const ActionData fight = CombatAction{"Orc-Warrior", "", ""};
    // 'C' becomes a Combat action; any other letter becomes a message whose text is that letter.
    auto list = [&](std::initializer_list<char> kinds) {
        std::string text;
        for (char k : kinds) text = AppendAction(text, k == 'C' ? fight : Msg(std::string(1, k)));
        return text;
    };
    struct Case {
        const char* what;
        std::string before, after;
        bool told;
    };
    // A notice is due only when an edit leaves an action behind a Combat that was not behind one
    // before. Swapping two actions that were both already behind it stays silent, but a second
    // Combat placed after the first counts.
    const Case cases[] = {
        {"a Combat added last", list({'a'}), list({'a', 'C'}), false},
        {"an action added after a Combat", list({'C'}), list({'C', 'a'}), true},
        {"a second Combat added after one", list({'C'}), list({'C', 'C'}), true},
        {"a Combat moved up over an action", list({'a', 'C'}), list({'C', 'a'}), true},
        {"an action moved down past a Combat", list({'a', 'C', 'b'}), list({'C', 'a', 'b'}), true},
        {"an action moved up out of the Combat's shadow", list({'C', 'a'}), list({'a', 'C'}), false},
        {"two actions swapped behind a Combat", list({'C', 'a', 'b'}), list({'C', 'b', 'a'}), false},
        {"an action added where there is no Combat", list({'a'}), list({'a', 'b'}), false},
    };
    for (const Case& c : cases) {
        const auto notice = BehindCombatNotice(c.before, c.after);
        EXPECT_EQ(notice.has_value(), c.told) << c.what;
        if (notice) EXPECT_EQ(*notice, kBehindCombatText);
    }
}

TEST(EventEditState, ANewEventNeverReplacesTheEventOpenForEditing) {
    // Edit an event, leave through the level editor's Events menu (nothing
    // is committed), then Create a new one and commit it.
    std::string events;
    // The record's trigger "1;1" appears as "1, 1" in the entry list below.
    events += kEventSeparator + EventRecord{"Old", EventTrigger::Parse("1;1"), {}, "*a;b^2"}.Build();
    EventEditState s;
    ASSERT_TRUE(s.OpenForEdit(events, 0));
    ASSERT_TRUE(s.EditingEvent);
    // Starting a new event must drop the edit target, so the commit appends "New - 0, 0" rather
    // than overwriting Old.
    s.StartNewEvent();
    s.name = "New";
    ASSERT_FALSE(s.Commit(events).has_value());
    EXPECT_EQ(LevelEventEntries(events), (std::vector<std::string>{"Old - 1, 1", "New - 0, 0"}));
}

TEST(EventEditState, LeavingAnEventClosesItsActionEditor) {
    // Edit the first action of one event, Cancel the event creator; a later
    // OK in another event must add to that event, not rewrite position 0.
    EventEditState s;
    s.EventActionsText = AppendAction("", Msg("first"));
    ASSERT_TRUE(s.BeginEditAction(0));
    // Without this reset, the open edit of position 0 would carry into the next event and a later
    // OK would overwrite its first action.
    s.LeaveEvent();
    EXPECT_FALSE(s.EditingAction);
    EXPECT_FALSE(s.EventCreatorBusy);
    EXPECT_EQ(s.openFrame, EventFrame::None);

    s.StartNewEvent();
    s.EventActionsText = AppendAction("", Msg("other event"));
    // This is the add path: the chooser opens, a frame is picked, and StoreAction appends to the
    // list rather than replacing an entry.
    ASSERT_EQ(s.BeginAddAction(), EventEditState::AddAction::Opened);
    s.ChooseActionFrame(EventFrame::Message);
    s.StoreAction(Msg("added"));
    EXPECT_EQ(ActionDisplayLines(s.EventActionsText),
              (std::vector<std::string>{"Message(other event)", "Message(added)"}));
}

TEST(EventEditState, EditingAnActionRewritesOnlyThatAction) {
    EventEditState s;
    for (const char* t : {"a", "b", "c", "d"}) s.EventActionsText = AppendAction(s.EventActionsText, Msg(t));
    // Index 2 is the third action; storing while it is open replaces only that entry and closes
    // the editor.
    ASSERT_TRUE(s.BeginEditAction(2));
    // Add Action is refused while the third action is open.
    EXPECT_EQ(s.BeginAddAction(), EventEditState::AddAction::RefusedEditing);
    s.StoreAction(Msg("C"));
    EXPECT_EQ(ActionDisplayLines(s.EventActionsText),
              (std::vector<std::string>{"Message(a)", "Message(b)", "Message(C)", "Message(d)"}));
    EXPECT_FALSE(s.EditingAction);
    EXPECT_FALSE(s.EventCreatorBusy);

    // Moves past either end return -1. In the expected list, MoveAction(3, -1) puts d above C,
    // giving a b d C, and removing index 0 leaves b d C.
    EXPECT_EQ(s.MoveAction(0, -1), -1);
    EXPECT_EQ(s.MoveAction(3, +1), -1);
    EXPECT_EQ(s.MoveAction(-1, +1), 0);
    EXPECT_EQ(s.MoveAction(3, -1), 2);
    EXPECT_TRUE(s.RemoveAction(0));
    EXPECT_EQ(ActionDisplayLines(s.EventActionsText),
              (std::vector<std::string>{"Message(b)", "Message(d)", "Message(C)"}));
}

TEST(EventEditState, Conditions) {
    EventEditState s;
    ASSERT_TRUE(s.BeginAddCondition());
    // An empty value is refused with kAllInfoText, and the dialog stays open, so the same dialog
    // can accept the corrected input.
    EXPECT_EQ(s.AddCondition("&Gold", 0, ""), kAllInfoText);
    EXPECT_TRUE(s.EventCreatorBusy);
    // Operator index 0 is shown as >= and index 2 as ==, as ConditionLines reports below.
    EXPECT_FALSE(s.AddCondition("&Gold", 0, "100").has_value());
    EXPECT_EQ(s.EventIfs, "\xF4&Gold:>=:100");
    // Duplicate conditions are kept, in the order they were added.
    s.BeginAddCondition();
    s.AddCondition("&Gold", 0, "100");
    s.BeginAddCondition();
    s.AddCondition("&Key", 2, "1");
    EXPECT_EQ(s.ConditionLines(), (std::vector<std::string>{"&Gold >= 100", "&Gold >= 100", "&Key == 1"}));
    // Removing by the display line drops every copy that matches, so both Gold lines go.
    s.RemoveCondition("&Gold >= 100");
    EXPECT_EQ(s.ConditionLines(), (std::vector<std::string>{"&Key == 1"}));
}

TEST(EventEditState, RefusesTextsThatWouldBreakTheEvent) {
    struct Case {
        std::string text;
        EventTextPlace place;
        bool refused;
    };
    // The same text can pass in one place and be refused in another: "a:b" is allowed in a Message
    // but refused as a condition operand.
    const std::vector<Case> cases = {
        {"Say \"hi\"", EventTextPlace::Message, true},
        {"a;b", EventTextPlace::Message, true},
        {"a:b", EventTextPlace::Message, false},
        {"line\r\nbreak", EventTextPlace::Message, false},
        {"a*b", EventTextPlace::Journal, true},
        {"x^2", EventTextPlace::ChangeVariable, true},
        {"&a:b", EventTextPlace::ChangeVariable, true},
        {"&Gold", EventTextPlace::ConditionOperand, false},
        {"a:b", EventTextPlace::ConditionOperand, true},
        {"\xF4", EventTextPlace::ConditionOperand, true},
        {"Guard \xA3 1", EventTextPlace::EventName, true},
        {"Guard \xDC", EventTextPlace::EventName, true},
        {"Guard's", EventTextPlace::EventName, false},
        {"Shop|", EventTextPlace::ShopText, true},
        {"50%", EventTextPlace::ShopText, true},
        {"Fine wares", EventTextPlace::ShopText, false},
        {"Yes (Index)", EventTextPlace::Answer, true},
        {"\\events\\a.mve, Door", EventTextPlace::Answer, false},
        {"5)", EventTextPlace::StepArgument, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckEventText(c.text, c.place).has_value(), c.refused) << c.text;
    }
    // The event's own texts are checked where they are committed.
    EventEditState s;
    s.name = "Say \"hi\"";
    std::string events;
    EXPECT_TRUE(s.Commit(events).has_value());
    EXPECT_TRUE(s.CheckSave().has_value());
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(s.BeginAddCondition());
    // A refused operand is not stored at all.
    EXPECT_TRUE(s.AddCondition("&a:b", 2, "1").has_value());
    EXPECT_TRUE(s.EventIfs.empty());
}

TEST(EventEditState, RecordsOfEveryKindAsTheEngineReadsThem) {
    struct Case {
        ActionData data;
        std::string stored;
        std::string line;
    };
    ShopAction shop;
    shop.canRepair = shop.canSell = shop.canBuy = "1";
    // NameToWrite("") gives the shop a default name, which is stored as "Ye Old Shoppe".
    shop.shopName = ShopAction::NameToWrite("");
    // Each record ends with ^ and its kind number, 1 to 9 in table order. Display lines cut long
    // texts: a 21-character message shows its first 20 characters plus "...", while the prompt is
    // cut to 20 characters with no ellipsis. A delay of "0200" is written as 200, and the combat
    // texts are trimmed of spaces.
    const std::vector<Case> cases = {
        {ChangeVariableAction{"&Keys", std::string(ChangeVariableAction::kIncrease), "5"}, "*&Keys: += :5^1",
         "&Keys += 5"},
        {MessageAction{"Bob", "12345678901234567890"}, "*Bob;12345678901234567890^2", "Message(12345678901234567890)"},
        {MessageAction{"Bob", "123456789012345678901"}, "*Bob;123456789012345678901^2",
         "Message(12345678901234567890...)"},
        {WarpAction::FromEditor("\\maps\\cave.mvm", "", ""), "*\\maps\\cave.mvm:0:0^3", "Warp(\\maps\\cave.mvm (0, 0))"},
        {shop, "*%1%1%1%Ye Old Shoppe%%^4", "Shop (Ye Old Shoppe)"},
        {ObjectManipAction{"Player", {}, ObjectManipAction::DelayToWrite("0200")}, "*Player;;200^5", "Move (Player)"},
        {CombatAction::ForNewAction("Rat-Warrior", " Lost ", " \\events\\won.mve "),
         "*Rat-Warrior;Lost;\\events\\won.mve^6", "Combat (Rat-Warrior)"},
        {MultimediaAction{"False", "\\sfx\\old.mid", "True", "door.wav"}, "*False:\\sfx\\old.mid:True:door.wav^7",
         "Change SFX (door.wav)"},
        {GetInputAction{"Which way do you want to go?", {}}, "*Which way do you want to go?;^8",
         "Prompt (Which way do you wan)"},
        {JournalEntry{"", "", ""}, "*;;^9", "Journal ()"},
    };
    for (const auto& c : cases) {
        EventEditState s;
        s.BeginAddAction();
        s.StoreAction(c.data);
        EXPECT_EQ(s.EventActionsText, c.stored);
        EXPECT_EQ(ActionDisplayLines(s.EventActionsText), std::vector<std::string>{c.line});
        // Opened again, the editor gets the same fields back.
        auto reopened = s.BeginEditAction(0);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(*reopened, c.data) << c.stored;
    }
}

}  // namespace
}  // namespace mv
