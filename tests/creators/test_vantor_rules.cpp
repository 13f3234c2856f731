/*
 * Tests the rules a vantor form applies when it creates a record: the order of its refusal checks
 * and their messages, the switch between the base and editable stat sets, and the sixteen-bit
 * rounding of editable stats. Each test starts from Complete(), a form every check accepts,
 * changes one thing, and looks at the first refusal, the switched boxes or the built record.
 * FromRecord is checked by building a record, reading it back into a form and creating again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "creators/vantor_rules.h"

namespace mv {
namespace {

// Cases depend on this shape: lists[3] is the enemy list, and statBoxes holds seven entries, so
// index 6 is the last stat.
VantorForm Complete() {
    VantorForm f;
    f.name = "Isle";
    f.description = "A small isle.";
    f.lists = {"\\config\\equip lists\\e.mvc", "\\config\\item lists\\i.mvc", "\\config\\skill lists\\s.mvc",
               "\\config\\enemy lists\\n.mvc", "\\maps\\start.mvm"};
    f.races = {"Human", "Elf"};
    f.statBoxes = {"10", "10", "10", "10", "10", "10", "10"};
    f.startPoints = "5";
    f.levelUpPoints = "3";
    f.defaultName = "Hero";
    return f;
}

// The first refusal of "Create!" (before and after the save dialog).
std::string FirstRefusal(VantorForm f) {
    // A refusal made before the save dialog wins; otherwise Create's refusal counts, which is
    // empty when the form is accepted.
    if (auto before = f.CheckBeforeDialog()) return *before;
    return f.Create().refusal;
}

TEST(VantorCreate, ChecksRunInOrderWithTheirMessages) {
    struct Case {
        const char* what;
        std::function<void(VantorForm&)> change;
        std::string_view message;
    };
    // An empty message means the form is accepted. A case with two faults expects the earlier
    // check's message: "no races, empty stat" gets kVantorNoRaceText, not the missing-stat text,
    // while an empty stat alone gets kVantorMissingStatText.
    const Case cases[] = {
        {"complete", [](VantorForm&) {}, ""},
        {"no name", [](VantorForm& f) { f.name.clear(); }, kVantorMissingPartsText},
        {"no description, no lists", [](VantorForm& f) { f.description.clear(); f.lists = {}; }, kVantorMissingPartsText},
        {"New Race open", [](VantorForm& f) { f.raceFrameOpen = true; }, kVantorMissingPartsText},
        {"blank name", [](VantorForm& f) { f.name = " "; }, ""},
        // Each box refuses only what breaks its own field.
        {"colon in name", [](VantorForm& f) { f.name = "a:b"; }, ""},
        {"field mark in name", [](VantorForm& f) { f.name = "a\x83" "b"; },
         "The Name box cannot hold the character \"\x83\"!"},
        {"colon in description", [](VantorForm& f) { f.description = "vantor: walk east"; }, ""},
        {"quote in description", [](VantorForm& f) { f.description = "say \"hi\""; },
         "The Description box cannot hold the character \"\"\"!"},
        {"field mark in race", [](VantorForm& f) { f.races.push_back("x\x83"); },
         "The New Race box cannot hold the character \"\x83\"!"},
        {"colon in race", [](VantorForm& f) { f.races.push_back("Elf:West"); },
         "The New Race box cannot hold the character \":\"!"},
        {"colon in default name", [](VantorForm& f) { f.defaultName = "x:"; }, ""},
        {"character mark in default name", [](VantorForm& f) { f.defaultName = "x\xA5"; },
         "The Default Name box cannot hold the character \"\xA5\"!"},
        {"no enemy list, no races", [](VantorForm& f) { f.lists[3].clear(); f.races.clear(); }, kVantorMissingListText},
        {"no races, empty stat", [](VantorForm& f) { f.races.clear(); f.statBoxes[6].clear(); }, kVantorNoRaceText},
        {"empty stat", [](VantorForm& f) { f.statBoxes[6].clear(); }, kVantorMissingStatText},
        {"empty stat, stats editable", [](VantorForm& f) { f.statBoxes[6].clear(); f.editableStats = true; }, ""},
        {"empty race name", [](VantorForm& f) { f.races.push_back(""); }, ""},
        {"editable out of range",
         [](VantorForm& f) { f.showingEditable = true; f.statBoxes[0] = "40000"; }, kVantorStatRangeText},
        // Fewer than no start points: no character could ever be accepted.
        {"negative start points", [](VantorForm& f) { f.startPoints = "-5"; f.editableStats = true; },
         kVantorNegativeStartPointsText},
        {"negative start points, base stats", [](VantorForm& f) { f.startPoints = " -0.5"; },
         kVantorNegativeStartPointsText},
        {"no start points", [](VantorForm& f) { f.startPoints = ""; }, ""},
        {"zero start points", [](VantorForm& f) { f.startPoints = "0"; }, ""},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh complete form, so one case's change never reaches the
        // next.
        VantorForm f = Complete();
        c.change(f);
        EXPECT_EQ(FirstRefusal(f), c.message) << c.what;
    }
}

TEST(VantorCreate, RecordTakesBothStatSets) {
    VantorForm f = Complete();
    f.statBoxes = {"07", "2.50", "", "x", "1", "2", "3"};
    f.editableStats = true;
    // An empty result means the switch was accepted; the boxes then show the editable set, whose
    // first value reads "0" here.
    ASSERT_FALSE(f.ShowStatSet(true));
    EXPECT_EQ(f.statBoxes[0], "0");
    f.statBoxes = {"12.5", "13.5", "-1", "", "0", "0", "32767"};
    // Switching back shows the base set normalised: "07" becomes "7" and "2.50" becomes "2.5".
    ASSERT_FALSE(f.ShowStatSet(false));
    EXPECT_EQ(f.statBoxes[0], "7");
    EXPECT_EQ(f.statBoxes[1], "2.5");
    const VantorForm::Outcome out = f.Create();
    ASSERT_TRUE(out.record) << out.refusal;
    // Traced values: base "" and "x" become 0; editable "12.5" gives 12, "13.5" gives 14 and ""
    // gives 0, matching EditableStatOf's rounding.
    EXPECT_EQ(out.record->Build(),
              "Isle\x83" "A small isle.\x83:\\config\\equip lists\\e.mvc:\\config\\item lists\\i.mvc"
              ":\\config\\skill lists\\s.mvc:\\config\\enemy lists\\n.mvc:\\maps\\start.mvm\x83:Human:Elf\x83"
              "1\x83" "5\x83:7:2.5:0:0:1:2:3\xA3:12:14:-1:0:0:0:32767\x83" "3\x83" "1\x83Hero");
}

TEST(VantorCreate, AnEditableStatOutOfRangeKeepsTheEditableSetShown) {
    VantorForm f = Complete();
    ASSERT_FALSE(f.ShowStatSet(true));
    // One below the sixteen-bit minimum, so the switch back is refused, the editable set stays
    // shown and the typed text is kept.
    f.statBoxes[2] = "-32769";
    EXPECT_EQ(f.ShowStatSet(false), std::string(kVantorStatRangeText));
    EXPECT_TRUE(f.showingEditable);
    EXPECT_EQ(f.statBoxes[2], "-32769");
}

TEST(VantorStats, SixteenBitRounding) {
    // Halves round to the even neighbour (12.5 to 12, 13.5 to 14, -2.5 to -2). Empty or
    // non-numeric text gives 0. A result outside -32768..32767 gives nullopt, so 32767.5 fails
    // while -32768.5 rounds to -32768.
    const std::pair<const char*, std::optional<int16_t>> cases[] = {
        {"12.5", 12}, {"13.5", 14}, {"-2.5", -2}, {"", 0}, {"abc", 0}, {"32767.4", 32767},
        {"32767.5", std::nullopt}, {"-32768.5", -32768}, {"1e9", std::nullopt}, {"-40000", std::nullopt},
    };
    for (const auto& [typed, expected] : cases) EXPECT_EQ(EditableStatOf(typed), expected) << typed;
}

TEST(VantorStats, FormFromARecordFillsBothSets) {
    VantorForm made = Complete();
    made.editableName = false;
    made.EditableStats = {1, 2, 3, 4, 5, 6, 7};
    const auto record = made.Create().record;
    ASSERT_TRUE(record);
    // The read-back form shows the base stats first (statBoxes[0] is "10") and keeps editableName
    // false. After the switch it shows the editable stats 1..7. Creating again yields an equal
    // record, so the round trip loses nothing.
    VantorForm f = VantorForm::FromRecord(*record);
    EXPECT_EQ(f.statBoxes[0], "10");
    EXPECT_FALSE(f.editableName);
    EXPECT_FALSE(f.ShowStatSet(true));
    EXPECT_EQ(f.statBoxes[6], "7");
    EXPECT_EQ(f.Create().record, record);
}

}  // namespace
}  // namespace mv
