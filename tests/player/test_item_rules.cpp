// Using and dropping carried items: requirements, uses counted down, the
// first of two equal items, and drops onto the pile of the player's cell.
#include <gtest/gtest.h>

#include "player/item_use.h"
#include "state/game_state.h"

namespace mv {
namespace {

// An item record: name, uses, requirements, events, can drop.
std::string Item(const std::string& name, const std::string& uses, const std::string& requirements = "",
                 const std::string& events = "", const std::string& canDrop = "1") {
    // The six fields are joined by one separator byte; the sixth is fixed here, and only the first
    // five can be set by the caller.
    return name + "\xD6" + uses + "\xD6" + requirements + "\xD6" + events + "\xD6" + canDrop + "\xD6" "1";
}

// Each record is prefixed with "/", the form the player's carried items are held in.
std::string Carried(std::initializer_list<std::string> records) {
    std::string text;
    for (const std::string& r : records) text += "/" + r;
    return text;
}

// The player's level 3 and the variable key=1 are the values the requirement cases compare
// against.
class ItemRules : public testing::Test {
protected:
    void SetUp() override {
        g.Player.PlayerLevel = GameValue::Number(3);
        g.Player.UserVariables.Assign("|key=1");
    }
    GameState g;
};

TEST_F(ItemRules, UsesCountDownAndTheLastUseRemovesTheItem) {
    // Each case gives the stored uses, the listed line built as "Name(uses)", whether the potion
    // is still carried afterwards, and its uses then.
    struct Case {
        const char* uses;
        const char* line;
        bool kept;
        const char* usesAfter;
    } cases[] = {{"1", "Potion(1)", false, ""}, {"3", "Potion(3)", true, "2"},
                 {"0", "Potion(0)", true, "-1"}, {"-2", "Potion(-2)", true, "-3"},
                 // Fractions of uses count down to the value meant, not to 0.30000000000000004.
                 {"1.3", "Potion(1.3)", true, "0.3"}};
    for (const Case& c : cases) {
        // The Rope record comes first and must come through unchanged and in place, so only the
        // named record is touched.
        g.Player.PlayerItems = Carried({Item("Rope", "2"), Item("Potion", c.uses, "", "\\events\\heal.mve, \\events\\b.mve")});
        const ItemUsePlan plan = PlanItemUse(g, c.line);
        // Streaming the stored uses names the failing case in the message, since the loop runs
        // every case through one assertion.
        EXPECT_EQ(plan.outcome, ItemUseOutcome::Used) << c.uses;
        const std::string expected =
            Carried({Item("Rope", "2")}) +
            (c.kept ? Carried({Item("Potion", c.usesAfter, "", "\\events\\heal.mve, \\events\\b.mve")}) : "");
        // Only a stored use of 1 removes the record; 0 goes to -1 and -2 to -3, both kept, and 1.3
        // goes to exactly 0.3.
        EXPECT_EQ(plan.itemsAfter, expected) << c.uses;
        // The event field is split at ", " into separate paths, while eventField keeps the field's
        // text as it was stored.
        EXPECT_EQ(plan.eventPaths, (std::vector<std::string>{"\\events\\heal.mve", "\\events\\b.mve"}));
        EXPECT_EQ(plan.eventField, "\\events\\heal.mve, \\events\\b.mve");
    }
}

TEST_F(ItemRules, RequirementsCompareValuesThroughValueOf) {
    struct Case {
        const char* requirements;
        ItemUseOutcome outcome;
    } cases[] = {
        {"", ItemUseOutcome::Used},
        {"\xF4&Player Level:3", ItemUseOutcome::Used},
        {"\xF4&Player Level:4", ItemUseOutcome::RequirementUnmet},
        {"\xF4&key:1\xF4&Player Level:3", ItemUseOutcome::Used},
        {"\xF4&key:1\xF4&Player Level:2", ItemUseOutcome::RequirementUnmet},
        {"\xF4&unknown:0", ItemUseOutcome::Used},          // declared with 0 on first use
        {"\xF4&key:&Player Level", ItemUseOutcome::RequirementUnmet},  // the value may be a name too
    };
    // Each case replaces the carried items with a single Lamp, but the player's variables are not
    // reset, so they build up across cases.
    for (const Case& c : cases) {
        // A requirement is a marker byte followed by "&name:value"; with two in a row, every one
        // must hold for the outcome to be Used.
        g.Player.PlayerItems = Carried({Item("Lamp", "2", c.requirements)});
        const ItemUsePlan plan = PlanItemUse(g, "Lamp(2)");
        EXPECT_EQ(plan.outcome, c.outcome) << c.requirements;
        // An unmet requirement leaves the planned items the same as the carried ones, so nothing
        // is used up.
        if (c.outcome == ItemUseOutcome::RequirementUnmet) {
            EXPECT_EQ(plan.itemsAfter, g.Player.PlayerItems);
        }
    }
    // Planning has a side effect on the state: the requirement on "unknown" declared that variable
    // with 0 in the player's variables.
    EXPECT_NE(g.Player.UserVariables.text().find("|unknown=0"), std::string::npos);
}

TEST_F(ItemRules, OnlyTheFirstOfTwoEqualItemsIsUsed) {
    // Two "Potion" records with 2 uses that differ only in their events field; the line
    // "Potion(2)" matches both.
    g.Player.PlayerItems = Carried({Item("Potion", "2"), Item("Potion", "2", "", "x")});
    const ItemUsePlan plan = PlanItemUse(g, "Potion(2)");
    // The first goes from 2 uses to 1 and the second, with its events "x", is left as it was.
    EXPECT_EQ(plan.itemsAfter, Carried({Item("Potion", "1"), Item("Potion", "2", "", "x")}));
    // No record carries 7 uses, so the outcome is NotFound and the planned items equal the carried
    // ones.
    EXPECT_EQ(PlanItemUse(g, "Potion(7)").outcome, ItemUseOutcome::NotFound);
    EXPECT_EQ(PlanItemUse(g, "Potion(7)").itemsAfter, g.Player.PlayerItems);
}

TEST_F(ItemRules, DropsPileUpInDropOrderAndRefusalsStayCarried) {
    // Seal's last settable field is "0", so it is the one item that cannot be dropped.
    g.Player.PlayerItems = Carried({Item("A", "1"), Item("B", "2"), Item("Seal", "1", "", "", "0"), Item("C", "3")});
    EXPECT_EQ(DropCarriedItem(g, "A(1)", 4, 5), ItemDropOutcome::Dropped);
    // A refused drop leaves Seal carried and puts nothing on the cell.
    EXPECT_EQ(DropCarriedItem(g, "Seal(1)", 4, 5), ItemDropOutcome::Refused);
    EXPECT_EQ(DropCarriedItem(g, "C(3)", 4, 5), ItemDropOutcome::Dropped);
    EXPECT_EQ(DropCarriedItem(g, "B(2)", 4, 5), ItemDropOutcome::Dropped);
    // Z is not carried at all, which gives NotFound rather than Refused.
    EXPECT_EQ(DropCarriedItem(g, "Z(1)", 4, 5), ItemDropOutcome::NotFound);
    EXPECT_EQ(g.Player.PlayerItems, Carried({Item("Seal", "1", "", "", "0")}));
    // Each drop is appended to the pile at 4,5 in the order dropped, A, C, then B, each with kind
    // "2", the kind the pick-up sends back to the carried items.
    EXPECT_EQ(g.Level.PileGrid.Get(4, 5), "\x83" + Item("A", "1") + "\xA7" "2" "\x83" + Item("C", "3") + "\xA7" "2" +
                                              "\x83" + Item("B", "2") + "\xA7" "2");
}

TEST_F(ItemRules, ADropOffTheGridKeepsTheItem) {
    g.Player.PlayerItems = Carried({Item("A", "1")});
    // x 501 is off the grid, so the drop must come back as anything but Dropped.
    EXPECT_NE(DropCarriedItem(g, "A(1)", 501, 0), ItemDropOutcome::Dropped);
    // The record is still carried, so nothing was lost by a drop that had nowhere to go.
    EXPECT_EQ(g.Player.PlayerItems, Carried({Item("A", "1")}));
}

}  // namespace
}  // namespace mv
