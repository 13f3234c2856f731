/*
 * Tests for a five-field, colon-separated skill record. Parse splits the record into its fields,
 * and the typed accessors read the cost, level and amount texts as numbers and the kind word as a
 * SkillKind. Build joins the fields back, and the list functions join records with slashes.
 * Defaults for empty fields come from the field table through ApplyEmptyDefaults, not from Parse.
 */
#include <gtest/gtest.h>

#include "formats/skill_record.h"

namespace mv {
namespace {

TEST(SkillRecord, ReadsAndWritesTheExample) {
    const SkillRecord r = SkillRecord::Parse("Fireball:4:2:Dam:6");
    EXPECT_EQ(r, (SkillRecord{"Fireball", "4", "2", "Dam", "6"}));
    EXPECT_EQ(r.skillKind(), SkillKind::Damage);
    EXPECT_EQ(r.costValue(), 4);
    EXPECT_EQ(r.levelValue(), 2);
    EXPECT_EQ(r.amountValue(), 6);
    EXPECT_EQ(r.Build(), "Fireball:4:2:Dam:6");
    EXPECT_EQ(SkillKey(r), "Fireball-Dam");
}

TEST(SkillRecord, CreatorDefaultsForEmptyBoxes) {
    SkillRecord r{"Spark", "", "", "Dam", ""};
    // ApplyEmptyDefaults fills only the empty boxes from the field table: cost 0, level 1 and
    // amount 1 here, while the name and kind stay as typed.
    ApplyEmptyDefaults(SkillRecordFields(), r);
    EXPECT_EQ(r.Build(), "Spark:0:1:Dam:1");
}

TEST(SkillRecord, ShortRecordsPadAndExtraFieldsAreIgnored) {
    EXPECT_EQ(SkillRecord::Parse("Heal").Build(), "Heal::::");
    // Parse takes only the first five colon pieces, so an extra colon in the name shifts every
    // field. The kind becomes "2", which is no known word, and Build drops the last piece "6".
    const SkillRecord shifted = SkillRecord::Parse("Fire:ball:4:2:Dam:6");
    EXPECT_EQ(shifted.kind, "2");
    EXPECT_FALSE(shifted.skillKind());
    EXPECT_EQ(shifted.Build(), "Fire:ball:4:2:Dam");
}

TEST(SkillKind, WordsAreCaseSensitive) {
    EXPECT_EQ(SkillKindFromWord("Dam"), SkillKind::Damage);
    EXPECT_EQ(SkillKindFromWord("HP"), SkillKind::Heal);
    EXPECT_EQ(SkillKindFromWord("MP"), SkillKind::RestoreSkillPoints);
    // Only the exact words Dam, HP and MP map to a kind; a change of case, a trailing space or an
    // empty word gives nothing.
    for (const std::string bad : {"dam", "Hp", "mp", "SP", "", "Dam "}) EXPECT_FALSE(SkillKindFromWord(bad)) << bad;
}

TEST(SkillList, LeadingSlashesAndEmptyPieces) {
    const std::string list = "/Fireball:4:2:Dam:6/Mend:5:1:HP:4";
    const std::vector<SkillRecord> skills = ParseSkillList(list);
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_EQ(SkillKey(skills[1]), "Mend-HP");
    EXPECT_EQ(BuildSkillList(skills), list);
    // Empty pieces between or around slashes are skipped, so doubled slashes still give one
    // record. Build puts a slash before each record, which is why the list with its leading slash
    // comes back unchanged.
    EXPECT_EQ(ParseSkillList("//Fireball:4:2:Dam:6//").size(), 1u);
    EXPECT_TRUE(ParseSkillList("").empty());
    EXPECT_EQ(BuildSkillList({}), "");
}

}  // namespace
}  // namespace mv
