// The index of the user variables against a walk of their text, and the
// text against the edit that rebuilds it entry by entry, over random
// sequences of changes.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "state/game_state.h"
#include "state/user_variables.h"
#include "state/value_of.h"

namespace mv {
namespace {

// Names and values that reach the variables, separators included: a typed
// answer may hold "|" or "=", a name may hold anything after its "&".
const std::array<std::string, 8> kNames = {"a", "b", "Door", "Custom Answer", "", "x|y", "k=v", "Quest 12"};
const std::array<std::string, 9> kValues = {"0", "1", "-2.5", "word", "", "2=3", "p|q", "v|", "|"};
// Texts loaded whole with Assign: empty entries, a name with no "=", an entry with the empty name,
// a trailing "|", repeated names, and a value holding a further "=".
const std::array<std::string, 6> kLoadedTexts = {
    "", "|a=1|b=2", "|a=1||b=2|a=3", "a=1|nameonly|=5|", "|Door=0|Door=1|Quest 12=4=x", "||"};

// The edit as the whole text is walked and rebuilt.
void EditByWalking(std::string& text, std::string_view name, const UserVariableChange& change) {
    // The rebuilt text. Each kept entry gets a leading "|", so "a=1|nameonly|=5|" becomes
    // "|a=1|nameonly|=5": the missing leading separator is added and the empty entries are
    // dropped.
    std::string after;
    // Set once any entry's name matches, even if the change then keeps it. A change that keeps
    // every entry therefore appends nothing.
    bool found = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('|', pos);
        // The last entry has no closing "|". Setting end to the size and pos to end + 1 then ends
        // the loop.
        if (end == std::string::npos) end = text.size();
        const std::string_view entry = std::string_view(text).substr(pos, end - pos);
        pos = end + 1;
        // Empty entries, from "||" or a leading or trailing "|", vanish from the rebuilt text.
        if (entry.empty()) continue;
        const std::size_t eq = entry.find('=');
        std::optional<std::string> value;
        // The name is the text before the first "=", so "Quest 12=4=x" matches "Quest 12" with old
        // value "4=x". An entry with no "=" never matches, even when its whole text is the name.
        if (eq != std::string_view::npos && entry.substr(0, eq) == name) {
            found = true;
            // The change is called once for each matching entry, with that entry's own old value,
            // so duplicates are rewritten one by one.
            value = change(entry.substr(eq + 1));
        }
        after += '|';
        // A new value rewrites the entry as name=value. No value keeps the entry's text exactly as
        // it was.
        after += value ? name : entry;
        if (value) after += "=" + *value;
    }
    if (!found) {
        // Only an absent name asks the change with no old value. A result is appended at the end,
        // and no result leaves the text unchanged.
        if (auto value = change(std::nullopt)) after += "|" + std::string(name) + "=" + *value;
    }
    text = after;
}

// Compares the list's own Find with a search over its text, for every name in kNames, including
// names never set.
void ExpectIndexMatchesTheText(const UserVariableList& vars, const std::string& step) {
    for (const std::string& name : kNames)
        EXPECT_EQ(vars.Find(name), FindUserVariable(vars.text(), name)) << step << ", name \"" << name << "\"";
}

TEST(UserVariableList, IndexAndTextFollowEveryKindOfChange) {
    // A fixed seed makes every run draw the same 40 sequences of 60 steps.
    std::mt19937 draw(36);
    auto pick = [&draw](const auto& from) -> const auto& { return from[draw() % from.size()]; };
    // One state serves every sequence. ValueOf only reads it here, for built-in names such as
    // "&Player Gold" among the possible operands.
    GameState state;
    for (int sequence = 0; sequence < 40; ++sequence) {
        UserVariableList vars;
        std::string expected;
        // Once any check has failed, the remaining steps are skipped, so the first mismatch is the
        // one reported.
        for (int step = 0; step < 60 && !testing::Test::HasFailure(); ++step) {
            const std::string& name = pick(kNames);
            const std::string& value = pick(kValues);
            std::string what;
            switch (draw() % 8) {
            case 0:
                what = "set " + name + " to " + value;
                vars.Set(name, value);
                // The change ignores the old value, so every entry of the name gets the value, or
                // one entry is appended.
                EditByWalking(expected, name, [&](auto) { return value; });
                break;
            case 1: {
                // An add that reads other variables while it works, creating
                // them, as the Change Variable action does: what it creates
                // is not kept.
                what = "add to " + name;
                const std::string& other = pick(kNames);
                // With a live list, the change reads "&other" from the very list being edited,
                // which may create that variable mid-edit. The model passes nullptr and reads
                // nothing, so the expected text never holds it. For example, an old value "1" and
                // value "2" give "12", and an absent name gives "2".
                auto add = [&](UserVariableList* live) {
                    return [&, live](std::optional<std::string_view> old) -> std::optional<std::string> {
                        if (live) ValueOf(state, *live, GameValue::Text("&" + other));
                        if (!old) return value;
                        return std::string(*old) + value;
                    };
                };
                vars.Edit(name, add(&vars));
                EditByWalking(expected, name, add(nullptr));
                break;
            }
            case 2:
                what = "leave " + name + " as it was";
                // Keeping every entry must leave the text byte for byte as it was, and must not
                // append a missing name.
                vars.Edit(name, [](auto) { return std::nullopt; });
                EditByWalking(expected, name, [](auto) { return std::nullopt; });
                break;
            case 3:
                what = "read " + name;
                ValueOf(state, vars, GameValue::Text("&" + name));
                // A read appends name=0 only when no entry holds the name. An entry that exists,
                // even with a value other than 0, is left alone.
                if (!FindUserVariable(expected, name)) expected += "|" + name + "=0";
                break;
            case 4:
                what = "append " + name;
                vars.Append(name, value);
                // Append adds an entry even when the name is already there, so later edits must
                // handle duplicates.
                expected += "|" + name + "=" + value;
                break;
            case 5:
                // The loaded text is expected verbatim. Assign keeps "a=1|nameonly|=5|" as it is,
                // and only a later edit rebuilds it.
                expected = pick(kLoadedTexts);
                what = "load " + expected;
                vars.Assign(expected);
                break;
            case 6:
                what = "new game";
                vars.Clear();
                expected.clear();
                break;
            case 7: {
                // Built aside and put in place, as the map entry does.
                what = "copy and set " + name;
                UserVariableList aside = vars;
                aside.Set(name, value);
                // The index must come along with the copy and survive the move into vars, or the
                // next index check fails.
                vars = std::move(aside);
                EditByWalking(expected, name, [&](auto) { return value; });
                break;
            }
            }
            // ASSERT stops the test at the first wrong text, so the index is then compared only
            // against a text already known to be right.
            ASSERT_EQ(vars.text(), expected) << what;
            ExpectIndexMatchesTheText(vars, what);
        }
    }
}

TEST(UserVariableList, ReadingWithoutCreatingGivesWhatValueOfGives) {
    GameState state;
    UserVariableList vars("|n=7|w=word");
    // A missing variable peeks as 0 without gaining an entry.
    EXPECT_EQ(ValueWithoutCreating(state, vars, GameValue::Text("&missing")), GameValue::Number(0));
    EXPECT_EQ(vars.text(), "|n=7|w=word");
    for (const char* operand : {"&n", "&w", "&missing", "12", "&Player Gold"}) {
        const GameValue peeked = ValueWithoutCreating(state, vars, GameValue::Text(operand));
        // Peeking comes first each time, so ValueOf has not yet created "missing" when it is
        // peeked. The operands cover a number, a text, a missing variable, a literal and a
        // built-in name.
        EXPECT_EQ(ValueOf(state, vars, GameValue::Text(operand)), peeked) << operand;
    }
    // Only ValueOf's read of "&missing" added an entry. The literal and the built-in name added
    // none.
    EXPECT_EQ(vars.text(), "|n=7|w=word|missing=0");
}

}  // namespace
}  // namespace mv
