// Changing list texts by key, the sorted and combined chooser lists, and the
// separator checks of typed texts.
#include <gtest/gtest.h>

#include "creators/list_editing.h"

namespace mv::test {
namespace {

using K = ContentListKind;

TEST(ListByKey, ReplaceRemoveAndAppendDropEmptyElementsAndKeepOrder) {
    const std::string list = ",,Sword:Iron:5:40//,Shield:Iron:2:30//,,Fists:Bare:1:1//";
    EXPECT_EQ(ReplaceRecords(K::Equipment, list, "Iron-Sword", "Sword:Steel:7:50//"),
              ",Sword:Steel:7:50//,Shield:Iron:2:30//,Fists:Bare:1:1//");
    std::string removed;
    EXPECT_EQ(RemoveRecords(K::Equipment, list, "Iron-Shield", &removed), ",Sword:Iron:5:40//,Fists:Bare:1:1//");
    EXPECT_EQ(removed, "Shield:Iron:2:30//");
    EXPECT_EQ(RemoveRecords(K::Equipment, list, "", &removed), ",Sword:Iron:5:40//,Shield:Iron:2:30//,Fists:Bare:1:1//");
    EXPECT_EQ(AppendRecord(K::Skills, "", "Heal:0:1:HP:1"), "/Heal:0:1:HP:1");
}

TEST(ListByKey, AKeyIsTakenByAnyOtherRecordButNotByTheOneBeingEdited) {
    const std::string list = "/Fire:1:1:Dam:2/Heal:0:1:HP:1";
    EXPECT_TRUE(KeyTaken(K::Skills, list, "Heal-HP"));
    EXPECT_FALSE(KeyTaken(K::Skills, list, "heal-HP"));  // letter case counts
    EXPECT_FALSE(KeyTaken(K::Skills, list, "Heal-HP", std::string_view("Heal-HP")));
    EXPECT_TRUE(KeyTaken(K::Skills, list, "Heal-HP", std::string_view("Fire-Dam")));
}

TEST(Choosers, ReReadingAListReplacesItsEntriesInBothChoosers) {
    ChooserLists c;
    c.SetEntries(K::Equipment, {"Iron-Sword", "axe-Sword"});
    c.SetEntries(K::Skills, {"Heal-HP"});
    c.SetEntries(K::Items, {"Potion", "Bread"});
    EXPECT_EQ(c.RewardChoices(), (std::vector<std::string>{"axe-Sword", "Bread", "Heal-HP", "Iron-Sword", "Potion"}));
    EXPECT_EQ(c.PileChoices(), (std::vector<std::string>{"Iron-Sword", "axe-Sword", "Potion", "Bread"}));
    c.SetEntries(K::Items, {"Potion", "Bread"});
    EXPECT_EQ(c.RewardChoices().size(), 5u);
    EXPECT_EQ(c.PileChoices().size(), 4u);
    c.Clear();
    EXPECT_TRUE(c.RewardChoices().empty());
}

TEST(TypedTexts, InputCheckerAndTheSeparatorRefusal) {
    struct Case {
        const char* text;
        bool inputChecker;
        bool storable;
    };
    const Case cases[] = {
        {"Might", true, true},      {"", true, true},           {"a:b", false, false}, {"a|b", false, false},
        {"a,b", false, false},      {"a/b", false, false},      {"a\\b", true, false}, {"a\xD6" "b", true, false},
        {"a\xD7" "b", true, false}, {"a\xF4" "b", true, false}, {"a\"b", true, false}, {"a-b & c", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputChecker(c.text), c.inputChecker) << c.text;
        EXPECT_EQ(SeparatorRefusal("Name:", c.text, RecordField::ItemName).empty(), c.storable) << c.text;
    }
    EXPECT_EQ(SeparatorRefusal("Path:", "\\events\\a.mve, \\events\\b.mve", RecordField::ItemEvents), "");
    EXPECT_NE(SeparatorRefusal("Name:", "a:b", RecordField::ItemName).find("\"Name:\""), std::string::npos);
    // A character that is no list separator but splits where the record goes
    // (here a shop article's "~") gets the table's notice.
    EXPECT_EQ(SeparatorRefusal("Name:", "a~b", RecordField::ItemName), "The Name box cannot hold the character \"~\"!");
}

}  // namespace
}  // namespace mv::test
