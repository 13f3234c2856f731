/*
 * Checks the level file, a line of seventeen comma-separated items that are either quoted texts or
 * bare numbers. ParseMapFile reads the line into MapFile, and FormatMapFile writes it back. A
 * hand-built 18 x 17 town exercises every item. The tests then require byte-exact write-back, the
 * same level from a one-item-per-line layout, correct defaults for a new level, the special-tile
 * builders, failure on a missing item, lenient reading of damaged records, and the order in which
 * ForEachMapCell walks the grids.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "formats/map_file.h"
#include "tests/formats/separator_bytes.h"

namespace mv {
namespace {

// Every value is followed by ":", so count cells give exactly count colons.
std::string Cells(int count, const std::string& value) {
    std::string out;
    for (int i = 0; i < count; ++i) out += value + ":";
    return out;
}

// A small 18 x 17 town written out by hand, item by item, the way the level
// editor lays it out: enter message first, a sign, a warp, two painted cells,
// a blocked cell, edges, enemies, one event, a pile, an NPC, a typed width.
std::string TownMapBytes() {
    // With the first and last cells added, the grid holds 342 = 19 x 18 cells, one column and one
    // row more than the 18 x 17 size; (18, 17) lands on the last cell, at 17 * 19 + 18 = 341.
    std::string tiles = "24|48:" + Cells(340, "0|0") + "1176|1176:";
    std::string pass = "1:2:" + Cells(340, "1");
    // The items in order are special tiles, a number, tiles, passability, start cell, tune, edge
    // maps, enemies with the rate after ^, events, tileset, width, height, an item of two bars,
    // night, piles, NPCs and a last empty text.
    const std::string items[] = {
        "\"-1;-1|Welcome to town!|2|Guide^1/3;4|A sign||^1/5;6|\\maps\\cave.mvm|SL;2^2/\"",
        "0",
        "\"" + tiles + "\"",
        "\"" + pass + "\"",
        "\"2|3\"",
        "\"\\sfx\\town.mid\"",
        "\"\\maps\\north.mvm|||\\maps\\east.mvm\"",
        "\"/Goblin-Warrior:1:5/Orc-Mage:3:All^25\"",
        "\"" UE "Gate" PND "3;4" PND "stuff\"",
        "\"default.mvt\"",
        "\"18\"",
        "17",
        "\"||\"",
        "1",
        "\"" AE "&chest1" YEN F "Potion" OE "3" OE OE OE "1" OE "1" PAR "2" YEN "12;7\"",
        "\"" F "Bob:\\images\\npcs\\bob.bmp::False:True:4;5:0:1:1:0:0:0:1:0\"",
        "\"\"",
    };
    std::string out;
    // Items are joined by commas, with none before the first, and the line ends with CR LF.
    for (const std::string& item : items) out += (out.empty() ? "" : ",") + item;
    return out + "\r\n";
}

TEST(MapFile, ReadsEveryItemOfTheTown) {
    const auto map = ParseMapFile(TownMapBytes());
    ASSERT_TRUE(map);
    ASSERT_EQ(map->specialTiles.size(), 3u);
    // The ^1 kind marks a message and ^2 a warp; a message at cell -1;-1 is the enter message.
    EXPECT_TRUE(map->specialTiles[0].isEnterMessage());
    EXPECT_EQ(map->specialTiles[0].cell(), (CellPosition{-1, -1}));
    EXPECT_EQ(map->specialTiles[0].source(), "Guide");
    EXPECT_TRUE(map->specialTiles[1].isMessage());
    EXPECT_FALSE(map->specialTiles[1].isEnterMessage());
    EXPECT_EQ(map->specialTiles[1].text(), "A sign");
    EXPECT_TRUE(map->specialTiles[2].isWarp());
    EXPECT_EQ(map->specialTiles[2].targetMap(), "\\maps\\cave.mvm");
    EXPECT_EQ(map->specialTiles[2].arrival(), "SL;2");

    EXPECT_EQ(map->tiles.size(), 342u);
    EXPECT_EQ(map->passability.size(), 342u);
    EXPECT_EQ(TileCell::Parse(map->tiles[0]), (TileCell{24, 48}));
    EXPECT_EQ(TileCell::Parse(map->tiles[0]).tileNumber(), 101);
    EXPECT_EQ(map->passability[map->cellIndex(1, 0)], "2");
    EXPECT_EQ(map->tiles[map->cellIndex(18, 17)], "1176|1176");
    EXPECT_EQ(map->startCell(), (CellPosition{2, 3}));
    EXPECT_EQ(map->tune, "\\sfx\\town.mid");
    ASSERT_TRUE(map->screenWarps);
    EXPECT_EQ(map->screenWarps->top, "\\maps\\north.mvm");
    EXPECT_EQ(map->screenWarps->right, "\\maps\\east.mvm");
    ASSERT_EQ(map->enemies.size(), 2u);
    EXPECT_EQ(map->enemies[1].highestLevel, "All");
    EXPECT_EQ(map->encounterRate, "25");
    EXPECT_EQ(map->events, UE "Gate" PND "3;4" PND "stuff");
    // Width was typed as text and height was stored as a number; each keeps its kind, and
    // widthValue still reads 18 from the text.
    EXPECT_EQ(map->width, GameValue::Text("18"));  // typed into the size box
    EXPECT_EQ(map->height, GameValue::Number(17));
    EXPECT_EQ(map->widthValue(), 18);
    EXPECT_TRUE(map->nightValue());
    ASSERT_EQ(map->piles.size(), 1u);
    EXPECT_EQ(map->piles[0].cell(), (CellPosition{12, 7}));
    ASSERT_EQ(map->npcs.size(), 1u);
    EXPECT_EQ(map->npcs[0].name, "Bob");
    EXPECT_EQ(map->npcs[0].cell(), (CellPosition{4, 5}));
    EXPECT_EQ(map->extra, GameValue::Text(""));
}

TEST(MapFile, WritesTheTownBackByteForByte) {
    const std::string bytes = TownMapBytes();
    const auto map = ParseMapFile(bytes);
    ASSERT_TRUE(map);
    EXPECT_EQ(FormatMapFile(*map), bytes);
}

TEST(MapFile, OneItemPerLineReadsTheSameLevel) {
    // The file editor writes every item quoted on a line of its own.
    const auto items = ParseAllRecordItems(TownMapBytes());
    ASSERT_EQ(items.size(), kMapFileItems);
    std::string perLine;
    // Each item is rewritten quoted on a line of its own, so the bare numbers turn into texts; the
    // maps are therefore compared field by field rather than whole.
    for (const RecordItem& item : items) perLine += "\"" + item.AsText() + "\"\r\n";
    const auto a = ParseMapFile(TownMapBytes());
    const auto b = ParseMapFile(perLine);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->specialTiles, b->specialTiles);
    EXPECT_EQ(a->tiles, b->tiles);
    EXPECT_EQ(a->passability, b->passability);
    EXPECT_EQ(a->enemies, b->enemies);
    EXPECT_EQ(a->piles, b->piles);
    EXPECT_EQ(a->npcs, b->npcs);
    EXPECT_EQ(a->heightValue(), b->heightValue());  // the number 17 now the text "17"
    EXPECT_EQ(a->nightValue(), b->nightValue());
}

TEST(MapFile, AnEmptyLevelIsWrittenWithItsDefaults) {
    // The third argument fills the passability grid, as the "2:2:" checked below shows.
    MapFile level = MapFile::NewLevel(18, 17, "2");
    const std::string bytes = FormatMapFile(level);
    const auto items = ParseAllRecordItems(bytes);
    ASSERT_EQ(items.size(), kMapFileItems);
    EXPECT_EQ(items[0].text, "");
    EXPECT_EQ(items[1].AsValue(), GameValue::Number(0));
    const std::string tiles = items[2].text;
    // A new level lays 342 "0|0" cells with their colons, the default tune, empty edges "|||",
    // "^0" for no enemies, and number items for width and night.
    EXPECT_EQ(std::count(tiles.begin(), tiles.end(), ':'), 19 * 18);  // 342 cells, each with ":"
    EXPECT_EQ(tiles.substr(0, 8), "0|0:0|0:");
    EXPECT_EQ(items[3].text.substr(0, 4), "2:2:");
    EXPECT_EQ(items[5].text, "\\sfx\\default.mid");
    EXPECT_EQ(items[6].text, "|||");
    EXPECT_EQ(items[7].text, "^0");
    EXPECT_EQ(items[9].text, "default.mvt");
    EXPECT_EQ(items[10].AsValue(), GameValue::Number(18));
    EXPECT_EQ(items[12].text, "||");
    EXPECT_EQ(items[13].AsValue(), GameValue::Number(0));
    EXPECT_EQ(ParseMapFile(bytes), level);
}

TEST(MapFile, SpecialTilesAreBuiltAsTheEditorWritesThem) {
    MapFile level = MapFile::NewLevel(18, 17);
    level.specialTiles = {
        SpecialTileRecord::EnterMessage("Hello", ""),
        SpecialTileRecord::Message({3, 4}, "Sign", SpecialTileRecord::kTouchActivation, "Old man"),
        SpecialTileRecord::Warp({0, 9}, "\\maps\\cave.mvm", "SL;SL"),
    };
    // A message is written as cell|text|activation|source^1, with the enter message at -1;-1 using
    // "2" for activation; a warp is cell|map|arrival^2; and every tile ends with "/".
    EXPECT_EQ(BuildSpecialTileList(level.specialTiles),
              "-1;-1|Hello|2|^1/3;4|Sign|1|Old man^1/0;9|\\maps\\cave.mvm|SL;SL^2/");
    EXPECT_EQ(ParseMapFile(FormatMapFile(level))->specialTiles, level.specialTiles);

    // An arrival means the start point only when either part is exactly "SL"; lower case, a
    // leading blank or "SLX" do not count.
    for (const char* start : {"SL;SL", "SL;4", "3;SL"}) EXPECT_TRUE(ArrivalMeansStart(start)) << start;
    for (const char* cell : {"3;4", "sl;4", " SL;4", "SLX;1", ""}) EXPECT_FALSE(ArrivalMeansStart(cell)) << cell;
}

TEST(MapFile, MissingItemsFailAndTheSizeReaderNeedsOnlyTwelve) {
    const auto items = ParseAllRecordItems(TownMapBytes());
    std::vector<RecordItem> sixteen(items.begin(), items.begin() + 16);
    std::string error;
    // Sixteen items fail, and the error names the missing item as "item 17 of 17"; the size reader
    // stops after item twelve, so eleven items fail.
    EXPECT_FALSE(ParseMapFile(FormatRecordLine(sixteen), &error));
    EXPECT_NE(error.find("item 17 of 17"), std::string::npos);

    std::vector<RecordItem> twelve(items.begin(), items.begin() + 12);
    const auto size = ParseMapSize(FormatRecordLine(twelve));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width.asNumber(), 18);
    EXPECT_EQ(size->height, GameValue::Number(17));
    std::vector<RecordItem> eleven(items.begin(), items.begin() + 11);
    EXPECT_FALSE(ParseMapSize(FormatRecordLine(eleven)));
}

TEST(MapFile, DamagedRecordsReadAsEmptyFieldsWithoutFailing) {
    std::vector<RecordItem> items = ParseAllRecordItems(TownMapBytes());
    items[0] = RecordItem::MakeText("7;8/^9/3;3|only text^1/");  // no kind, an unknown kind, a short message
    items[6] = RecordItem::MakeText("");                        // no edge maps at all
    items[7] = RecordItem::MakeText("0");                       // an old map: "0" and no rate
    items[15] = RecordItem::MakeText(F F "Solo:\\x.bmp");       // an NPC of two fields
    const auto map = ParseMapFile(FormatRecordLine(items));
    ASSERT_TRUE(map);
    // An unknown or missing kind reads as neither message nor warp, and a short message leaves its
    // source empty. An empty edge item gives no screenWarps, and "0" with no ^ gives no enemies
    // and an empty rate.
    ASSERT_EQ(map->specialTiles.size(), 3u);
    EXPECT_FALSE(map->specialTiles[0].isMessage() || map->specialTiles[0].isWarp());
    EXPECT_FALSE(map->specialTiles[1].isMessage() || map->specialTiles[1].isWarp());
    EXPECT_EQ(map->specialTiles[2].text(), "only text");
    EXPECT_EQ(map->specialTiles[2].source(), "");
    EXPECT_FALSE(map->screenWarps);
    EXPECT_TRUE(map->enemies.empty());
    EXPECT_EQ(map->encounterRate, "");
    ASSERT_EQ(map->npcs.size(), 1u);
    EXPECT_EQ(map->npcs[0].image, "\\x.bmp");
    EXPECT_EQ(map->npcs[0].animationColumn, "");
    // Written back, the damaged parts come out whole.
    const auto again = ParseMapFile(FormatMapFile(*map));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *map);
}

TEST(MapFile, CellsAreLaidWithARunningIndexThatStopsAtAnEmptyPiece) {
    MapFile map = MapFile::NewLevel(18, 17);
    map.tiles[map.cellIndex(0, 1)] = "48|0";
    std::vector<std::string> seen;
    // The callback gets column, row, tile and passability; the cell at (0, 1) shows the painted
    // tile with the new level's passability "1".
    ForEachMapCell(map, [&](int x, int y, const std::string& tile, const std::string& pass) {
        if (x == 0 && y == 1) seen.push_back(tile + "/" + pass);
    });
    EXPECT_EQ(seen, std::vector<std::string>{"48|0/1"});

    int laid = 0;
    map.tiles[5] = "";  // an empty piece: this cell and every later one keep what they held
    map.passability.resize(3);
    std::string lastPass = "?";
    ForEachMapCell(map, [&](int, int, const std::string&, const std::string& pass) {
        ++laid;
        lastPass = pass;
    });
    // Laying stops at the empty tile piece at index 5, so five cells are visited; passability was
    // cut to three entries, so cells 3 and 4 see it as empty.
    EXPECT_EQ(laid, 5);
    EXPECT_EQ(lastPass, "");  // a missing passability piece reads as empty

    // A size far beyond the grids or below zero never runs away.
    map = MapFile::NewLevel(18, 17);
    map.width = GameValue::Text("1e9");
    map.height = GameValue::Number(-4);
    laid = 0;
    ForEachMapCell(map, [&](int, int, const std::string&, const std::string&) { ++laid; });
    EXPECT_EQ(laid, 0);
}

}  // namespace
}  // namespace mv
