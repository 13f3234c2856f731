/*
 * Checks the field table. Each RecordField has a row of unfit characters, and FirstUnfitCharacter
 * answers the earliest byte of a text found in that row, or nothing. The tests require every field
 * to have a name of its own and to refuse the double quote. They list, per field, the characters
 * that must be refused and the texts that must still fit, and compare the answer against a plain
 * byte-by-byte scan on random texts. They also check the notice sentence and what FirstUnfitField
 * reports over several fields.
 */
#include "formats/field_rules.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "tests/formats/separator_bytes.h"

namespace mv::test {
namespace {

// Every field lies in a quoted item of some file, and every field has a row
// of its own.
TEST(FieldRules, EveryFieldHasItsOwnRowAndRefusesTheQuote) {
    std::set<std::string_view> names;
    for (RecordField f : AllRecordFields()) {
        EXPECT_TRUE(names.insert(RecordFieldName(f)).second) << RecordFieldName(f);
        // Every field lives inside a quoted item, so each row holds the double quote; an empty
        // text never has an unfit byte.
        EXPECT_EQ(FirstUnfitCharacter(f, "say \"hi\""), '"') << RecordFieldName(f);
        EXPECT_EQ(FirstUnfitCharacter(f, ""), std::nullopt) << RecordFieldName(f);
    }
    // Distinct names in the set, counted against kRecordFieldCount, show that AllRecordFields
    // yields each field once.
    EXPECT_EQ(names.size(), kRecordFieldCount);
}

// What each field refuses and what it keeps taking: the texts of the cases
// that broke records, and texts the tools have always stored.
TEST(FieldRules, RefusesWhatSplitsItsRecordAndKeepsWhatItMayHold) {
    struct Case {
        RecordField field;
        const char* refused;  // each character must be refused
        std::vector<std::string> fits;
    };
    // The separator macros sit beside string literals, so each expands to a literal that is joined
    // into one C string for the refused list.
    const Case cases[] = {
        {RecordField::WarpTargetMap, "/|^" YEN AE, {"\\maps\\cave.mvm", "\\maps\\my cave (2).mvm"}},
        {RecordField::WarpArrival, "/|^;", {"12", "SL"}},
        {RecordField::ScreenWarpMap, "|" YEN AE, {"\\maps\\up hill.mvm"}},
        {RecordField::LevelEnemyKey, "/:^", {"Goblin-Warrior"}},
        // The level editor's message boxes refuse more than the record needs;
        // messages written by other means may hold ":".
        {RecordField::MessageTileTyped, ":/\\*^|", {"Welcome home!"}},
        {RecordField::MessageTileText, "/|^", {"North: Brambleford."}},
        {RecordField::SaveVantorListFile, YEN "|", {"\\maps\\cave (2).mvm"}},
        {RecordField::LevelEnemyLevel, "/:^", {"All", "12"}},
        {RecordField::MapEncounterRate, "^", {"25"}},
        {RecordField::PileEntryData, AE YEN F PAR, {"Potion" OE "1" OE OE "\\events\\heal.mve" OE "1" OE "1"}},
        {RecordField::ItemName, PAR F AE YEN "%*~@`" PND UE ":/,|\\" OE "\xD7" OC "^", {"Tonic #2"}},
        {RecordField::EquipmentName, "*,:/|", {"Iron Sword", "Elder's Blade"}},
        {RecordField::EquipmentPicture, ",`", {"\\images\\weapons\\iron sword.bmp"}},
        {RecordField::EquipmentDurability, "#", {"40"}},
        {RecordField::EnemyName, ";^,:/\\", {"Cave Troll"}},
        {RecordField::EnemyPicture, ",`", {"\\images\\enemies\\big orc.bmp"}},
        {RecordField::ItemEventFile, ",", {"\\events\\heal.mve"}},
        {RecordField::ItemEvents, "`", {"\\events\\heal.mve, \\events\\cure.mve"}},
        {RecordField::ShopArticleName, "%*~@`" PND UE "^", {"Potion" OE "1", "Sword:Iron Sword:5:40//\\images\\a.bmp#40"}},
        {RecordField::ShopArticleComment, "%`~@#:/\\|*^", {"Good for what ails you!"}},
        {RecordField::CombatEnemy, ";^*", {"Orc Chief-Warrior"}},
        {RecordField::ChangeVariableName, "|=:*^", {"&Motto"}},
        {RecordField::ChangeVariableValue, "|=:", {"Live and laugh", "&Gold"}},
        {RecordField::MessageText, "*^" PND UE, {"Hello; and welcome!"}},
        {RecordField::MessageSource, ";", {"Elder"}},
        {RecordField::EventName, PND UE, {"Guard: talk*", "Open the gate"}},
        {RecordField::EventConditionOperand, OC ":", {"&Gold", "100"}},
        {RecordField::NPCName, ":" F ";" PND YEN ",", {"Old Tom"}},
        {RecordField::NPCEvents, ":" F ";" PND, {"\\events\\tom.mve, Greet"}},
        {RecordField::NPCEventFile, ":" F ";" PND ",", {"\\events\\tom.mve"}},
        {RecordField::VantorStartPoints, F YEN "|", {"5"}},
        {RecordField::VantorListFile, ":" F "|" YEN, {"\\config\\equip lists\\equiplist.mvc"}},
        {RecordField::VantorStartMap, ":" F "|" YEN AE, {"\\maps\\village.mvm"}},
        {RecordField::VantorDescription, F, {"A long road.\r\nAnd a short one.", "vantor: walk east"}},
        {RecordField::VantorName, F, {"Isle: the return"}},
        {RecordField::VantorRace, ":" F YEN, {"Elf of the West", "Brave; kind"}},
        {RecordField::TilesetPictureName, "/", {"forest.bmp"}},
        {RecordField::PromptAnswer, "|=", {"Yes, please", "I'd go"}},
        {RecordField::UserVariableName, "|=", {"Custom Answer"}},
        {RecordField::SaveCharacterField, YEN, {"Aldric", "12;7"}},
        {RecordField::PileMemoryMapPath, AE "|" YEN, {"\\maps\\village.mvm"}},
        {RecordField::PileMemoryEntries, AE YEN, {F "Potion" OE "1" PAR "2"}},
        {RecordField::CarriedEquipmentRecord, "*" AE YEN F PAR, {"Sword:Iron Sword:5:40/|Might:0:2/\\images\\a.bmp"}},
        {RecordField::CarriedEquipmentMaxDurability, "#^*", {"40"}},
    };
    for (const Case& c : cases) {
        const std::string_view name = RecordFieldName(c.field);
        for (const char* p = c.refused; *p != '\0'; ++p) {
            // Each refused byte is tested alone between "a" and "b", so those two letters must fit
            // every listed field, and a NUL can never be listed because the loop stops at it.
            const std::string text = std::string("a") + *p + "b";
            EXPECT_EQ(FirstUnfitCharacter(c.field, text), *p) << name << " takes " << text;
        }
        // The fits keep texts the tools already store, such as paths with backslashes or blanks,
        // from being refused by a row grown too wide.
        for (const std::string& text : c.fits) EXPECT_EQ(FirstUnfitCharacter(c.field, text), std::nullopt) << name << " refuses " << text;
    }
}

// Whichever way a field's check runs (a search per character for a short
// row, a byte walk for a long one), it answers the earliest unfit byte of
// the text, as reading the text byte by byte against the row does.
TEST(FieldRules, FindsTheEarliestUnfitByteOfAnyText) {
    // A fixed seed makes each random text the same on every run.
    std::mt19937 draw(29);
    for (RecordField f : AllRecordFields()) {
        const std::string_view unfit = UnfitCharacters(f);
        for (int round = 0; round < 40; ++round) {
            // Lengths run from 0 to 199 bytes of "a". The empty text gets no unfit byte, which
            // keeps draw() % text.size() from dividing by zero, and unfit is never empty because
            // every row holds the quote.
            std::string text(static_cast<std::size_t>(draw() % 200), 'a');
            // A few unfit characters at random places, most often none or one.
            for (unsigned n = text.empty() ? 0 : draw() % 4; n > 0; --n)
                text[draw() % text.size()] = unfit[draw() % unfit.size()];
            // The reference answer walks the text byte by byte and stops at the first byte found
            // in the row; it stays empty when there is none.
            std::optional<char> first;
            for (char c : text)
                if (unfit.find(c) != std::string_view::npos) {
                    first = c;
                    break;
                }
            EXPECT_EQ(FirstUnfitCharacter(f, text), first) << RecordFieldName(f) << " in " << text;
        }
    }
}

TEST(FieldRules, NamesTheFirstUnfitCharacterAndTheBox) {
    // Both ";" and "|" are refused here, and the earlier one, ";", is the answer.
    EXPECT_EQ(FirstUnfitCharacter(RecordField::WarpArrival, "1;2|3"), ';');
    // The notice puts the box caption and the quoted character into one fixed sentence.
    EXPECT_EQ(UnfitCharacterNotice("Name", '|'), "The Name box cannot hold the character \"|\"!");

    const FieldText fit[] = {{RecordField::EnemyName, "Orc"}, {RecordField::EnemyPicture, "\\images\\orc.bmp"}};
    EXPECT_EQ(FirstUnfitField(fit), std::nullopt);
    const FieldText unfit[] = {{RecordField::EnemyName, "Orc"}, {RecordField::EnemyPicture, "big,orc.bmp"}};
    // For a list with an unfit text, the report names that field by RecordFieldName and quotes its
    // character, here the comma of "big,orc.bmp"; when every text fits, the report is empty.
    const std::optional<std::string> error = FirstUnfitField(unfit);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("EnemyPicture"), std::string::npos);
    EXPECT_NE(error->find("\",\""), std::string::npos);
}

}  // namespace
}  // namespace mv::test
