// The edited level through the map file's reader and writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "editor/map/level_map_file.h"
#include "formats/numbers.h"
#include "formats/record_line.h"
#include "tests/editor/map/editor_folder.h"
#include "tests/editor/map/level_samples.h"

namespace mv::test {
namespace {

// Tests that round-trip an edited level through BuildLevelMap, FormatMapFile, ParseRecordLine and
// ReadLevelMap, building a fixture level that holds every kind of object. Saving goes level to
// MapFile to one record line; loading reads that line back against a base level and either returns
// a new EditorLevel or fails with a message in the error string. The tests check that saving is
// byte-exact, that specials beyond a shrunk grid are dropped, and that malformed files are refused
// whole. They also check that the night flag is read the way the game reads it, that unsaveable
// fields are named at load, and that cells are filled when too few tile pieces are given.
class LevelMapFile : public EditorFolder {
protected:
    // A 20 x 19 level (its size typed) with every kind of object.
    static EditorLevel RichLevel() {
        MapEditState s = NewState();
        EditorLevel& l = s.level;
        l.LevelWidth = GameValue::Text("20");
        // The size is set as text, so it is written as a quoted item (checked at item 10 below),
        // while the grid still runs from 0 to 20 by 0 to 19.
        l.LevelHeight = GameValue::Text("19");
        l.ClearLevel(1);
        l.SetCell(3, 4, "48|24", "2");
        l.LevelTiles.Set(20, 19, "24|0");  // the hidden last cell is stored too
        l.Passability.Set(7, 7, "");       // written as "1"
        // A message at -1;-1 is the enter message; after loading it shows up as HasEnterMessage
        // being 1.
        l.Messages.Set(-1, -1, {"-1;-1", "Welcome #(name)&Next", "2", "Elder"});
        l.SpecialTile.Set(-1, -1, kMessageTile);
        l.Messages.Set(2, 3, {"2;3", "A sign", "1", ""});
        l.SpecialTile.Set(2, 3, kMessageTile);
        l.Warps.Set(5, 6, {"5;6", "\\maps\\cave.mvm", "SL;SL"});
        l.SpecialTile.Set(5, 6, kWarpTile);
        l.StartX = 4;
        l.StartY = 4;
        l.StartSet = true;
        l.ScreenWarpTop = "\\maps\\north.mvm";
        l.ScreenWarpRight = "\\maps\\east.mvm";
        l.LevelEnemies = BuildLevelEnemyList({{"Rat-Warrior", "1", "5"}, {"Bat-Mage", "All", "All"}});
        l.EncounterRate = "";
        l.LevelEvents = SampleEvent("Guard", "6;6") + SampleEvent("Hello", "-1;-1");
        l.GroundPiles = SamplePiles(8, 9);
        l.LevelNPCs = BuildNPCList({SampleNpc("Ann", 10, 10, "\\images\\npcs\\ann.bmp")});
        l.LevelExtra = GameValue::Text("kept");
        l.NightFlag = 1;
        return l;
    }
};

TEST_F(LevelMapFile, SaveThenLoadIsByteExact) {
    EditorLevel level = RichLevel();
    // BuildLevelMap takes the level by reference and normalises it in place, so the empty
    // passability and the empty encounter rate read "1" and "0" on the next lines.
    const std::string saved = FormatMapFile(BuildLevelMap(level, "default.mvt"));
    EXPECT_EQ(level.Passability.Get(7, 7), "1");
    EXPECT_EQ(level.EncounterRate, "0");

    // Item 0 holds the special tiles, each written as fields joined by "|", then "^" and the kind,
    // then "/".
    const auto items = ParseRecordLine(saved, kMapFileItems);
    ASSERT_TRUE(items);
    EXPECT_EQ((*items)[0].AsText(),
              "-1;-1|Welcome #(name)&Next|2|Elder^1/2;3|A sign|1|^1/5;6|\\maps\\cave.mvm|SL;SL^2/");
    const std::string tiles = (*items)[2].AsText();
    // Each stored cell adds one ':', so a 20 x 19 level has (20+1) * (19+1) = 420 cells, including
    // the hidden last one.
    EXPECT_EQ(std::count(tiles.begin(), tiles.end(), ':'), 21 * 20);
    // No music was set, so the default music path is written.
    EXPECT_EQ((*items)[5].AsText(), "\\sfx\\default.mid");
    EXPECT_EQ((*items)[10].kind, RecordItem::Kind::Text);  // typed size: quoted
    EXPECT_EQ((*items)[10].AsText(), "20");

    std::string tileset, error;
    const std::optional<EditorLevel> loaded = ReadLevelMap(saved, NewState().level, &tileset, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(tileset, "default.mvt");
    EXPECT_EQ(loaded->LevelTiles.Get(3, 4), "48|24");
    EXPECT_EQ(loaded->LevelTiles.Get(20, 19), "24|0");
    EXPECT_EQ(loaded->HasEnterMessage, 1);
    EXPECT_EQ(loaded->StartX, 4);
    EXPECT_TRUE(loaded->StartSet);
    EXPECT_EQ(loaded->LevelMusic, "\\sfx\\default.mid");
    EXPECT_EQ(loaded->NightFlag, 1);
    // A freshly loaded level starts with no undo history.
    EXPECT_EQ(loaded->Undo.count(), 0u);

    EditorLevel again = *loaded;
    // Saving the loaded level again must give the very same bytes, so nothing is lost or reordered
    // on the way.
    EXPECT_EQ(FormatMapFile(BuildLevelMap(again, tileset)), saved);
}

TEST_F(LevelMapFile, SpecialTilesBeyondAShrunkLevelAreNotWritten) {
    EditorLevel level = RichLevel();
    level.Messages.Set(19, 2, {"19;2", "far", "1", ""});
    level.SpecialTile.Set(19, 2, kMessageTile);
    // With a width of 18 the columns run from 0 to 18, so the tile at 19;2 falls outside. Only the
    // three fixture specials remain, and there are 19 * 20 cells.
    level.LevelWidth = GameValue::Number(18);
    const MapFile map = BuildLevelMap(level, "default.mvt");
    EXPECT_EQ(map.specialTiles.size(), 3u);
    EXPECT_EQ(map.tiles.size(), 19u * 20u);
}

TEST_F(LevelMapFile, MalformedFilesAreRefusedWhole) {
    EditorLevel base = RichLevel();
    const std::string good = FormatMapFile(BuildLevelMap(base, "default.mvt"));
    const auto items = *ParseRecordLine(good, kMapFileItems);
    // Builds a copy of the good line with one item replaced, so each case breaks exactly one
    // thing.
    auto with = [&](std::size_t index, RecordItem item) {
        std::vector<RecordItem> changed = items;
        changed[index] = std::move(item);
        return FormatRecordLine(changed);
    };
    // Keeps only the first 16 items, so a loadable file needs more than that.
    const std::vector<RecordItem> shortList(items.begin(), items.begin() + 16);
    // Edited by hand: read only up to the quote, and saved so over the whole.
    std::string quoted = with(16, RecordItem::MakeText("old notes"));
    // Swaps the 9 characters of "old notes" for a text with embedded double quotes, which a hand
    // edit could leave inside a quoted item.
    quoted.replace(quoted.find("old notes"), 9, "old \"notes\"");
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"sixteen items", FormatRecordLine(shortList)},
        {"empty file", ""},
        {"start without |", with(4, RecordItem::MakeText("4;4"))},
        {"three edges", with(6, RecordItem::MakeText("||"))},
        {"enemies without ^", with(7, RecordItem::MakeText("Rat-Warrior:1:5"))},
        {"night flag 3", with(13, RecordItem::MakeNumber(3))},
        {"night flag that is no truth value", with(13, RecordItem::MakeText("yes"))},
        {"special tile without kind", with(0, RecordItem::MakeText("2;3|A sign|1|/"))},
        {"message with missing fields", with(0, RecordItem::MakeText("2;3|A sign^1/"))},
        {"warp outside the grids", with(0, RecordItem::MakeText("501;3|\\maps\\a.mvm|1;1^2/"))},
        {"size outside the grids", with(10, RecordItem::MakeNumber(600))},
        {"a double quote inside an item", quoted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // Every case must fail and must also fill in error; an empty message would leave the
        // author with no reason.
        EXPECT_FALSE(ReadLevelMap(c.bytes, base, nullptr, &error));
        EXPECT_FALSE(error.empty());
    }
}

// A map the game plays, the editor opens, with the night flag the game
// plays it with: a truth value, in every spelling the game takes for one
// (bare, or quoted as the file editor writes it or an author types it, in
// any letter case), is no 1 to the game (it plays the map by day), and
// opens unticked; a number, or its text, opens as that number.
TEST_F(LevelMapFile, TheNightFlagIsReadAsTheGameReadsIt) {
    EditorLevel base = RichLevel();
    // Item 13 is the night flag; each case below replaces only that item.
    const auto items = *ParseRecordLine(FormatMapFile(BuildLevelMap(base, "default.mvt")), kMapFileItems);
    const struct {
        RecordItem night;
        int flag;
    } cases[] = {
        {RecordItem::MakeNumber(0), 0},     {RecordItem::MakeNumber(1), 1},    {RecordItem::MakeNumber(2), 2},
        {RecordItem::MakeText("1"), 1},     {RecordItem::MakeText("0"), 0},    {RecordItem::MakeTruth(false), 0},
        {RecordItem::MakeTruth(true), 0},   {RecordItem::MakeText("False"), 0}, {RecordItem::MakeText("True"), 0},
        {RecordItem::MakeText("true"), 0},  {RecordItem::MakeText("TRUE"), 0},  {RecordItem::MakeText("false"), 0},
        {RecordItem::MakeText("#TRUE#"), 0}, {RecordItem::MakeText("#FALSE#"), 0}, {RecordItem::MakeText("#true#"), 0},
    };
    for (const auto& c : cases) {
        std::vector<RecordItem> changed = items;
        changed[13] = c.night;
        const std::string bytes = FormatRecordLine(changed);
        // The night flag sits near the end of the line, so the last 40 bytes are enough to
        // identify each case.
        SCOPED_TRACE(bytes.substr(bytes.size() - 40));
        std::string error;
        const std::optional<EditorLevel> level = ReadLevelMap(bytes, base, nullptr, &error);
        // Every spelling here is accepted; only its value differs.
        ASSERT_TRUE(level) << error;
        EXPECT_EQ(level->NightFlag, c.flag);
        // The game shades a map by night where its flag is the number 1.
        EXPECT_EQ(ParseMapFile(bytes)->night.asNumber() == 1, c.flag == 1);
    }
}

// A damaged file could hold a text its save would refuse ("The field
// PileVariable cannot hold ..."): the load names the record and the field
// at once, before the author works on a map that cannot be saved again.
TEST_F(LevelMapFile, ARecordTheSaveWouldRefuseIsNamedAtLoad) {
    EditorLevel base = RichLevel();
    const MapFile good = BuildLevelMap(base, "default.mvt");
    struct Case {
        const char* name;
        std::function<void(MapFile&)> damage;
        const char* record;
        const char* field;
    };
    const Case cases[] = {
        {"pile variable", [](MapFile& m) { m.piles[0].variable = "&gem|taken"; }, "The pile at 8;9",
         "PileVariable cannot hold the character \"|\""},
        {"NPC name", [](MapFile& m) { m.npcs[0].name = "Ann, the smith"; }, "The NPC \"Ann, the smith\" at 10;10",
         "NPCName cannot hold the character \",\""},
        {"warp target",
         [](MapFile& m) { m.specialTiles[2].fields[1] = "\\maps\\cave\xA5.mvm"; }, "The warp tile at 5;6",
         "WarpTargetMap"},
        {"screen warp", [](MapFile& m) { m.screenWarps->top = "\\maps\\north\xA5.mvm"; }, "The map's settings",
         "ScreenWarpMap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapFile damaged = good;
        c.damage(damaged);
        std::string error;
        EXPECT_FALSE(ReadLevelMap(FormatMapFile(damaged), base, nullptr, &error));
        // Comparing rfind at position 0 is a starts-with check, so the message must open with the
        // record and the fixed wording.
        EXPECT_EQ(error.rfind(std::string(c.record) + " cannot be kept: its field ", 0), 0u) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
    std::string error;
    // The undamaged map loads, so each failure above comes from its damage alone.
    EXPECT_TRUE(ReadLevelMap(FormatMapFile(good), base, nullptr, &error)) << error;
}

TEST_F(LevelMapFile, FewerTilePiecesGiveNewCellsNeverThePreviousLevelsOnes) {
    EditorLevel current = NewState().level;
    // This value, and not the "1" of the old cells, is what the filled cells are expected to get
    // below.
    current.TilesetPassability[0] = 2;
    // Three cells are set: one later in row 0, one at the start of row 1, and the last cell 18;17,
    // all past the three pieces the file will hold.
    for (auto [x, y] : {std::pair{5, 0}, std::pair{0, 1}, std::pair{18, 17}}) {
        current.LevelTiles.Set(x, y, "96|96");
        current.Passability.Set(x, y, "1");
    }
    // An 18 x 17 level has 19 * 18 cells, but only three pieces are written, and the first one is
    // set explicitly.
    MapFile map = MapFile::NewLevel(18, 17);
    map.tiles.resize(3);
    map.tiles[0] = "24|24";
    // Passing null for both tileset and error is allowed.
    const std::optional<EditorLevel> loaded = ReadLevelMap(FormatMapFile(map), current, nullptr, nullptr);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->LevelTiles.Get(0, 0), "24|24");
    for (auto [x, y] : {std::pair{5, 0}, std::pair{0, 1}, std::pair{18, 17}}) {
        SCOPED_TRACE(std::to_string(x) + ";" + std::to_string(y));
        // Missing pieces become new cells rather than keeping whatever the current level had at
        // that place.
        EXPECT_EQ(loaded->LevelTiles.Get(x, y), kNewTileCell);
        EXPECT_EQ(loaded->Passability.Get(x, y), "2");
    }
    EXPECT_EQ(loaded->StartX, 0);  // "0|0" is a valid start
}

}  // namespace
}  // namespace mv::test
