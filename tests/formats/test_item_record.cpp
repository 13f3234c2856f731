/*
 * Checks the item record, which has six fields separated by \xD6. Requirements are each led by
 * \xF4 and split at their first ":" into a variable and a value. The tests parse sample records,
 * check the accessors and flags, and require Build to give back the bytes. Short records pad to
 * six fields, and extra fields are dropped.
 */
#include <gtest/gtest.h>

#include "formats/item_record.h"

namespace mv {
namespace {

// The six fields are name, uses, requirements, events, the drop flag and the battle flag, in this
// order.
const std::string O = "\xD6";   // field separator of an item record
const std::string o = "\xF4";   // before every requirement

TEST(ItemRecord, ReadsAndWritesThePotionExample) {
    const std::string text = "Potion" + O + "3" + O + o + "&Door:1" + O + "\\events\\heal.mve" + O + "1" + O + "1";
    const ItemRecord r = ItemRecord::Parse(text);
    EXPECT_EQ(r.name, "Potion");
    EXPECT_EQ(r.usesValue(), 3);
    ASSERT_EQ(r.requirements.size(), 1u);
    EXPECT_EQ(r.requirements[0], (RequirementEntry{"&Door", "1"}));
    EXPECT_EQ(r.requirements[0].Shown(), "&Door = 1");
    EXPECT_EQ(r.events, "\\events\\heal.mve");
    EXPECT_TRUE(r.droppable());
    EXPECT_TRUE(r.usableInBattle());
    EXPECT_EQ(r.Build(), text);
}

TEST(ItemRecord, RoundTripsRequirementsFlagsAndEventLists) {
    for (const std::string& text : {
             "Key" + O + "1" + O + "" + O + "\\events\\a.mve, \\events\\b.mve" + O + "0" + O + "0",
             "Scroll" + O + "2" + O + o + "&Level:5" + o + "&Quest:" + O + "\\events\\s.mve" + O + "1" + O + "0",
             "Odd" + O + "1" + O + o + "&Code:a:b" + O + "\\e.mve" + O + "1" + O + "1",
             O + O + O + O + O,  // every field empty
         }) {
        EXPECT_EQ(ItemRecord::Parse(text).Build(), text);
    }
}

TEST(ItemRecord, RequirementValuesMayBeEmptyOrHoldColons) {
    // A requirement splits at its first ":" only, so "&B:x:y" keeps "x:y" as its value, and "&C"
    // with no colon reads an empty value.
    const ItemRecord r = ItemRecord::Parse("S" + O + "1" + O + o + "&A:" + o + o + "&B:x:y" + o + "&C" + O + "\\e.mve");
    ASSERT_EQ(r.requirements.size(), 3u);  // the empty piece between two "ô" is skipped
    EXPECT_EQ(r.requirements[0], (RequirementEntry{"&A", ""}));
    EXPECT_EQ(r.requirements[1], (RequirementEntry{"&B", "x:y"}));
    EXPECT_EQ(r.requirements[2], (RequirementEntry{"&C", ""}));
}

TEST(ItemRecord, ShortRecordsReadAsEmptyAndExtraFieldsAreIgnored) {
    const ItemRecord shortOne = ItemRecord::Parse("Potion");
    EXPECT_EQ(shortOne.name, "Potion");
    EXPECT_EQ(shortOne.uses, "");
    EXPECT_TRUE(shortOne.requirements.empty());
    EXPECT_FALSE(shortOne.droppable());
    // Build always writes six fields, padding this short record with five \xD6 bytes.
    EXPECT_EQ(shortOne.Build(), "Potion" + O + O + O + O + O);

    const ItemRecord longOne = ItemRecord::Parse("P" + O + "1" + O + O + "\\e.mve" + O + "1" + O + "1" + O + "junk");
    EXPECT_EQ(longOne.Build(), "P" + O + "1" + O + O + "\\e.mve" + O + "1" + O + "1");
}

TEST(ItemRecord, FlagsAreTrueOnlyForTheTextOne) {
    // A flag is true only for the exact text "1"; "01", "1.0" and the empty text are all false.
    for (const std::string flag : {"0", "", "01", "1.0", "yes"}) {
        ItemRecord r;
        r.canDrop = r.combatCompatible = flag;
        EXPECT_FALSE(r.droppable()) << flag;
        EXPECT_FALSE(r.usableInBattle()) << flag;
    }
}

TEST(ItemRecord, EventPathsSplitAtCommasWithOrWithoutBlanks) {
    ItemRecord r;
    // Pieces are trimmed, and the empty piece after the trailing ", " is dropped.
    r.events = "\\events\\a.mve, \\events\\b.mve,\\events\\c.mve, ";
    EXPECT_EQ(r.eventPaths(), (std::vector<std::string>{"\\events\\a.mve", "\\events\\b.mve", "\\events\\c.mve"}));
}

TEST(ItemRecord, EmptyUsesBoxBecomesOne) {
    ItemRecord r{"Potion", "", {}, "\\e.mve", "1", "0"};
    // An empty uses box is filled with "1", while a canDrop that already holds "1" stays as it is.
    ApplyEmptyDefaults(ItemRecordFields(), r);
    EXPECT_EQ(r.uses, "1");
    EXPECT_EQ(r.canDrop, "1");
}

}  // namespace
}  // namespace mv
