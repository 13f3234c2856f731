/*
 * Tests for the vantor record: ten fields joined by F. The file-list, race and stat fields are
 * themselves colon-led lists, and the stat field holds two sets split by L. Parse fills missing
 * fields with empty text, Build writes every field back, and the typed accessors read the texts as
 * numbers or flags. FormatVantorFile and ParseVantorFile wrap the record as one quoted item with
 * CR LF. WriteVantorFile refuses output longer than kVantorFileMaxBytes and leaves the old file in
 * place.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "formats/single_item_file.h"
#include "formats/vantor_file.h"

namespace mv {
namespace {

const std::string F = "\x83";  // between the ten fields
const std::string L = "\xA3";  // between the two stat sets

const std::string kStats = ":10:10:10:10:10:10:10" + L + ":0:0:0:0:0:0:0";
const std::string kFiles =
    ":\\config\\equip lists\\equiplist.mvc:\\config\\item lists\\itemlist.mvc:\\config\\skill lists\\skilllist.mvc"
    ":\\config\\enemy lists\\enemylist.mvc:\\maps\\start.mvm";
// The ten fields in order are the name, description, five file paths, races, stats-editable flag,
// starting points, the two stat sets, level-up points, name-editable flag and default name.
const std::string kRecord = "Dark Vale" + F + "A short quest." + F + kFiles + F + ":A:B" + F + "1" + F + "5" + F +
                            kStats + F + "3" + F + "0" + F + "Hero";

TEST(VantorFile, ReadsEveryField) {
    const VantorRecord r = VantorRecord::Parse(kRecord);
    EXPECT_EQ(r.name, "Dark Vale");
    EXPECT_EQ(r.description, "A short quest.");
    EXPECT_EQ(r.file(VantorFileSlot::EquipList), "\\config\\equip lists\\equiplist.mvc");
    EXPECT_EQ(r.file(VantorFileSlot::EnemyList), "\\config\\enemy lists\\enemylist.mvc");
    EXPECT_EQ(r.file(VantorFileSlot::StartMap), "\\maps\\start.mvm");
    EXPECT_EQ(r.races, (std::vector<std::string>{"A", "B"}));
    // A stats-editable field of "1" turns statsEditable on. baseStat reads the first stat set and
    // editableStat the second, seven stats each.
    EXPECT_TRUE(r.statsEditable());
    EXPECT_EQ(r.startPointsValue(), 5);
    EXPECT_EQ(r.baseStat(VantorStat::Strength), 10);
    EXPECT_EQ(r.baseStat(VantorStat::Agility), 10);
    EXPECT_EQ(r.editableStat(VantorStat::HitPoints), 0);
    EXPECT_EQ(r.levelUpPointsValue(), 3);
    // A name-editable field of "0" locks the name.
    EXPECT_FALSE(r.nameEditable());
    EXPECT_EQ(r.defaultName, "Hero");
}

TEST(VantorFile, GoldenFileRoundTrip) {
    VantorRecord r;
    r.name = "Dark Vale";
    r.description = "A short quest.";
    r.files = {"\\config\\equip lists\\equiplist.mvc", "\\config\\item lists\\itemlist.mvc",
               "\\config\\skill lists\\skilllist.mvc", "\\config\\enemy lists\\enemylist.mvc", "\\maps\\start.mvm"};
    r.races = {"A", "B"};
    r.editableStats = "1";
    r.startPoints = "5";
    for (std::size_t i = 0; i < kVantorStatCount; ++i) {
        r.setBaseStat(static_cast<VantorStat>(i), "10");
        // setEditableStat turns the empty text into "0", which is why the second stat set of the
        // golden record reads :0 seven times.
        r.setEditableStat(static_cast<VantorStat>(i), "");
    }
    r.levelUpPoints = "3";
    r.editableName = "0";
    r.defaultName = "Hero";
    const std::string bytes = FormatVantorFile(r);
    EXPECT_EQ(bytes, "\"" + kRecord + "\"\r\n");
    EXPECT_EQ(ParseVantorFile(bytes), r);
}

// A vantor file is never longer than the bound that the game reads within:
// a record that would be is refused and the file stays as it was.
TEST(VantorFile, ARecordLongerThanAVantorFileCanBeIsNotWritten) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("mv_vantor_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "long.mvv";
    VantorRecord r = VantorRecord::Parse(kRecord);
    // room is how far the description can grow before the formatted file reaches
    // kVantorFileMaxBytes exactly. The bound is inclusive, so that size is still written.
    const std::size_t room = kVantorFileMaxBytes - FormatVantorFile(r).size();
    r.description += std::string(room, 'd');
    ASSERT_EQ(FormatVantorFile(r).size(), kVantorFileMaxBytes);
    std::string error;
    ASSERT_TRUE(WriteVantorFile(file, r, &error)) << error;
    EXPECT_EQ(ReadVantorFile(file), r);

    const VantorRecord fits = r;
    r.description += "d";
    // One character more is refused with kVantorTooLongText, and the file keeps the record that
    // fit.
    EXPECT_FALSE(WriteVantorFile(file, r, &error));
    EXPECT_EQ(error, kVantorTooLongText);
    EXPECT_EQ(ReadVantorFile(file), fits);
    // Written by some other way, it is no vantor to the readers.
    ASSERT_TRUE(WriteSingleItemFile(file, r.Build()));
    // The readers apply the same bound, so an over-long item written directly reads back as no
    // vantor.
    EXPECT_FALSE(ReadVantorFile(file));
    std::filesystem::remove_all(dir);
}

TEST(VantorFile, DescriptionWithLineBreaksComesBackWhole) {
    VantorRecord r = VantorRecord::Parse(kRecord);
    r.description = "Line one,\r\nline two.\r\n";
    const std::optional<VantorRecord> back = ParseVantorFile(FormatVantorFile(r));
    ASSERT_TRUE(back);
    // Line breaks inside the quoted item stay part of the description, so the fields after it
    // still read correctly.
    EXPECT_EQ(back->description, r.description);
    EXPECT_EQ(back->defaultName, "Hero");
}

TEST(VantorFile, RacesKeepEmptyNamesButOfferOnlyRealOnes) {
    VantorRecord r = VantorRecord::Parse(kRecord);
    r.races = {"", "Elf"};
    // A race with an empty name still writes its colon, so the list reads back with the empty
    // entry in place. racesOffered skips empty names and gives Human when the list is empty.
    EXPECT_NE(r.Build().find(F + "::Elf" + F), std::string::npos);  // a race with an empty name still gives its ":"
    EXPECT_EQ(VantorRecord::Parse(r.Build()).races, r.races);
    EXPECT_EQ(r.racesOffered(), (std::vector<std::string>{"Elf"}));
    r.races.clear();
    EXPECT_EQ(r.racesOffered(), (std::vector<std::string>{"Human"}));
}

TEST(VantorFile, StatsAreWrittenAsTheWindowConvertsThem) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        // typed, base stat written, editable stat written
        {"12", "12", "12"}, {"2.50", "2.5", "2"}, {"", "0", "0"},     {"abc", "0", "0"},
        {"12.5", "12.5", "12"}, {"13.5", "13.5", "14"}, {"-3", "-3", "-3"}, {" 7", "7", "7"},
    };
    // Base stats keep the typed number as text, so "2.50" becomes "2.5". Editable stats are
    // rounded to a whole number with halves to even, so 12.5 gives 12 and 13.5 gives 14. Empty or
    // non-numeric text becomes 0, and leading spaces are dropped.
    for (const auto& [typed, base, editable] : cases) {
        VantorRecord r;
        r.setBaseStat(VantorStat::Speed, typed);
        r.setEditableStat(VantorStat::Speed, typed);
        // Speed is stored at index 5 in both stat arrays.
        EXPECT_EQ(r.baseStats[5], base) << typed;
        EXPECT_EQ(r.editableStatValues[5], editable) << typed;
    }
}

TEST(VantorFile, ShortRecordsReadAsEmptyFields) {
    const VantorRecord r = VantorRecord::Parse("Only a name");
    EXPECT_EQ(r.name, "Only a name");
    EXPECT_EQ(r.file(VantorFileSlot::StartMap), "");
    EXPECT_EQ(r.racesOffered(), (std::vector<std::string>{"Human"}));
    EXPECT_FALSE(r.statsEditable());
    // Any value other than "0", even an empty one, leaves the name editable, while an empty
    // stats-editable field leaves stats locked.
    EXPECT_TRUE(r.nameEditable());  // only "0" locks the name
    EXPECT_EQ(r.baseStat(VantorStat::Defence), 0);
    // Build writes all ten fields even when they are empty: five empty paths give ":::::", and
    // each empty stat set gives seven colons.
    EXPECT_EQ(r.Build(), "Only a name" + F + F + ":::::" + F + F + F + F + ":::::::" + L + ":::::::" + F + F + F);

    const VantorRecord fewStats = VantorRecord::Parse("V" + F + F + ":a" + F + F + F + F + ":1:2" + L);
    EXPECT_EQ(fewStats.file(VantorFileSlot::EquipList), "a");
    EXPECT_EQ(fewStats.file(VantorFileSlot::ItemList), "");
    // The stat list ":1:2" fills only the first two stats, the second being Defence, and leaves
    // the rest empty; the missing second set is all empty too.
    EXPECT_EQ(fewStats.baseStat(VantorStat::Defence), 2);
    EXPECT_EQ(fewStats.baseStats[2], "");
    EXPECT_EQ(fewStats.editableStatValues[0], "");

    EXPECT_FALSE(ParseVantorFile(""));
    // An empty byte string is no file, but a bare CR LF reads as an empty record.
    EXPECT_EQ(ParseVantorFile("\r\n"), VantorRecord::Parse(""));
}

}  // namespace
}  // namespace mv
