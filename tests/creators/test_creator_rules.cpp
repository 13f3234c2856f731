// The records the item, equipment, bonus and skill creators build from their
// boxes, with the refusals of each.
#include <gtest/gtest.h>

#include "creators/equip_rules.h"
#include "creators/item_rules.h"
#include "creators/skill_rules.h"

namespace mv::test {
namespace {

// Separates the fields inside an item record; Item puts it after the name, and the expected
// strings put it between every later field.
constexpr char kO = '\xD6';  // "Ö"

// The default rest gives uses "1", an empty requirements field, the event path and two flag fields
// "1" and "1"; literals are split before a following hex digit, since "\xD61" would be read as one
// escape.
std::string Item(const std::string& name, const std::string& rest = "1\xD6\xD6\\events\\a.mve\xD6" "1\xD6" "1") {
    return "\xD7" + name + kO + rest;
}

TEST(ItemCreatorRules, RequirementsAddRefuseAndRemove) {
    RequirementAdd a = AddRequirement("", "&Door", "1");
    EXPECT_EQ(a.refusal, "");
    // An empty value is accepted, and each requirement is appended after the earlier ones as the
    // "\xF4" mark, the name, ':' and the value.
    a = AddRequirement(a.requirements, "&Key", "");
    EXPECT_EQ(a.requirements, "\xF4&Door:1\xF4&Key:");
    // Each stored entry is shown as "name = value", with nothing after "= " when the value is
    // empty.
    EXPECT_EQ(ShownRequirements(a.requirements), (std::vector<std::string>{"&Door = 1", "&Key = "}));
    // A name without a leading '&' is refused.
    EXPECT_EQ(AddRequirement(a.requirements, "Door", "1").refusal, "You must precede a variable with an ampersand(&)!");
    // Names are compared alone: "&Door" with another value is still a duplicate.
    EXPECT_EQ(AddRequirement(a.requirements, "&Door", "2").refusal, "You already have a requirement by that name!");
    // A value holding the item field separator is refused, as it would split the record's fields.
    EXPECT_NE(AddRequirement(a.requirements, "&Gate", "a\xD6" "b").refusal, "");
    // Removal takes the shown "name = value" line and leaves the other entries in their order.
    EXPECT_EQ(RemoveRequirement(a.requirements, "&Door = 1"), "\xF4&Key:");
}

TEST(ItemCreatorRules, DoneBuildsTheRecordAndAppends) {
    // The two flags become the record's last two fields, true as "1" and false as "0".
    ItemBoxes b{"Potion", "", "\\events\\heal.mve", true, false};
    // Arguments: the boxes, the stored requirements, whether an item is being edited, its old
    // name, and the current list.
    const ItemDone d = FinishItem(b, "\xF4&Door:1", false, "", "");
    EXPECT_EQ(d.refusal, "");
    // An empty uses box is set to "1" in the boxes passed in, not only in the record.
    EXPECT_EQ(b.uses, "1");
    // Traced: mark, "Potion", uses "1", the requirement text, the event, then "1" and "0",
    // appended to the empty list.
    EXPECT_EQ(d.list, "\xD7Potion\xD6" "1\xD6\xF4&Door:1\xD6\\events\\heal.mve\xD6" "1\xD6" "0");
}

TEST(ItemCreatorRules, DoneRefusals) {
    // Two default records, Potion then Bread, so the duplicate cases have names to collide with.
    const std::string list = Item("Potion") + Item("Bread");
    struct Case {
        const char* what;
        ItemBoxes boxes;
        bool editing;
        const char* edited;
        std::string refusal;  // "*" any non-empty notice
    };
    const Case cases[] = {
        {"no name", {"", "2", "\\events\\a.mve"}, false, "", "You must enter a name for the item!"},
        {"no event", {"Cake", "", ""}, false, "", "You MUST have an event attached to an item!"},
        {"new duplicate", {"Bread", "", "\\events\\a.mve"}, false, "", "You already have an Item called that!"},
        {"edit renamed onto another", {"Bread", "", "\\events\\a.mve"}, true, "Potion",
         "You already have an Item called that!"},
        {"separator in the name", {"Po\xD7tion", "", "\\events\\a.mve"}, false, "", "*"},
        {"quote in the uses", {"Cake", "2\"", "\\events\\a.mve"}, false, "", "*"},
        {"item separator in the event", {"Cake", "", "\\events\\a\xD6.mve"}, false, "", "*"},
    };
    for (const Case& c : cases) {
        ItemBoxes b = c.boxes;
        // No requirements are passed; the cases differ only in their boxes and edit state.
        const ItemDone d = FinishItem(b, "", c.editing, c.edited, list);
        if (c.refusal == "*") EXPECT_NE(d.refusal, "") << c.what;
        else EXPECT_EQ(d.refusal, c.refusal) << c.what;
        // A refusal leaves the list unchanged in every case.
        EXPECT_EQ(d.list, list) << c.what;
    }
}

TEST(ItemCreatorRules, EditKeepsThePlaceAndMayKeepOrChangeTheName) {
    const std::string list = Item("Potion") + Item("Bread");
    // Commas inside the event box are kept as typed.
    ItemBoxes b{"Potion", "5", "\\events\\a.mve, \\events\\b.mve", false, false};
    // Editing "Potion" under its own name replaces the record where it stands, before Bread.
    ItemDone d = FinishItem(b, "", true, "Potion", list);
    EXPECT_EQ(d.list, Item("Potion", "5\xD6\xD6\\events\\a.mve, \\events\\b.mve\xD6" "0\xD6" "0") + Item("Bread"));
    b.name = "Elixir";
    d = FinishItem(b, "", true, "Potion", list);
    // Eight characters are the mark, the six letters of "Elixir" and the separator, so the renamed
    // record still leads; the literal is split because 'E' is a hex digit.
    EXPECT_EQ(d.list.substr(0, 8), "\xD7" "Elixir\xD6");
    // Another list was loaded while the item was edited: it is added to that list.
    d = FinishItem(b, "", true, "Potion", Item("Bread"));
    // When the edited name is absent from the list, the record is appended at its end.
    EXPECT_EQ(d.list, Item("Bread") + Item("Elixir", "5\xD6\xD6\\events\\a.mve, \\events\\b.mve\xD6" "0\xD6" "0"));
}

TEST(EquipCreatorRules, DoneWritesFieldsAsTypedAndRefusesTakenKeys) {
    // The boxes are type, material, two numbers, bonuses and picture path, in the order the record
    // writes them.
    EquipBoxes b{"Fists", "", "", "", "", ""};
    EquipDone d = FinishEquip(b, false, "", "");
    // Empty boxes still leave their separators: ',' type ':' material ':' ':' then '/' bonuses '/'
    // picture.
    EXPECT_EQ(d.list, ",Fists::://");
    // The same type and material is refused, even when the earlier record came from these very
    // boxes.
    EXPECT_EQ(FinishEquip(b, false, "", d.list).refusal, "You already have something named that!");

    const std::string list = ",Sword:Iron:5:40//,Shield:Iron:2:30/|Tough:1:2/\\images\\shields\\iron.bmp";
    EquipBoxes sword{"Sword", "Iron", "6", "45", "|Might:0:2", "\\images\\weapons\\iron.bmp"};
    // The edited key is material, '-', type; the Sword record is replaced in its own place, before
    // the Shield.
    d = FinishEquip(sword, true, "Iron-Sword", list);
    EXPECT_EQ(d.refusal, "");
    EXPECT_EQ(d.list, ",Sword:Iron:6:45/|Might:0:2/\\images\\weapons\\iron.bmp,Shield:Iron:2:30/|Tough:1:2/\\images\\shields\\iron.bmp");
    sword.type = "Shield";  // edited onto the other piece's key
    // Changing the type makes the key "Iron-Shield", which another record already holds.
    EXPECT_EQ(FinishEquip(sword, true, "Iron-Sword", list).refusal, "You already have something named that!");
    sword = {"Sword", "Iron, the sharp", "6", "45", "", ""};
    // A comma in the material is refused, as ',' starts each record.
    EXPECT_NE(FinishEquip(sword, false, "", list).refusal, "");
}

// Undo Remove puts a piece back only while no piece made since has its key.
TEST(EquipCreatorRules, UndoRemoveNeverBringsBackATakenKey) {
    // The removed record is held without its leading ','.
    const std::string removed = "Sword:Iron:5:40//";
    EXPECT_EQ(EquipUndoRefusal(",Shield:Iron:2:30//", removed), "");
    EXPECT_EQ(EquipUndoRefusal("", removed), "");
    // Only the key counts: the newer Sword has other numbers but the same type and material, so
    // the undo is refused.
    EXPECT_EQ(EquipUndoRefusal(",Shield:Iron:2:30//,Sword:Iron:9:9//", removed), kEquipUndoRefused);
}

TEST(EquipCreatorRules, OnlyACharacterSheetIsAPicture) {
    struct Case {
        int w, h;
        bool accepted;
    };
    // Only 144 by 192 is accepted; one pixel short on either side, double size and zero size are
    // all refused.
    const Case cases[] = {{144, 192, true}, {48, 192, false}, {48, 100, false}, {24, 20, false},
                          {143, 192, false}, {144, 191, false}, {288, 384, false}, {0, 0, false}};
    for (const Case& c : cases) {
        const std::string refusal = EquipPictureRefusal(c.w, c.h);
        EXPECT_EQ(refusal.empty(), c.accepted) << c.w << " x " << c.h;
        if (!c.accepted)
            EXPECT_EQ(refusal, "You must choose a valid picture file for that equipment type, for more information on "
                               "correct sizes refer to the Rules and Limitations");
    }
}

TEST(BonusEditorRules, AddEditAndRemove) {
    // Each bonus is written as '|', name, ':', the kind index, ':' and the amount, appended to the
    // list passed.
    BonusDone d = FinishBonus("Might", 0, "5", false, "", "");
    EXPECT_EQ(d.bonuses, "|Might:0:5");
    // The amount is stored as typed, sign and decimal point included.
    d = FinishBonus("Clumsy", 6, "-1.5", false, "", d.bonuses);
    EXPECT_EQ(d.bonuses, "|Might:0:5|Clumsy:6:-1.5");
    // A name already present is refused whatever its index.
    EXPECT_EQ(FinishBonus("Clumsy", 2, "1", false, "", d.bonuses).refusal, "You already have a bonus with that name!");
    // Editing "Might" replaces it in place with the new index and amount.
    EXPECT_EQ(FinishBonus("Might", 1, "3", true, "Might", d.bonuses).bonuses, "|Might:1:3|Clumsy:6:-1.5");
    // Removing by name drops "|Might:0:5"; appending it again shows Clumsy alone was left.
    EXPECT_EQ(RemoveBonus(d.bonuses, "Might") + "|Might:0:5", "|Clumsy:6:-1.5|Might:0:5");
    // Removing the empty name drops the empty entries between the '|' marks, leaving the one
    // bonus.
    EXPECT_EQ(RemoveBonus("||Might:0:5|", ""), "|Might:0:5");
}

TEST(BonusEditorRules, Refusals) {
    struct Case {
        const char* name;
        const char* amount;
        std::string refusal;
    };
    // A non-numeric amount draws the same notice as a missing one; a ',' or '/' in the name draws
    // the notice quoted here.
    const Case cases[] = {
        {"", "5", "You forgot to enter all info required!"},  {"Might", "", "You forgot to enter all info required!"},
        {"Might", "abc", "You forgot to enter all info required!"}, {"Mi,ght", "5", "You can't use ':' or '|' symbols!"},
        {"Mi/ght", "5", "You can't use ':' or '|' symbols!"},      {"Mi\xD6ght", "5", "*"},
    };
    for (const Case& c : cases) {
        const BonusDone d = FinishBonus(c.name, 0, c.amount, false, "", "|Old:0:1");
        if (c.refusal == "*") EXPECT_NE(d.refusal, "") << c.name;
        else EXPECT_EQ(d.refusal, c.refusal) << c.name << "/" << c.amount;
        // On every refusal the old bonus list comes back unchanged.
        EXPECT_EQ(d.bonuses, "|Old:0:1");
    }
    // A leading space, a sign, and a decimal point at either end are all accepted.
    for (const char* n : {" 5", "+2", "-0.5", "3.", ".5"}) EXPECT_TRUE(IsNumericText(n)) << n;
    // A lone point or sign, two points, trailing letters and these 17-digit magnitudes are
    // refused.
    for (const char* n : {"", ".", "1.2.3", "5x", "-", "99999999999999999", "-10000000000000000"})
        EXPECT_FALSE(IsNumericText(n)) << n;
}

TEST(SkillCreatorRules, DoneDefaultsKindsAndDuplicates) {
    SkillBoxes b;
    b.stats[0] = "Zap";
    // Empty boxes get defaults: the second "0", the third "1", and option 0 gives the kind "Dam"
    // with a last field "1".
    SkillDone d = FinishSkill(b, false, "", "");
    EXPECT_EQ(d.list, "/Zap:0:1:Dam:1");
    // The defaults are written back into the boxes too.
    EXPECT_EQ(b.stats[1], "0");

    SkillBoxes heal;
    // With option 1, kind "HP", the record takes stats 0, 1, 2 and 4; the "9" in stats[3] and the
    // empty stats[5] are not written.
    heal.stats = {"Cure", "2", "1", "9", "4", ""};
    heal.option = 1;
    d = FinishSkill(heal, false, "", d.list);
    EXPECT_EQ(d.list, "/Zap:0:1:Dam:1/Cure:2:1:HP:4");

    SkillBoxes again;
    again.stats[0] = "Zap";
    // The key is name plus kind, "Zap-Dam" here.
    EXPECT_EQ(FinishSkill(again, false, "", d.list).refusal, "You already have a skill with that name and kind!");
    again.option = 2;  // another kind is another key
    EXPECT_EQ(FinishSkill(again, false, "", d.list).refusal, "");
    // Edited: same key kept, or changed onto another skill's key.
    again.option = 0;
    // Editing under the same key rewrites the record unchanged in its place.
    EXPECT_EQ(FinishSkill(again, true, "Zap-Dam", d.list).list, "/Zap:0:1:Dam:1/Cure:2:1:HP:4");
    SkillBoxes onto;
    onto.stats = {"Cure", "", "", "", "", ""};
    onto.option = 1;
    // Edited into "Cure-HP", a key Cure already holds, so it is refused.
    EXPECT_EQ(FinishSkill(onto, true, "Zap-Dam", d.list).refusal, "You already have a skill with that name and kind!");
    SkillBoxes kindChange;
    kindChange.stats = {"Zap", "", "", "", "", "7"};
    kindChange.option = 2;
    // Option 2 writes kind "MP" with its last field from stats[5]; the edited record keeps its
    // place before Cure.
    EXPECT_EQ(FinishSkill(kindChange, true, "Zap-Dam", d.list).list, "/Zap:0:1:MP:7/Cure:2:1:HP:4");
}

TEST(SkillCreatorRules, ANamelessOrSplitSkillIsRefusedWithAReason) {
    SkillBoxes b;
    EXPECT_EQ(FinishSkill(b, false, "", "/A:0:1:Dam:1").refusal, "You must enter a name for the skill!");
    b.stats[0] = "Fire/Ice";
    // '/' starts each skill record, so a name holding it is refused and the list kept.
    SkillDone d = FinishSkill(b, false, "", "/A:0:1:Dam:1");
    EXPECT_NE(d.refusal, "");
    EXPECT_EQ(d.list, "/A:0:1:Dam:1");
}

}  // namespace
}  // namespace mv::test
