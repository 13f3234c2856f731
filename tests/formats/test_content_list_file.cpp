/*
 * Checks content list texts and their files for four kinds (equipment, skills, enemies, items),
 * each kind with its own record separator and default file. A list entry is a display key read
 * straight from the record text. ListEntryIs compares against a key without building the entry,
 * and randomised rounds check that it agrees with ListEntryOf. The typed parse and build functions
 * must round-trip the sample lists. A list file holds the whole list as one quoted item followed
 * by CRLF. LoadContentListFile reads that file, writes the held text when the file is missing or
 * empty, and reports what happened. ListFileOnDisk gives each test its own temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <tuple>

#include "formats/content_list_file.h"
#include "formats/record_line.h"

namespace mv {
namespace {

namespace fs = std::filesystem;
using K = ContentListKind;

const std::string X = "\xD7";  // item list separator
const std::string O = "\xD6";  // item field separator

// Two equipment records after "," separators; the cap has no bonuses and no picture, hence "//".
const std::string kEquipList = ",Sword:Iron Sword:5:40/|Might:0:2/\\images\\weapons\\ironsword.bmp,Helmet:Cap:1:15//";
const std::string kSkillList = "/Fireball:4:2:Dam:6/Mend:5:1:HP:4";
// Picture paths use grave accents so that no "\" appears inside a record, which would split it in
// this "\"-separated list.
const std::string kEnemyList = "\\Goblin:Warrior:30:1:2:5:6:4:3:3:20:15:1:2:1:1:10:1:`images`g.bmp:1,,|Cap-Helmet:50:1"
                               "\\Witch:Mage:25:40:1:2:3:2:4:4:35:20:3:1:1:2:10:15::0,/Fireball:4:2:Dam:6,";
// Items begin with the list separator X and split their fields with O; the first field, the name,
// is the whole entry.
const std::string kItemList = X + "Potion" + O + "3" + O + "\xF4&Door:1" + O + "\\events\\heal.mve" + O + "1" + O + "1" +
                              X + "Key" + O + "1" + O + O + "\\events\\key.mve" + O + "1" + O + "0";

TEST(ContentLists, TheFourKinds) {
    EXPECT_EQ(ContentListKindFromNumber(0), K::Equipment);
    EXPECT_EQ(ContentListKindFromNumber(3), K::Items);
    // Kind numbers run from 0 to 3, and anything outside gives no kind.
    EXPECT_FALSE(ContentListKindFromNumber(4));
    EXPECT_FALSE(ContentListKindFromNumber(-1));
    EXPECT_EQ(ListRecordSeparator(K::Equipment), ',');
    EXPECT_EQ(ListRecordSeparator(K::Skills), '/');
    EXPECT_EQ(ListRecordSeparator(K::Enemies), '\\');
    EXPECT_EQ(ListRecordSeparator(K::Items), '\xD7');
    EXPECT_EQ(DefaultListFile(K::Equipment), "\\config\\equip lists\\equiplist.mvc");
    EXPECT_EQ(DefaultListFile(K::Skills), "\\config\\skill lists\\skilllist.mvc");
    EXPECT_EQ(DefaultListFile(K::Enemies), "\\config\\enemy lists\\enemylist.mvc");
    EXPECT_EQ(DefaultListFile(K::Items), "\\config\\item lists\\itemlist.mvc");
    // An empty current path falls back to the kind's default file, and a given path is kept as it
    // is.
    EXPECT_EQ(CurrentOrDefaultListFile(K::Items, ""), "\\config\\item lists\\itemlist.mvc");
    EXPECT_EQ(CurrentOrDefaultListFile(K::Items, "\\mine.mvc"), "\\mine.mvc");
}

TEST(ContentLists, EntriesShownForEachKind) {
    // Equipment entries are name then type, so the second field comes before the first.
    EXPECT_EQ(ListEntries(K::Equipment, kEquipList), (std::vector<std::string>{"Iron Sword-Sword", "Cap-Helmet"}));
    EXPECT_EQ(ListEntries(K::Skills, kSkillList), (std::vector<std::string>{"Fireball-Dam", "Mend-HP"}));
    EXPECT_EQ(ListEntries(K::Enemies, kEnemyList), (std::vector<std::string>{"Goblin-Warrior", "Witch-Mage"}));
    EXPECT_EQ(ListEntries(K::Items, kItemList), (std::vector<std::string>{"Potion", "Key"}));
}

TEST(ContentLists, EmptyElementsAreSkippedAndShortRecordsStillShow) {
    // Doubled separators leave empty pieces, and these give no entry.
    EXPECT_EQ(ListEntries(K::Skills, "//Fireball:4:2:Dam:6//"), (std::vector<std::string>{"Fireball-Dam"}));
    EXPECT_TRUE(ListEntries(K::Equipment, "").empty());
    // Records short of the fields their entry needs show them as empty
    // rather than stopping the read.
    EXPECT_EQ(ListEntries(K::Equipment, ",Sword"), (std::vector<std::string>{"-Sword"}));
    EXPECT_EQ(ListEntries(K::Skills, "/Heal"), (std::vector<std::string>{"Heal-"}));
    EXPECT_EQ(ListEntries(K::Enemies, "\\Orc"), (std::vector<std::string>{"Orc-"}));
    // An item with an empty name still gives an (empty) entry.
    EXPECT_EQ(ListEntries(K::Items, X + O + "1"), (std::vector<std::string>{""}));
}

// The entries are read from the record text without parsing whole records:
// they must be the keys of the parsed records, whatever the record lacks.
TEST(ContentLists, EntriesAreTheKeysOfTheParsedRecords) {
    // Full, cut-short and oddly split records, plus empty and separator-only texts, must give the
    // same key both ways.
    for (std::string_view text : {"Sword:Iron Sword:5:40/|Might:0:2/\\images\\a.bmp", "Sword:Iron/x:y:z", "Sword", "",
                                  ":", "/:a", "Bow:Long:::extra/|B:1:2|C:3:4/p"})
        EXPECT_EQ(ListEntryOf(K::Equipment, text), EquipKey(EquipRecord::Parse(text))) << text;
    for (std::string_view text : {"Fireball:4:2:Dam:6", "Heal:1", "Heal:1:2:HP", "", ":::", "a:b:c:d:e:f"})
        EXPECT_EQ(ListEntryOf(K::Skills, text), SkillKey(SkillRecord::Parse(text))) << text;
    // ListEntryIs compares with the entry without building it.
    const std::tuple<K, std::string_view, std::string_view, bool> cases[] = {
        {K::Equipment, "Sword:Iron:5:40//", "Iron-Sword", true},   {K::Equipment, "Sword:Iron:5:40//", "Iron-Swor", false},
        {K::Equipment, "Sword:Iron:5:40//", "Iron-Sword-", false}, {K::Equipment, "Sword", "-Sword", true},
        {K::Skills, "Heal:1:2:HP:3", "Heal-HP", true},             {K::Skills, "Heal:1:2:HP:3", "HealxHP", false},
        {K::Enemies, "Orc:Warrior:1,,", "Orc-Warrior", true},      {K::Enemies, "Orc", "Orc-", true},
        {K::Enemies, "Orc", "Orc", false},                         {K::Items, "Potion\xD6" "1", "Potion", true},
        {K::Items, "Potion\xD6" "1", "Potion-", false},            {K::Items, "", "", true},
    };
    // Each case is checked against ListEntryIs and against the built entry, so the two ways of
    // matching cannot drift apart unnoticed.
    for (const auto& [kind, record, key, is] : cases) {
        EXPECT_EQ(ListEntryIs(kind, record, key), is) << record << " / " << key;
        EXPECT_EQ(ListEntryOf(kind, record) == key, is) << record << " / " << key;
    }
}

TEST(ContentLists, FindsRecordsByWholeKey) {
    // Matching uses the whole key and is case-sensitive, so the lower-case "hp" and the bare name
    // both miss.
    EXPECT_EQ(FindListRecord(K::Skills, kSkillList, "Mend-HP"), "Mend:5:1:HP:4");
    EXPECT_FALSE(FindListRecord(K::Skills, kSkillList, "Mend-hp"));
    EXPECT_FALSE(FindListRecord(K::Skills, kSkillList, "Mend"));
    // value_or keeps substr valid on a miss, so a lookup failure shows as a plain inequality.
    EXPECT_EQ(FindListRecord(K::Items, kItemList, "Key").value_or("").substr(0, 3), "Key");
    const std::optional<std::string> witch = FindListRecord(K::Enemies, kEnemyList, "Witch-Mage");
    ASSERT_TRUE(witch);
    // The found text must be the complete Witch record, shown by its one skill surviving a full
    // parse.
    EXPECT_EQ(EnemyRecord::Parse(*witch).skills.size(), 1u);
}

// A record is found by key exactly when its entry is the key, whatever its
// fields hold: short records, empty fields, "-" and separators in names.
TEST(ContentLists, ARecordHasAKeyExactlyWhenItsEntryIsThatKey) {
    // Plain letters are mixed with "-", the field and list separators and O, so random texts often
    // hit separator edge cases.
    const std::string bytes[] = {"a", "b", "-", ":", "/", ",", O, "A"};
    // A fixed seed makes the 16000 rounds (4 kinds times 4000) the same on every run.
    std::mt19937 draw(29);
    const auto text = [&](std::size_t most) {
        std::string t;
        // The length is drawn from 0 to most inclusive, so empty texts occur too.
        for (std::size_t n = draw() % (most + 1); n > 0; --n) t += bytes[draw() % std::size(bytes)];
        return t;
    };
    for (K kind : {K::Equipment, K::Skills, K::Enemies, K::Items})
        for (int round = 0; round < 4000; ++round) {
            const std::string record = text(8);
            // Half the keys are the record's own entry, changed a little or not.
            std::string key = draw() % 2 ? ListEntryOf(kind, record) : text(5);
            // One time in three a byte is appended, giving near misses that have the true entry as
            // a prefix.
            if (draw() % 3 == 0) key += bytes[draw() % std::size(bytes)];
            EXPECT_EQ(ListEntryIs(kind, record, key), ListEntryOf(kind, record) == key)
                << static_cast<int>(kind) << " " << record << " " << key;
        }
}

TEST(ContentLists, TypedListsRoundTrip) {
    // Each typed list must build back to exactly the bytes it was parsed from, separators and
    // empty fields included.
    EXPECT_EQ(BuildEquipList(ParseEquipList(kEquipList)), kEquipList);
    EXPECT_EQ(BuildEnemyList(ParseEnemyList(kEnemyList)), kEnemyList);
    EXPECT_EQ(BuildItemList(ParseItemList(kItemList)), kItemList);
    EXPECT_EQ(BuildSkillList(ParseSkillList(kSkillList)), kSkillList);
    // BuildListText puts the kind's separator before each record, just as the sample lists start
    // with theirs.
    EXPECT_EQ(BuildListText(K::Items, {"a", "b"}), X + "a" + X + "b");
}

TEST(ContentListFile, GoldenBytesOfEachKind) {
    for (const std::string& list : {kEquipList, kSkillList, kEnemyList, kItemList}) {
        // The file form is the list between double quotes followed by CRLF, whatever the kind.
        const std::string bytes = FormatContentListFile(list);
        EXPECT_EQ(bytes, "\"" + list + "\"\r\n");
        EXPECT_EQ(ParseContentListFile(bytes), list);  // the "," of the equipment list stays inside the item
    }
}

TEST(ContentListFile, EmptyListsAndEmptyFiles) {
    EXPECT_EQ(FormatContentListFile(""), "\"\"\r\n");
    EXPECT_EQ(ParseContentListFile("\"\"\r\n"), "");
    EXPECT_EQ(ParseContentListFile("\r\n"), "");  // nothing before the line end is the empty list too
    EXPECT_FALSE(ParseContentListFile(""));        // a file without a byte holds no item
    // Only the first quoted item is the list; the second item is ignored.
    EXPECT_EQ(ParseContentListFile("\"" + kSkillList + "\",\"extra\"\r\n"), kSkillList);
    EXPECT_EQ(ParseContentListFile("\"" + kSkillList), kSkillList);  // no closing quote: up to the end
}

// The creators write back the list they read: a double quote inside the
// list's item makes the file damaged, never a shorter list. One in an item
// after it is never read and does no harm.
TEST(ContentListFile, AQuoteInsideTheListIsDamageNotAShorterList) {
    // In one file a quote falls inside the record text; in the other, text and a second item
    // follow the closing quote.
    for (const std::string bytes : {"\"/Fire:1:1:Dam:2/Bridge \"fixed\" on day 3:0:1:HP:1\"\r\n",
                                    "\"/Fire:1:1:Dam:2\"Heal\",\"x\"\r\n"}) {
        std::string why;
        EXPECT_FALSE(ParseContentListFile(bytes, &why)) << bytes;
        EXPECT_EQ(why, kQuoteInsideItemText) << bytes;
    }
    // The closing quote is followed by ",", so what comes after starts a new item, which is never
    // read.
    EXPECT_EQ(ParseContentListFile("\"/Fire:1:1:Dam:2\",Heal\"\r\n"), "/Fire:1:1:Dam:2");
}

// Gives each test a fresh folder under the system temporary directory and removes it afterwards.
class ListFileOnDisk : public testing::Test {
protected:
    void SetUp() override {
        // The folder name includes the test name so tests do not share files, and removing it
        // first clears anything left from an earlier run.
        dir_ = fs::temp_directory_path() /
               (std::string("mv_content_list_") + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A file that cannot be read shows as "<missing>", which no expectation matches, so its
    // absence appears as a plain mismatch.
    std::string Contents(const fs::path& p) { return ReadFileBytes(p).value_or("<missing>"); }

    fs::path dir_;
};

TEST_F(ListFileOnDisk, AReadableFileIsReadAndLeftAlone) {
    const fs::path file = dir_ / "skilllist.mvc";
    ASSERT_TRUE(WriteContentListFile(file, kSkillList));
    // The held text is the fallback; a readable file takes precedence and is neither rewritten nor
    // reported as failed.
    const ListFileLoad load = LoadContentListFile(file, "/Older:1:1:Dam:1");
    EXPECT_EQ(load.text, kSkillList);
    EXPECT_FALSE(load.rewritten);
    EXPECT_FALSE(load.failed);
    EXPECT_EQ(Contents(file), "\"" + kSkillList + "\"\r\n");
}

TEST_F(ListFileOnDisk, AFileHoldingAnEmptyItemIsTheEmptyList) {
    const fs::path file = dir_ / "itemlist.mvc";
    // Written directly rather than through WriteContentListFile so the test does not depend on the
    // writer.
    std::ofstream(file, std::ios::binary) << "\"\"\r\n";
    const ListFileLoad load = LoadContentListFile(file, kItemList);
    EXPECT_EQ(load.text, "");
    EXPECT_FALSE(load.rewritten);  // an empty list is not a failed read: the held text does not replace it
}

TEST_F(ListFileOnDisk, AMissingFileIsWrittenFromTheHeldText) {
    const fs::path file = dir_ / "itemlist.mvc";
    // Even an empty held text is written, as an empty quoted item.
    const ListFileLoad first = LoadContentListFile(file, "");
    EXPECT_EQ(first.text, "");
    EXPECT_TRUE(first.rewritten);
    EXPECT_FALSE(first.failed);
    EXPECT_EQ(Contents(file), "\"\"\r\n");

    // Removing the file sends the second load down the missing-file path again, this time with a
    // non-empty held text.
    fs::remove(file);
    const ListFileLoad second = LoadContentListFile(file, kItemList);
    EXPECT_EQ(second.text, kItemList);
    EXPECT_EQ(Contents(file), FormatContentListFile(kItemList));
}

TEST_F(ListFileOnDisk, AnEmptyFileIsRewrittenFromTheHeldText) {
    const fs::path file = dir_ / "equiplist.mvc";
    // A zero-byte file holds no item, so it counts as unreadable and is replaced by the held text.
    std::ofstream(file, std::ios::binary) << "";
    const ListFileLoad load = LoadContentListFile(file, kEquipList);
    EXPECT_TRUE(load.rewritten);
    EXPECT_EQ(load.text, kEquipList);
    EXPECT_EQ(Contents(file), FormatContentListFile(kEquipList));
}

TEST_F(ListFileOnDisk, AFolderThatIsMissingKeepsTheHeldTextAndSaysSo) {
    // The folder is never created, so the write fails: the load keeps the held text, reports an
    // error and leaves no file behind.
    const fs::path file = dir_ / "no such folder" / "enemylist.mvc";
    const ListFileLoad load = LoadContentListFile(file, kEnemyList);
    EXPECT_TRUE(load.failed);
    EXPECT_FALSE(load.rewritten);
    EXPECT_EQ(load.text, kEnemyList);
    EXPECT_FALSE(load.error.empty());
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace mv
