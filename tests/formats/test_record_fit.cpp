// The writers refuse a record with a field that cannot read back: the error
// names the field and the character, nothing is written and the file that
// was there stays as it was.
#include "formats/record_fit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "formats/content_list_file.h"
#include "formats/enemy_set_file.h"
#include "formats/saved_event_file.h"

namespace mv::test {
namespace {

namespace fs = std::filesystem;

// Each test gets a folder of its own under the temporary directory, named after the test. The
// folder is cleared before and after, so no file from another run can pass as the old one.
class WriterRefusal : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               (std::string("mv_record_fit_") + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes the good record, then the bad one: the bad one is refused with
    // an error naming `field`, and the file still holds the good one.
    void ExpectRefusedKeepingTheOldFile(const char* name, const std::function<bool(const fs::path&, bool good, std::string*)>& write,
                                        std::string_view field) {
        SCOPED_TRACE(name);
        const fs::path file = dir_ / name;
        std::string error;
        // The good write must succeed first, so there is an old file to compare against.
        ASSERT_TRUE(write(file, true, &error)) << error;
        // If the file vanished, "<missing>" cannot equal the bytes read before.
        const std::string before = ReadFileBytes(file).value_or("<missing>");
        EXPECT_FALSE(write(file, false, &error));
        EXPECT_NE(error.find(field), std::string::npos) << error;
        EXPECT_EQ(ReadFileBytes(file).value_or("<missing>"), before);
        const fs::path fresh = dir_ / (std::string("new ") + name);
        // A refusal where no file stood must create nothing. Passing nullptr checks that a writer
        // also works without an error string.
        EXPECT_FALSE(write(fresh, false, nullptr));
        EXPECT_FALSE(fs::exists(fresh));
    }

    fs::path dir_;
};

TEST_F(WriterRefusal, EveryWriterKeepsTheOldFileAndNamesTheField) {
    ExpectRefusedKeepingTheOldFile(
        "cave.mvm",
        [](const fs::path& p, bool good, std::string* e) {
            MapFile map = MapFile::NewLevel(18, 17);
            // The good target uses only backslashes; the bad one has a "/" in it.
            map.specialTiles = {SpecialTileRecord::Warp({2, 3}, good ? "\\maps\\up.mvm" : "\\maps/up.mvm", "1;2")};
            return WriteMapFile(p, map, e);
        },
        "WarpTargetMap");
    ExpectRefusedKeepingTheOldFile(
        "npc.mvm",
        [](const fs::path& p, bool good, std::string* e) {
            MapFile map = MapFile::NewLevel(18, 17);
            NPCRecord npc;
            npc.name = good ? "Tom" : "Tom;Jr";
            npc.location = "1;1";
            map.npcs = {npc};
            return WriteMapFile(p, map, e);
        },
        "NPCName");
    ExpectRefusedKeepingTheOldFile(
        "orcs.mvl",
        [](const fs::path& p, bool good, std::string* e) {
            return WriteEnemySetFile(p, {{good ? "Orc-Warrior" : "Imp^Lord-Mage", "1", "All"}}, e);
        },
        "LevelEnemyKey");
    ExpectRefusedKeepingTheOldFile(
        "greet.mve",
        [](const fs::path& p, bool good, std::string* e) {
            EventRecord event;
            event.name = good ? "Greet" : "Greet\xA3Twice";
            return WriteSavedEventFile(p, event, e);
        },
        "EventName");
    ExpectRefusedKeepingTheOldFile(
        "forest.mvt",
        [](const fs::path& p, bool good, std::string* e) {
            return WriteTilesetFile(p, TilesetFile::Blank(good ? "forest.bmp" : "for/est.bmp"), e);
        },
        "TilesetPictureName");
    ExpectRefusedKeepingTheOldFile(
        "hero.mvv",
        [](const fs::path& p, bool good, std::string* e) {
            VantorRecord v;
            v.name = "Hero";
            // The literal is split so the hex escape ends before "2"; otherwise "\x832" would be
            // read as one escape.
            v.startPoints = good ? "5" : "5\x83" "2";
            return WriteVantorFile(p, v, e);
        },
        "VantorStartPoints");
    ExpectRefusedKeepingTheOldFile(
        "game.mvs",
        [](const fs::path& p, bool good, std::string* e) {
            SaveFile save;
            // The split keeps "d", a hex digit, out of the "\xA5" escape.
            save.character[CharacterString::PlayerName] = good ? "Aldric" : "Al\xA5" "dric";
            return WriteSaveFile(p, save, e);
        },
        "SaveCharacterField");
    ExpectRefusedKeepingTheOldFile(
        "itemlist.mvc",
        [](const fs::path& p, bool good, std::string* e) {
            return WriteContentListFile(p, good ? "\xD7Potion" : "\xD7\"Potion\"", e);
        },
        "TextItem");
}

TEST(RecordFit, NamesTheFirstFieldThatDoesNotFit) {
    EnemyRecord orc;
    orc.name = "Orc";
    orc.setPicturePath("\\images\\big,orc.bmp");
    const std::optional<std::string> unfit = UnfitField(orc);
    ASSERT_TRUE(unfit);
    EXPECT_NE(unfit->find("EnemyStoredPicture"), std::string::npos);
    // The message shows the offending character in double quotes, here a comma.
    EXPECT_NE(unfit->find("\",\""), std::string::npos);

    // A space in the stored picture path fits where a comma does not.
    orc.setPicturePath("\\images\\big orc.bmp");
    EXPECT_FALSE(UnfitField(orc));
    EXPECT_TRUE(UnfitField(ActionData(CombatAction{"Orc;Chief-Warrior", "", ""})));
    EXPECT_TRUE(UnfitField(ActionData(ChangeVariableAction{"&Motto", " = ", "Live|Laugh"})));
    EXPECT_FALSE(UnfitField(ActionData(ChangeVariableAction{"&Motto", " = ", "Live and laugh"})));
}

}  // namespace
}  // namespace mv::test
