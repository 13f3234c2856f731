#include <gtest/gtest.h>

#include "formats/save_file.h"
#include "formats/separated_fields.h"
#include "tests/formats/separator_bytes.h"

namespace mv {
namespace {

using CS = CharacterString;

// The fields of a level 3 swordsman standing at (4, 5) on the town map with
// one follower, in field order, as an older save writes them (14 and 15 empty).
std::vector<std::string> HeroFields() {
    return {"25", "30", "4", "10", "120", "2150", "3", "12", "8", "3", "5", "Short Sword", "Leather", "Arlen",
            "", "", "Human", "6", "7", "1", "2", "1", "1", "0", "18", "35", "20", "15", "10", "25", "20", "40",
            "20", "25", "15", "10", "Buckler", "Cap", "Gloves", "Boots",
            // item 15 from here
            "850", "\\images\\bodies\\leather.bmp", "\\images\\heads\\cap.bmp", "\\images\\boots\\b.bmp",
            "\\images\\gloves\\g.bmp", "", "\\images\\weapons\\short.bmp",
            PND "Dog:\\images\\npcs\\dog.bmp::False:True:4;6:0:1:1:1:1:0:1:0", "4;5", "\\maps\\town.mvm"};
}

std::string Join(const std::vector<std::string>& fields, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t k = from; k < to; ++k) out += (k > from ? YEN : "") + fields[k];
    return out;
}

std::string HeroSaveBytes(const std::vector<std::string>& fields) {
    return "\"" + Join(fields, 0, 40) + "\",\"|gold=5|&quest=1\",#TRUE#,#FALSE#,#FALSE#,"
           "\"*Bow:Yew Bow:4:30//#30^1\",\"/Fireball:4:2:Dam:6\",\"|Keen:0:2*****\",#TRUE#,12,"
           "\"/Potion" OE "3" OE OE OE "1" OE "1\",#FALSE#,\"\",0,\"" YEN +
           Join(fields, 40, 50) + "\",#TRUE#,\"" PND "Day 1" PND "Day 2\"\r\n";
}

TEST(SaveFile, ReadsAnOlderSaveAndWritesItBackByteForByte) {
    const std::vector<std::string> fields = HeroFields();
    ASSERT_EQ(fields.size(), CS::kFieldCount);
    const std::string bytes = HeroSaveBytes(fields);
    const auto save = ParseSaveFile(bytes);
    ASSERT_TRUE(save);
    for (std::size_t k = 0; k < CS::kFieldCount; ++k)
        EXPECT_EQ(save->character.fields[k], fields[k]) << CharacterFieldNames()[k];
    EXPECT_EQ(save->character.fieldsRead, 50u);
    EXPECT_EQ(save->character[CS::PlayerName], "Arlen");
    EXPECT_EQ(save->character[CS::ExpToNextLevel], "850");
    EXPECT_EQ(save->character[CS::TilePosition], "4;5");
    EXPECT_EQ(save->userVariables, "|gold=5|&quest=1");
    EXPECT_EQ(save->weaponIsSword, GameValue::Truth(true));
    EXPECT_EQ(save->weaponIsBow, GameValue::Truth(false));
    EXPECT_EQ(save->bonus(SavedBonusSlot::Weapon), "|Keen:0:2");
    EXPECT_EQ(save->bonus(SavedBonusSlot::Boots), "");
    EXPECT_EQ(save->daysPassed, GameValue::Number(12));
    EXPECT_EQ(save->playerSprite, GameValue::Number(0));
    EXPECT_EQ(save->animationOn, GameValue::Truth(true));
    EXPECT_EQ(save->journal, PND "Day 1" PND "Day 2");
    EXPECT_FALSE(save->character.savedVantor());  // an older save carries no vantor
    EXPECT_EQ(FormatSaveFile(*save), bytes);
}

TEST(SaveFile, ANewerSaveCarriesTheVantorWhereOlderReadersLookNowhere) {
    SaveFile save = *ParseSaveFile(HeroSaveBytes(HeroFields()));
    const SavedVantor vantor{{"\\config\\equip lists\\equiplist.mvc", "\\config\\item lists\\itemlist.mvc",
                              "\\config\\skill lists\\skilllist.mvc", "\\config\\enemy lists\\enemylist.mvc",
                              "\\maps\\start.mvm"},
                             "5", "12.5"};
    save.character.setSavedVantor(vantor);
    const std::string bytes = FormatSaveFile(save);
    const auto loaded = ParseSaveFile(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->character.savedVantor(), vantor);
    EXPECT_EQ(*loaded, save);

    // Read the way the game always read it: 17 items, item 1 + item 15 split
    // at "¥", fields 14 and 15 skipped. Every other field is where it was.
    const auto items = ParseRecordLine(bytes, kSaveFileItems);
    ASSERT_TRUE(items);
    const std::string joined = (*items)[0].text + (*items)[14].text;
    const auto pieces = SplitAll(joined, '\xA5');
    ASSERT_EQ(pieces.size(), CS::kFieldCount);
    const std::vector<std::string> fields = HeroFields();
    for (std::size_t k = 0; k < CS::kFieldCount; ++k)
        if (k != CS::VantorListFiles && k != CS::VantorPoints) {
            EXPECT_EQ(pieces[k], fields[k]) << k;
        }

    // Written as one item per line by the file editor, the vantor survives.
    std::string perLine;
    for (const RecordItem& item : *items) perLine += "\"" + item.AsText() + "\"\r\n";
    EXPECT_EQ(ParseSaveFile(perLine)->character.savedVantor(), vantor);

    save.character.setSavedVantor(std::nullopt);
    EXPECT_EQ(FormatSaveFile(save), HeroSaveBytes(HeroFields()));
}

TEST(SaveFile, OneItemPerLineReadsBackTheSameValues) {
    // The file editor writes every item quoted on a line of its own: the
    // days passed and the sprite stay numbers, the flags truth values.
    const std::string bare = HeroSaveBytes(HeroFields());
    std::string perLine;
    for (const RecordItem& item : ParseAllRecordItems(bare)) perLine += "\"" + item.AsText() + "\"\r\n";
    const auto a = ParseSaveFile(bare);
    const auto b = ParseSaveFile(perLine);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->daysPassed, GameValue::Number(12));
    EXPECT_EQ(b->day, GameValue::Truth(true));
    EXPECT_EQ(*a, *b);
}

TEST(SaveFile, PileRemainsFollowTheLastFieldOnlyWhenThere) {
    SaveFile save = *ParseSaveFile(HeroSaveBytes(HeroFields()));
    EXPECT_TRUE(save.character.pileRemains.empty());
    save.character.pileRemains = AE "\\maps\\town.mvm|12;7|" F "Potion" PAR "2";
    const std::string bytes = FormatSaveFile(save);
    const auto back = ParseSaveFile(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->character.pileRemains, save.character.pileRemains);
    EXPECT_EQ(back->character.fields, save.character.fields);  // fields 0 to 49 where they were
    EXPECT_FALSE(FieldReadBackDifferently(save));

    // A "\xA5" inside a field moves every later field along.
    save.character[CS::PlayerRace] = "Half" YEN "Elf";
    EXPECT_EQ(FieldReadBackDifferently(save), std::optional<std::string>("PlayerRace"));
}

TEST(SaveFile, ShortFilesFailAndShortCharacterStringsArePadded) {
    std::vector<RecordItem> items = ParseAllRecordItems(HeroSaveBytes(HeroFields()));
    ASSERT_EQ(items.size(), kSaveFileItems);
    std::string error;
    EXPECT_FALSE(ParseSaveFile(FormatRecordLine({items.begin(), items.begin() + 16}), &error));
    EXPECT_NE(error.find("item 17 of 17"), std::string::npos);

    items[0] = RecordItem::MakeText("25" YEN "30");
    items[14] = RecordItem::MakeText("");
    const auto save = ParseSaveFile(FormatRecordLine(items));
    ASSERT_TRUE(save);
    EXPECT_EQ(save->character.fieldsRead, 2u);
    EXPECT_EQ(save->character[CS::PlayerMaxHP], "30");
    EXPECT_EQ(save->character[CS::CurrentMapPath], "");
    EXPECT_EQ(save->bonus(SavedBonusSlot::Boots), "");
}

TEST(SaveFile, ValuesAreStoredAsTheGameHoldsThem) {
    SaveFile save;
    save.character.set(CS::PlayerGold, GameValue::Number(120.5));
    save.character.set(CS::PlayerName, GameValue::Text("Bob \"the Bold\""));
    save.daysPassed = GameValue::Number(3);
    save.day = GameValue::Text("True");  // a truth field set by an event as text
    const auto loaded = ParseSaveFile(FormatSaveFile(save));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->character[CS::PlayerGold], "120.5");
    EXPECT_EQ(loaded->character[CS::PlayerName], "Bob 'the Bold'");  // a quote would cut the item short
    EXPECT_TRUE(loaded->day.asTruth());
    EXPECT_TRUE(loaded->weaponIsSword.isEmpty());  // never set: written as nothing, read as empty
    EXPECT_EQ(loaded->daysPassed, GameValue::Number(3));
}

}  // namespace
}  // namespace mv
