/*
 * Tests how a single event is saved to a file and loaded back: an EventEditState is filled,
 * checked with CheckSave, written by SaveEvent, then read with ReadSavedEventFile or
 * LoadSavedEvent and filled into a second state. LoadSavedEvent gives a variant holding either an
 * EventRecord or a string reason, and each test checks which of the two it holds. Every test works
 * in a temporary folder that SetUp creates and TearDown removes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "editor/events/event_edit_state.h"
#include "editor/events/saved_event_io.h"
#include "formats/saved_event_file.h"
#include "formats/single_item_file.h"

namespace mv {
namespace {

namespace fs = std::filesystem;

class SavedEvent : public ::testing::Test {
protected:
    // The process id in the name keeps test processes running at the same time apart; tests within
    // one process share the name, which is safe only because TearDown removes the folder after
    // each test.
    fs::path dir = fs::temp_directory_path() / ("mv_saved_event_" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream is flushed and closed at the end of the statement, so the bytes are on
    // disk before the next line reads them.
    void WriteBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
};

// Each case pairs a trigger option with the label it shows and the text it stores: option 0 with
// "12, 7" stores "12;7", while options 1 and 2 show "None" and store "-1;-1" and "-2;-2".
TEST_F(SavedEvent, RoundTripOfTriggersConditionsAndActions) {
    struct Case {
        int option;
        std::string label;
        std::string stored;
    };
    for (const auto& c : std::vector<Case>{{0, "12, 7", "12;7"}, {1, "None", "-1;-1"}, {2, "None", "-2;-2"}}) {
        EventEditState s;
        s.name = "Chest";
        s.triggerOption = c.option;
        s.positionLabel = c.label;
        s.BeginAddCondition();
        s.AddCondition("&Gold", 0, "100");
        s.EventActionsText = "*Bob;Hello^2*&Keys: += :1^1";
        // An empty result lets the save go on; a refusal comes back as its text, as the no-name
        // test compares it with kNoEventNameText.
        ASSERT_FALSE(s.CheckSave());
        std::string error;
        // On failure SaveEvent fills error, which is streamed into the assertion message.
        ASSERT_TRUE(SaveEvent(dir / "chest.mve", s.Record(), &error)) << error;
        EXPECT_EQ(ReadSavedEventFile(dir / "chest.mve")->trigger.text, c.stored);

        // The two 20s are the size of the level the trigger must fall inside: 19;19 loads into it
        // and 20;3 is refused.
        auto loaded = LoadSavedEvent(dir / "chest.mve", 20, 20);
        ASSERT_TRUE(std::holds_alternative<EventRecord>(loaded)) << std::get<std::string>(loaded);
        EventEditState other;
        other.EditingEvent = true;  // an editor opened by Edit turns into a new event
        other.Fill(std::get<EventRecord>(loaded));
        // Equal records show that Fill followed by Record reproduces everything saved; the next
        // two checks show the label and option are derived back from the stored trigger text
        // alone.
        EXPECT_EQ(other.Record(), s.Record());
        EXPECT_EQ(other.positionLabel, c.label);
        EXPECT_EQ(other.triggerOption, c.option);
    }
}

TEST_F(SavedEvent, AnEventWithoutANameIsNotSaved) {
    EventEditState s;
    EXPECT_EQ(s.CheckSave(), kNoEventNameText);
}

TEST_F(SavedEvent, DamagedFilesAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::string bytes;  // nothing written when empty
    };
    const std::vector<Case> cases = {
        {"missing file", ""},
        {"no item", "\r\n"},
        {"three fields", FormatSingleItemFile("A\xA3" "1;1\xA3")},
        {"tile trigger without ;", FormatSingleItemFile("A\xA3" "12\xA3\xA3*a;b^2")},
        {"a fourth field separator", FormatSingleItemFile("A\xA3" "1;1\xA3\xA3*a;b\xA3" "2")},
        {"a condition without its parts", FormatSingleItemFile("A\xA3" "1;1\xA3\xF4&Gold\xA3")},
        {"an empty condition", FormatSingleItemFile("A\xA3" "1;1\xA3\xF4\xF4&Gold:>=:1\xA3")},
        {"an action without a code", FormatSingleItemFile("A\xA3" "1;1\xA3\xA3*a;b")},
        {"an action of no known kind", FormatSingleItemFile("A\xA3" "1;1\xA3\xA3*a;b^0")},
        {"an empty action", FormatSingleItemFile("A\xA3" "1;1\xA3\xA3**a;b^2")},
        {"an event separator in a message", FormatSingleItemFile("A\xA3" "1;1\xA3\xA3*a;b\xDC" "c^2")},
        {"an event separator in the name", FormatSingleItemFile("A\xDC" "B\xA3" "1;1\xA3\xA3")},
        {"a shop name holding a reserved character", FormatSingleItemFile("A\xA3" "1;1\xA3\xA3*%1%1%1%Ye|Shop%Hi%^4")},
        {"a second item", "\"A\xA3" "1;1\xA3\xA3\",\"B\"\r\n"},
        {"a double quote inside the event", "\"A\xA3" "1;1\xA3\xA3*a;b^2\"c\"\r\n"},
    };
    for (const auto& c : cases) {
        // Every case reuses one path, so the previous case's file is removed first; otherwise the
        // "missing file" case, which writes nothing, would read stale bytes.
        const fs::path p = dir / "bad.mve";
        fs::remove(p);
        if (!c.bytes.empty()) WriteBytes(p, c.bytes);
        auto loaded = LoadSavedEvent(p, 20, 20);
        ASSERT_TRUE(std::holds_alternative<std::string>(loaded)) << c.what;
        // A refusal must carry a reason, not just an empty string.
        EXPECT_FALSE(std::get<std::string>(loaded).empty()) << c.what;
    }
}

// The trigger of a saved event is a cell of the level it is loaded into: the
// game refuses to enter a map whose event lies anywhere else ("is not a
// number", "lies outside the map grids").
TEST_F(SavedEvent, ATileTriggerThatIsNoCellOfTheLevelIsRefused) {
    struct Case {
        const char* trigger;
        bool loads;
    };
    // Cells run from 0 to 19 in a 20 x 20 level. 4294967296 is 2^32, which a reading that wrapped
    // at 32 bits would turn into 0, a valid cell; 1e400 is beyond the range of a double; 2.5, a
    // third part and an empty side are not whole coordinates.
    const std::vector<Case> cases = {
        {"0;0", true},           {"19;19", true},       {"7;3", true},
        {"abc;def", false},      {"4294967296;3", false}, {"3;4294967296", false},
        {"700;3", false},        {"20;3", false},       {"3;20", false},
        {"-1;-2", false},        {"2.5;3", false},      {"1;2;3", false},
        {"1e400;3", false},      {";3", false},         {"3;", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        const fs::path p = dir / "trigger.mve";
        WriteBytes(p, FormatSingleItemFile(std::string("Gate\xA3") + c.trigger + "\xA3\xA3*a;b^2"));
        const auto loaded = LoadSavedEvent(p, 20, 20);
        EXPECT_EQ(std::holds_alternative<EventRecord>(loaded), c.loads);
        if (!c.loads) {
            // The reason quotes the refused trigger text, so the author can see which value
            // failed.
            EXPECT_NE(std::get<std::string>(loaded).find(c.trigger), std::string::npos);
        }
    }
    // The special triggers belong to no cell.
    for (const char* special : {"-1;-1", "-2;-2"}) {
        // The special triggers load even into an 18 x 17 level, whereas -1;-2 above is refused, so
        // only these two exact pairs escape the cell check.
        WriteBytes(dir / "special.mve", FormatSingleItemFile(std::string("Gate\xA3") + special + "\xA3\xA3"));
        EXPECT_TRUE(std::holds_alternative<EventRecord>(LoadSavedEvent(dir / "special.mve", 18, 17))) << special;
    }
}

}  // namespace
}  // namespace mv
