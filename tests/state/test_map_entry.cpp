/*
 * Tests how entering a map file turns it into the running game's level state: tile, event,
 * message, warp, NPC and pile grids, the enemy and NPC lists, picture slots, tileset, tune and the
 * player's arrival cell. Each test writes map files through the fixture, calls Enter, and reads
 * back Game(), main_ and the textures. Entries within one test build on each other. Entering the
 * path already being played only places the player. A failed entry must leave the previous map
 * whole and report through PopupBox. Later tests follow piles and followers across several
 * entries, and the last group checks that the new map is drawn before any message opens over it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QListWidget>

#include <ostream>

#include "formats/level_objects.h"
#include "formats/tileset_file.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/graphics/picture.h"
#include "platform/ui/picture_box.h"
#include "state/game_state.h"
#include "state/map_entry.h"
#include "state/popup_box.h"
#include "state/textures.h"
#include "state/user_variables.h"
#include "tests/state/game_fixture.h"

namespace mv::test {
namespace {

const std::string kEvent = "\xDC";      // "Ü"
const std::string kEventField = "\xA3";  // "£"

// Builds one event record: the name, then the trigger cell as "x;y", then an empty field, then a
// fixed action part, all joined by the field byte. Callers put kEvent in front of each record to
// start it.
std::string EventText(const std::string& name, const std::string& trigger) {
    return name + kEventField + trigger + kEventField + kEventField + "*x^9";
}

// Shortcuts to the level and player halves of the game state that every test here reads.
class MapEntryTest : public GameFixture {
protected:
    LevelState& Level() { return Game().Level; }
    PlayerState& Player() { return Game().Player; }
};

TEST_F(MapEntryTest, AMapFileBecomesTheLevelState) {
    // SampleMap(20, 15) yields MapWidth 19 and MapHeight 14 below, while tiles reach (20, 15). The
    // level sizes are the last valid index, and the file's cells run one row and one column past
    // them.
    MapFile map = SampleMap(20, 15);
    map.tune = "\\sfx\\town.mid";
    map.screenWarps = ScreenWarps{"\\maps\\north.mvm", "", "\\maps\\west.mvm", ""};
    map.enemies = {LevelEnemyEntry{"Rat-Beast", "1", "All"}};
    map.encounterRate = "25";
    map.night = GameValue::Number(1);
    map.specialTiles = {SpecialTileRecord::EnterMessage("Welcome to town", "Guide"),
                        SpecialTileRecord::Message({3, 4}, "A sign", "1", "Sign"),
                        SpecialTileRecord::Warp({5, 6}, "\\maps\\cave.mvm", "2;3")};
    // Two events share trigger 7;8, so their records must be joined on one cell in list order.
    // Triggers -1;-1 and -2;-2 sit on the negative cells the event grid allows.
    map.events = kEvent + EventText("Door", "7;8") + kEvent + EventText("Hello", "-1;-1") + kEvent +
                 EventText("Called", "-2;-2") + kEvent + EventText("Door2", "7;8");
    NPCRecord guard = Npc("Guard", 4, 5);
    NPCRecord statue = Npc("Statue", 6, 7);
    // With directPaste set, the statue goes to MapImages instead of MapNPCs. Both still take a
    // picture slot, which is why NextPictureSlot reaches 2.
    statue.directPaste = "True";
    map.npcs = {guard, statue};
    PileRecord pile;
    pile.variable = "&chest";
    pile.entries = {PileEntry{"Potion", "2"}};
    pile.location = "2;3";
    map.piles = {pile};
    WriteMap("\\maps\\town.mvm", map);

    Enter("\\maps\\town.mvm");

    EXPECT_TRUE(dialogs_->shown().empty());
    LevelState& l = Level();
    EXPECT_EQ(l.CurrentMapPath, "\\maps\\town.mvm");
    // CurrentLevel holds only the file name, while CurrentMapPath keeps the full path as it was
    // entered.
    EXPECT_EQ(l.CurrentLevel, GameValue::Text("town.mvm"));
    EXPECT_EQ(l.MapWidth, GameValue::Number(19));
    EXPECT_EQ(l.MapHeight, GameValue::Number(14));
    EXPECT_EQ(l.MapTiles.Get(0, 0), "0|0");
    EXPECT_EQ(l.MapTiles.Get(20, 15), "20|15");  // the file's cells reach the size items themselves
    EXPECT_EQ(l.MapPassability.Get(9, 3), "1");
    EXPECT_EQ(l.MapPassability.Get(10, 3), "2");
    // The default start "1|2" is where the player lands when the entry is not preset. It gives
    // PlayerX 1 and PlayerY 2, and sprite positions of 360 and 720 below, at 360 units per cell.
    EXPECT_EQ(l.MapStart, "1|2");
    EXPECT_EQ(l.musicpath, "\\sfx\\town.mid");
    EXPECT_EQ(l.EdgeMapTop, "\\maps\\north.mvm");
    EXPECT_EQ(l.EdgeMapLeft, "\\maps\\west.mvm");
    // Each enemy entry is prefixed with '/' and its three fields are joined by ':'.
    EXPECT_EQ(l.MapEnemyList, "/Rat-Beast:1:All");
    EXPECT_EQ(l.EncounterRate.asNumber(), 25);
    EXPECT_EQ(l.MapNight.asNumber(), 1);
    EXPECT_EQ(l.MapTilesetName, "default.mvt");
    EXPECT_EQ(l.LoadedTileset, "default.mvt");
    // Tile values are stored row by row, 50 to a row, so the index is row * 50 + column: row 1,
    // column 0 is index 50.
    EXPECT_EQ(l.TileValues[0], GameValue::Number(1));
    EXPECT_EQ(l.TileValues[1], GameValue::Number(2));   // row 0, column 1
    EXPECT_EQ(l.TileValues[50], GameValue::Number(2));  // row 1, column 0

    // Special tiles, the enter message in cell (-1, -1).
    EXPECT_EQ(l.MsgText.Get(-1, -1), "Welcome to town");
    EXPECT_EQ(l.MsgSource.Get(-1, -1), "Guide");
    EXPECT_EQ(l.SpecialGrid.Get(3, 4), 1);
    EXPECT_EQ(l.MsgText.Get(3, 4), "A sign");
    EXPECT_EQ(l.SpecialGrid.Get(5, 6), 2);
    EXPECT_EQ(l.WarpMap.Get(5, 6), "\\maps\\cave.mvm");
    EXPECT_EQ(l.WarpPos.Get(5, 6), "2;3");

    // Events by trigger cell, in list order.
    EXPECT_EQ(l.CellEvents.Get(7, 8), kEvent + EventText("Door", "7;8") + kEvent + EventText("Door2", "7;8"));
    EXPECT_EQ(l.CellEvents.Get(-1, -1), kEvent + EventText("Hello", "-1;-1"));
    EXPECT_EQ(l.CellEvents.Get(-2, -2), kEvent + EventText("Called", "-2;-2"));

    // NPCs, images and their picture slots.
    EXPECT_EQ(l.MapNPCs, ";5:4:\\images\\npcs\\guard.bmp:0:0:1:0:Guard:0:0:0:0:1");
    EXPECT_EQ(l.MapImages, ";7:6:\\images\\npcs\\guard.bmp:0:1");
    EXPECT_EQ(l.NPCGrid.Get(4, 5), guard.Build());
    EXPECT_EQ(l.NPCGrid.Get(6, 7), statue.Build());
    EXPECT_EQ(l.NextPictureSlot, 2);
    // Each slot taken has its picture loaded: two NPC pictures for the guard and statue.
    ASSERT_EQ(GameTextures().picNPCs.size(), 2u);
    EXPECT_FALSE(GameTextures().picNPCs[1].isNull());
    EXPECT_FALSE(GameTextures().picTilesT.isNull());
    EXPECT_FALSE(main_->nightoriginal.isNull());

    // The pile, its variable created as 0.
    EXPECT_EQ(l.PileGrid.Get(2, 3), BuildPileEntries(pile.entries));
    EXPECT_EQ(Player().UserVariables.text(), "|chest=0");

    // The player at the default start; the game window ready to play.
    EXPECT_EQ(Player().SpriteLeft, 360);
    EXPECT_EQ(Player().SpriteTop, 720);
    EXPECT_EQ(Player().PlayerX, GameValue::Number(1));
    EXPECT_EQ(Player().PlayerY, GameValue::Number(2));
    EXPECT_TRUE(Game().Flags.unloaded());  // the enter message is open
    EXPECT_TRUE(main_->mnuMainSave->isEnabled());
    EXPECT_TRUE(main_->introframe->isHidden());
    EXPECT_TRUE(main_->framecapture->isHidden());
    EXPECT_TRUE(main_->AniTimer.Enabled());
    EXPECT_TRUE(main_->NPCWander.Enabled());
    EXPECT_TRUE(main_->daynight.Enabled());
    EXPECT_EQ(Game().Clock.AnimDirection, "U");
    // The move in progress is aborted so that the walk does not carry on into the new map.
    EXPECT_TRUE(Game().Message.MoveAborted);
    EXPECT_EQ(l.PlayingTune, "\\sfx\\town.mid");

    // The enter message holds the "Player Enters" events back.
    EXPECT_TRUE(Game().Message.eventinuse);
    EXPECT_EQ(Game().Message.leftoverevents, l.CellEvents.Get(-1, -1));
}

// With no enter message nothing is held back, and message state left over from before the entry
// (actions, page position, shown page) is reset.
TEST_F(MapEntryTest, WithoutAnEnterMessageNothingWaits) {
    MapFile map = SampleMap(18, 17);
    map.events = kEvent + EventText("Hello", "-1;-1");
    WriteMap("\\maps\\a.mvm", map);
    Game().Message.leftoveractions = "*old^2";
    Game().Message.MessagePos = 7;
    Game().Message.MessageShown = "old page";

    Enter("\\maps\\a.mvm");

    EXPECT_FALSE(Game().Flags.unloaded());  // the game window is ready to play
    EXPECT_FALSE(Game().Message.eventinuse);
    EXPECT_EQ(Game().Message.leftoveractions, "");
    EXPECT_EQ(Game().Message.MessagePos, 0);
    EXPECT_EQ(Game().Message.MessageShown, "");
}

// Cases: a preset "x;y" lands on that cell at 360 units each (3 * 360 = 1080, 4 * 360 = 1440).
// "SL" in either coordinate, or no preset at all, falls back to the default start "1|2".
TEST_F(MapEntryTest, ArrivalPositionAndStartLocation) {
    WriteMap("\\maps\\a.mvm", SampleMap(18, 17));
    struct Case {
        bool preset;
        const char* pxpy;
        double left, top;
    };
    const Case cases[] = {
        {true, "3;4", 1080, 1440},
        {true, "SL;4", 360, 720},
        {true, "3;SL", 360, 720},
        {false, "3;4", 360, 720},
    };
    for (const Case& c : cases) {
        Level().CurrentMapPath.clear();  // forces a full entry each time
        Enter("\\maps\\a.mvm", c.preset, c.pxpy);
        EXPECT_EQ(Player().SpriteLeft, c.left) << c.pxpy;
        EXPECT_EQ(Player().SpriteTop, c.top) << c.pxpy;
    }
}

// The sprite position is the preset coordinate times 360 and the tile is its whole part. For x,
// 2.0138889 * 360 ≈ 725 gives tile 2. For y, 0.5 * 360 = 180 gives tile 0.
TEST(PlacePlayer, TilePositionIsTheWholePartOfTheSpritePosition) {
    PlayerState p;
    ASSERT_TRUE(PlacePlayer(p, "0|0", GameValue::Truth(true), GameValue::Text("2.0138889;0.5")));
    EXPECT_NEAR(p.SpriteLeft, 725, 0.01);
    EXPECT_EQ(p.PlayerX, GameValue::Number(2));
    EXPECT_EQ(p.PlayerY, GameValue::Number(0));
    // Without a preset the default start is parsed, so an empty start or a non-numeric "a|b" makes
    // PlacePlayer fail.
    EXPECT_FALSE(PlacePlayer(p, "", GameValue::Truth(false), GameValue::Text("")));
    EXPECT_FALSE(PlacePlayer(p, "a|b", GameValue::Truth(false), GameValue::Text("")));
}

// Re-entering the path being played reads no file and keeps the walked NPC and the changed
// variable. It only moves the player, here to the default start because no arrival is preset.
TEST_F(MapEntryTest, EnteringTheSameMapOnlyPlacesThePlayer) {
    MapFile map = SampleMap(18, 17);
    map.tune = "\\sfx\\town.mid";
    map.events = kEvent + EventText("Hello", "-1;-1");
    map.npcs = {Npc("Guard", 4, 5)};
    WriteMap("\\maps\\a.mvm", map);
    Enter("\\maps\\a.mvm", true, "5;5");
    // The guard walked; a variable changed.
    Level().NPCGrid.Set(4, 5, "");
    Level().NPCGrid.Set(9, 9, "walked guard");
    Player().UserVariables.Assign("|x=1");
    // Once the file is gone, any attempt to read it would open the "Map Missing" box, so the empty
    // dialog and popup checks prove it was not read.
    RemoveFile("\\maps\\a.mvm");  // no file is read

    Enter("\\maps\\a.mvm");

    EXPECT_TRUE(dialogs_->shown().empty());
    EXPECT_FALSE(PopupBox::IsOpen());
    EXPECT_EQ(Player().PlayerX, GameValue::Number(1));
    EXPECT_EQ(Player().PlayerY, GameValue::Number(2));
    EXPECT_EQ(Level().NPCGrid.Get(9, 9), "walked guard");
    EXPECT_EQ(Player().UserVariables.text(), "|x=1");
    EXPECT_EQ(Level().PlayingTune, "\\sfx\\town.mid");
    EXPECT_EQ(Game().Message.leftoverevents, "");  // no "Player Enters" run
}

// The old map must still be there, whole, after a failed entry.
void ExpectStillOnTown() {
    const LevelState& l = Game().Level;
    EXPECT_EQ(l.CurrentMapPath, "\\maps\\town.mvm");
    EXPECT_EQ(l.CurrentLevel, GameValue::Text("town.mvm"));
    EXPECT_EQ(l.MapTiles.Get(3, 3), "3|3");
    EXPECT_EQ(l.NPCGrid.Get(4, 5).empty(), false);
    EXPECT_EQ(l.MapWidth, GameValue::Number(19));
    EXPECT_EQ(Game().Player.PlayerX, GameValue::Number(1));
    EXPECT_EQ(l.NextPictureSlot, 1);
    ASSERT_EQ(GameTextures().picNPCs.size(), 1u);
    EXPECT_FALSE(GameTextures().picNPCs[0].isNull());
}

// A missing file opens the "Map Missing" box naming the path. The unloaded flag stays set while
// the box is open, and the town stays intact.
TEST_F(MapEntryTest, AMissingMapIsNoticedAndNothingChanges) {
    MapFile town = SampleMap(20, 15);
    town.npcs = {Npc("Guard", 4, 5)};
    WriteMap("\\maps\\town.mvm", town);
    Enter("\\maps\\town.mvm");

    Enter("\\maps\\gone.mvm", true, "1;1");

    ASSERT_TRUE(PopupBox::IsOpen());
    EXPECT_EQ(PopupBox::Get().caption(), "Map Missing");
    EXPECT_EQ(PopupBox::Get().text(),
              "The map file: \\maps\\gone.mvm is not in its proper folder or it is missing!");
    EXPECT_TRUE(Game().Flags.unloaded());
    ExpectStillOnTown();
}

TEST_F(MapEntryTest, ADamagedMapLeavesThePlayerOnHisMapAndARetryWorks) {
    MapFile town = SampleMap(20, 15);
    town.npcs = {Npc("Guard", 4, 5)};
    WriteMap("\\maps\\town.mvm", town);
    Enter("\\maps\\town.mvm");

    // The same map with 16 items: the last one cut off.
    std::string bytes = FormatMapFile(SampleMap(18, 17));
    // Everything after the last comma is dropped, cutting off the final item of an otherwise valid
    // map.
    bytes = bytes.substr(0, bytes.rfind(','));
    WriteFile("\\maps\\cave.mvm", bytes);

    Enter("\\maps\\cave.mvm", true, "1;1");

    ASSERT_TRUE(PopupBox::IsOpen());
    EXPECT_EQ(PopupBox::Get().caption(), "Morvane");
    const std::string text = PopupBox::Get().text();
    // rfind with start 0 works as a starts-with test. The error text follows the fixed prefix and
    // closes with ')'.
    EXPECT_EQ(text.rfind("There was an error loading the Map File:\r\n\\maps\\cave.mvm\r\nThis is the Error:\r\n(", 0),
              0u)
        << text;
    EXPECT_EQ(text.back(), ')');
    EXPECT_TRUE(main_->framecapture->isHidden());
    ExpectStillOnTown();

    // Mended: the retry of the same warp enters the map instead of showing
    // an emptied one.
    PopupBox::Get().hide();
    WriteMap("\\maps\\cave.mvm", SampleMap(18, 17));
    Enter("\\maps\\cave.mvm", true, "1;1");
    EXPECT_EQ(Level().CurrentMapPath, "\\maps\\cave.mvm");
    EXPECT_EQ(Level().MapTiles.Get(3, 3), "3|3");
    EXPECT_EQ(Level().MapWidth, GameValue::Number(17));
}

TEST_F(MapEntryTest, EveryKindOfDamageIsAFailureWithTheOldMapKept) {
    MapFile town = SampleMap(20, 15);
    town.npcs = {Npc("Guard", 4, 5)};
    WriteMap("\\maps\\town.mvm", town);
    Enter("\\maps\\town.mvm");

    struct Case {
        const char* name;
        std::function<void(MapFile&)> damage;
    };
    const Case cases[] = {
        {"width is a word", [](MapFile& m) { m.width = GameValue::Text("wide"); }},
        {"larger than the grids", [](MapFile& m) { m.width = GameValue::Number(600); }},
        {"event beyond the grids", [](MapFile& m) { m.events = kEvent + EventText("Far", "900;1"); }},
        {"event trigger not a number", [](MapFile& m) { m.events = kEvent + EventText("Odd", "a;b"); }},
        {"pile position not a number",
         [](MapFile& m) {
             PileRecord p;
             p.variable = "&p";
             p.location = "here";
             m.piles = {p};
         }},
        {"warp tile at a negative cell",
         [](MapFile& m) { m.specialTiles = {SpecialTileRecord::Warp({-1, 2}, "\\maps\\x.mvm", "1;1")}; }},
        {"tileset missing", [](MapFile& m) { m.tileset = "nothere.mvt"; }},
        {"tileset name too short", [](MapFile& m) { m.tileset = "a"; }},
        {"default start not a number", [](MapFile& m) { m.start = "x|y"; }},
        // Maps the player could never move on.
        {"width 0", [](MapFile& m) { m.width = GameValue::Number(0); }},
        {"negative height", [](MapFile& m) { m.height = GameValue::Number(-4); }},
        {"default start right of the map", [](MapFile& m) { m.start = "18|2"; }},
        {"default start above the map", [](MapFile& m) { m.start = "1|-1"; }},
        {"default start far off the map", [](MapFile& m) { m.start = "1E+300|2"; }},
        // One record repeated by a copy: the 16-bit count of picture slots
        // would overflow.
        {"40,000 NPC records", [](MapFile& m) { m.npcs.assign(40000, Npc("Crowd", 1, 1)); }},
    };
    for (const Case& c : cases) {
        MapFile bad = SampleMap(18, 17);
        // Each case damages a fresh sample map and reuses the same path. Because a failed entry
        // never records the path, every case is read anew.
        c.damage(bad);
        WriteMap("\\maps\\bad.mvm", bad);
        Enter("\\maps\\bad.mvm");
        ASSERT_TRUE(PopupBox::IsOpen()) << c.name;
        EXPECT_EQ(PopupBox::Get().caption(), "Morvane") << c.name;
        // The box is hidden before the next case so that the IsOpen check for each case reflects
        // only its own entry.
        PopupBox::Get().hide();
        SCOPED_TRACE(c.name);
        ExpectStillOnTown();
    }
}

// An arrival far off the map once placed the player (and a follower, with an
// overflowing cell) where he could never move.
TEST_F(MapEntryTest, AnArrivalOffTheMapIsRefusedWithTheOldMapKept) {
    MapFile town = SampleMap(20, 15);
    NPCRecord dog = Npc("Guard", 4, 5);
    dog.followsPlayer = "1";
    town.npcs = {dog};
    WriteMap("\\maps\\town.mvm", town);
    WriteMap("\\maps\\cave.mvm", SampleMap(18, 17));
    Enter("\\maps\\town.mvm");
    // On the 18 by 17 cave the cells run 0..17 by 0..16. "20;0" and "-1;0" fall just outside, and
    // the other two are far off or hugely negative.
    for (const char* pxpy : {"1E+300;5", "5;-3E+12", "20;0", "-1;0"}) {
        SCOPED_TRACE(pxpy);
        Enter("\\maps\\cave.mvm", true, pxpy);
        ASSERT_TRUE(PopupBox::IsOpen());
        EXPECT_NE(PopupBox::Get().text().find("outside the map"), std::string::npos) << PopupBox::Get().text();
        PopupBox::Get().hide();
        ExpectStillOnTown();
        // The map being played places the player only inside it.
        Enter("\\maps\\town.mvm", true, pxpy);
        ASSERT_TRUE(PopupBox::IsOpen());
        PopupBox::Get().hide();
        ExpectStillOnTown();
    }
    Enter("\\maps\\cave.mvm", true, "17;16");  // the far corner is on the map
    EXPECT_FALSE(PopupBox::IsOpen());
    EXPECT_EQ(Player().PlayerX, GameValue::Number(17));
}

// The picture slots are counted in a 16-bit whole number: the last one it
// holds is taken, and one more fails the entry (above).
TEST_F(MapEntryTest, AMapTakesAsManyPictureSlotsAsTheirCountHolds) {
    MapFile crowd = SampleMap(18, 17);
    // Every record shares cell (1, 1), yet each takes its own slot. 32767 is the largest value a
    // signed 16-bit count holds, and the 40,000 case above fails.
    crowd.npcs.assign(32767, Npc("Crowd", 1, 1));
    WriteMap("\\maps\\crowd.mvm", crowd);
    Enter("\\maps\\crowd.mvm");
    EXPECT_FALSE(PopupBox::IsOpen());
    EXPECT_EQ(Level().CurrentMapPath, "\\maps\\crowd.mvm");
    EXPECT_EQ(Level().NextPictureSlot, 32767);
}

TEST_F(MapEntryTest, AnNPCWithAMissingPictureIsLeftOutAndTakesNoSlot) {
    MapFile map = SampleMap(18, 17);
    // The Ghost's picture file does not exist. Its record is dropped without a slot, so Third
    // takes slot 1 (":0:1") and NextPictureSlot stops at 2.
    map.npcs = {Npc("First", 1, 1), Npc("Ghost", 2, 2, "\\images\\npcs\\none.bmp"), Npc("Third", 3, 3)};
    NPCRecord broken = Npc("Broken", 4, 4);
    broken.location = "44";  // no ";": this record alone is left out
    map.npcs.push_back(broken);
    WriteMap("\\maps\\a.mvm", map);

    Enter("\\maps\\a.mvm");

    EXPECT_EQ(Level().MapNPCs, ";1:1:\\images\\npcs\\guard.bmp:0:0:1:0:First:0:0:0:0:1"
                               ";3:3:\\images\\npcs\\guard.bmp:0:1:1:0:Third:0:0:0:0:1");
    EXPECT_EQ(Level().NPCGrid.Get(2, 2), "");
    EXPECT_EQ(Level().NextPictureSlot, 2);
    EXPECT_EQ(GameTextures().picNPCs.size(), 2u);
}

// A follower from the map left behind comes along. A record of the same name marked warpFollow on
// the new map is not placed, so the NPC is not doubled.
TEST_F(MapEntryTest, FollowersComeAlongAndTheirTwinsStayBehind) {
    MapFile first = SampleMap(18, 17);
    NPCRecord dog = Npc("Dog", 2, 2);
    dog.followsPlayer = "1";
    dog.warpFollow = "1";
    first.npcs = {dog};
    WriteMap("\\maps\\first.mvm", first);

    MapFile second = SampleMap(18, 17);
    NPCRecord twin = Npc("Dog", 9, 9);
    twin.warpFollow = "1";
    second.npcs = {twin, Npc("Blocker", 3, 3), Npc("Other", 12, 12)};
    WriteMap("\\maps\\second.mvm", second);

    Enter("\\maps\\first.mvm");
    Enter("\\maps\\second.mvm", true, "5;5");

    // The 5 x 5 square around (5, 5) starts at (3, 3), taken by Blocker.
    const LevelState& l = Level();
    // The square is scanned row by row from its corner (3, 3). Blocker holds that cell, so the dog
    // takes the next one, (4, 3), which is ";3:4" in y:x order. It is appended last with slot 2.
    EXPECT_EQ(l.NPCGrid.Get(9, 9), "") << "the twin is not placed";
    EXPECT_NE(l.NPCGrid.Get(3, 3).find("Blocker"), std::string::npos);
    NPCRecord placed = dog;
    placed.location = "4;3";
    EXPECT_EQ(l.NPCGrid.Get(4, 3), placed.Build());
    EXPECT_NE(l.NPCGrid.Get(12, 12), "");
    EXPECT_EQ(l.MapNPCs, ";3:3:\\images\\npcs\\guard.bmp:0:0:1:0:Blocker:0:0:0:0:1"
                         ";12:12:\\images\\npcs\\guard.bmp:0:1:1:0:Other:0:0:0:0:1"
                         ";3:4:\\images\\npcs\\guard.bmp:0:2:1:0:Dog:1:1:0:0:1");
    // The follower's record from the first map is kept in SavedNPCCells behind a field byte. The
    // cells from a loaded game stay empty because none were given.
    EXPECT_EQ(l.SavedNPCCells, "\xA3" + dog.Build());
    EXPECT_EQ(l.LoadedNPCCells, "");
    EXPECT_EQ(GameTextures().picNPCs.size(), 3u);
}

// Arriving at (0, 0), the square spans (-2, -2) to (2, 2). Rows -2 and -1 and the negative columns
// are skipped. Sitter holds (0, 0), so the dog lands on (1, 0).
TEST_F(MapEntryTest, AFollowerArrivingInACornerSkipsCellsOffTheMap) {
    MapFile first = SampleMap(18, 17);
    NPCRecord dog = Npc("Dog", 2, 2);
    dog.followsPlayer = "1";
    first.npcs = {dog};
    WriteMap("\\maps\\first.mvm", first);
    MapFile second = SampleMap(18, 17);
    second.npcs = {Npc("Sitter", 0, 0)};
    WriteMap("\\maps\\second.mvm", second);
    WriteMap("\\maps\\third.mvm", SampleMap(18, 17));

    Enter("\\maps\\first.mvm");
    Enter("\\maps\\second.mvm", true, "0;0");
    EXPECT_NE(Level().NPCGrid.Get(1, 0).find("Dog"), std::string::npos);

    // On the empty third map the first cell on the map is (0, 0), where the player also arrives,
    // and the dog takes it.
    Enter("\\maps\\third.mvm", true, "0;0");
    EXPECT_NE(Level().NPCGrid.Get(0, 0).find("Dog"), std::string::npos);
}

// Followers saved with a loaded game wait in LoadedNPCCells. The next entry places them around the
// arrival (6, 6), starting at (4, 4), and then empties the field.
TEST_F(MapEntryTest, AFollowerOfALoadedGameArrivesWithTheNextEntry) {
    NPCRecord cat = Npc("Cat", 0, 0);
    cat.followsPlayer = "1";
    Level().LoadedNPCCells = "\xA3" + cat.Build();
    WriteMap("\\maps\\a.mvm", SampleMap(18, 17));

    Enter("\\maps\\a.mvm", true, "6;6");

    EXPECT_NE(Level().NPCGrid.Get(4, 4).find("Cat"), std::string::npos);
    EXPECT_EQ(Level().LoadedNPCCells, "");
}

TEST_F(MapEntryTest, PilesLieWhileTheirVariableReadsZeroOrEmpty) {
    auto pileAt = [](const std::string& variable, int x) {
        PileRecord p;
        p.variable = variable;
        p.entries = {PileEntry{"Gem", "2"}};
        p.location = std::to_string(x) + ";1";
        return p;
    };
    MapFile map = SampleMap(18, 17);
    // Cases by variable value: "taken" is 1, so that pile is gone. "fresh" is absent, so it is
    // created as 0. An empty name has no variable to mark it. "blank" holds an empty value, which
    // counts like 0.
    map.piles = {pileAt("&taken", 1), pileAt("&fresh", 2), pileAt("", 3), pileAt("&blank", 4)};
    WriteMap("\\maps\\a.mvm", map);
    WriteMap("\\maps\\b.mvm", SampleMap(18, 17));
    Player().UserVariables.Assign("|taken=1|blank=");

    Enter("\\maps\\a.mvm");
    EXPECT_EQ(Level().PileGrid.Get(1, 1), "") << "taken before";
    EXPECT_NE(Level().PileGrid.Get(2, 1), "");
    EXPECT_NE(Level().PileGrid.Get(3, 1), "");
    EXPECT_NE(Level().PileGrid.Get(4, 1), "");
    // Mended: each variable is stored once, the way a new variable is.
    EXPECT_EQ(Player().UserVariables.text(), "|taken=1|blank=0|fresh=0");

    Enter("\\maps\\b.mvm");
    Enter("\\maps\\a.mvm");
    EXPECT_EQ(Player().UserVariables.text(), "|taken=1|blank=0|fresh=0") << "no growth on later entries";
}

TEST_F(MapEntryTest, APileKeepsWhatIsLeftAcrossVisitsSoNothingIsTakenTwice) {
    auto pile = [](const std::string& variable, std::vector<PileEntry> entries, const std::string& at) {
        PileRecord p;
        p.variable = variable;
        p.entries = std::move(entries);
        p.location = at;
        return p;
    };
    MapFile map = SampleMap(18, 17);
    // A pile with a variable, and one without, which no variable can mark.
    map.piles = {pile("&chest", {PileEntry{"Gem", "2"}, PileEntry{"Ring", "2"}}, "2;1"),
                 pile("", {PileEntry{"Coin", "2"}}, "3;1")};
    WriteMap("\\maps\\a.mvm", map);
    WriteMap("\\maps\\b.mvm", SampleMap(18, 17));
    // Enters a onto the given cell, fills the ground list for that cell, selects the first line
    // and clicks it, which takes that item.
    auto takeFirstAt = [this](const std::string& cell) {
        Enter("\\maps\\a.mvm", true, cell);
        main_->RedrawGIs();
        main_->lstGI->setCurrentRow(0);
        main_->lblGI_Click(0);
    };

    takeFirstAt("2;1");
    Enter("\\maps\\b.mvm");
    takeFirstAt("3;1");
    EXPECT_EQ(Player().PlayerItems, "/Gem/Coin");
    // On both visits the chest pile shows only what is left (Ring). The pile without a variable,
    // once emptied, stays gone, so the last take adds nothing to PlayerItems.
    for (int visit = 0; visit < 2; ++visit) {
        Enter("\\maps\\b.mvm");
        Enter("\\maps\\a.mvm");
        EXPECT_EQ(Level().PileGrid.Get(2, 1), BuildPileEntries({PileEntry{"Ring", "2"}})) << visit;
        EXPECT_EQ(Level().PileGrid.Get(3, 1), "") << visit;
    }
    takeFirstAt("3;1");
    EXPECT_EQ(Player().PlayerItems, "/Gem/Coin");
}

// A pile on a cell of map "a", and the commands of the ground list.
class PileVisitTest : public MapEntryTest {
protected:
    static PileRecord Pile(const std::string& variable, std::vector<PileEntry> entries, const std::string& at) {
        PileRecord p;
        p.variable = variable;
        p.entries = std::move(entries);
        p.location = at;
        return p;
    }
    void WriteMaps(std::vector<PileRecord> piles) {
        MapFile map = SampleMap(18, 17);
        map.piles = std::move(piles);
        WriteMap("\\maps\\town.mvm", map);
        WriteMap("\\maps\\b.mvm", SampleMap(18, 17));
    }
    // Redraws the ground list for the player's cell and returns its lines, one item each, written
    // as "Name()".
    std::vector<std::string> GroundLines() {
        main_->RedrawGIs();
        std::vector<std::string> lines;
        for (int i = 0; i < main_->lstGI->count(); ++i) lines.push_back(main_->lstGI->item(i)->text().toStdString());
        return lines;
    }
    void Take(const std::string& line) {
        const auto found = main_->lstGI->findItems(QString::fromStdString(line), Qt::MatchExactly);
        // An ASSERT inside a void helper ends only the helper. The test continues, and the missing
        // line is reported here.
        ASSERT_FALSE(found.isEmpty()) << line;
        main_->lstGI->setCurrentItem(found[0]);
        main_->lblGI_Click(0);
    }
    // Away to map "b" and back to the town by `path`, onto the pile's cell.
    void Revisit(const std::string& path = "\\maps\\town.mvm", const std::string& at = "2;1") {
        Enter("\\maps\\b.mvm");
        Enter(path, true, at);
    }
};

// Every spelling of a path that opens the town is the town: a warp there is
// only a step, and what was taken from a pile stays taken.
TEST_F(PileVisitTest, EverySpellingOfTheMapsPathFindsItsPiles) {
    WriteMaps({Pile("&hoard", {PileEntry{"Gem", "2"}, PileEntry{"Ring", "2"}}, "2;1")});
    Enter("\\maps\\town.mvm", true, "2;1");
    Take("Gem()");
    Enter("\\maps\\Town.mvm", true, "2;1");
    // Entering by a spelling of the path being played counts as the same map, so the path keeps
    // its first spelling.
    EXPECT_EQ(Level().CurrentMapPath, "\\maps\\town.mvm") << "the same map: not read again";
    EXPECT_EQ(GroundLines(), (std::vector<std::string>{"Ring()"}));
    for (const std::string path : {"\\MAPS\\TOWN.MVM", " \\maps/Town.mvm ", "\\maps\\town.mvm"}) {
        Revisit(path);
        EXPECT_EQ(GroundLines(), (std::vector<std::string>{"Ring()"})) << path;
    }
    EXPECT_EQ(Player().PlayerItems, "/Gem");
}

// The pile's variable is the author's handle: set back to 0, the emptied
// pile lies there whole again; left alone, it stays gone.
TEST_F(PileVisitTest, AnAuthorWhoSetsThePilesVariableBackTo0FillsItAgain) {
    WriteMaps({Pile("&basket", {PileEntry{"Apple", "2"}, PileEntry{"Pear", "2"}}, "2;1")});
    Enter("\\maps\\town.mvm", true, "2;1");
    Take("Apple()");
    Take("Pear()");
    Revisit();
    EXPECT_EQ(GroundLines(), std::vector<std::string>{});

    // Setting the variable back to 0 is the only thing that refills the emptied pile. Afterwards,
    // taking from it again keeps what is left across visits.
    Player().UserVariables.Set("basket", "0");
    Revisit();
    EXPECT_EQ(GroundLines(), (std::vector<std::string>{"Apple()", "Pear()"}));
    Take("Pear()");
    Revisit();
    EXPECT_EQ(GroundLines(), (std::vector<std::string>{"Apple()"})) << "taken from again: what is left";
    Take("Apple()");
    Revisit();
    EXPECT_EQ(GroundLines(), std::vector<std::string>{});
    EXPECT_EQ(Player().PlayerItems, "/Apple/Pear/Pear/Apple");
}

// Two piles stored on one cell both lie there; each is taken on its own and
// neither is lost with the other.
TEST_F(PileVisitTest, TwoPilesOnOneCellBothLieThereAndAreTakenApart) {
    WriteMaps({Pile("&left", {PileEntry{"Gem", "2"}, PileEntry{"Coin", "2"}}, "0;0"),
               Pile("&right", {PileEntry{"Ring", "2"}}, "0;0")});
    Enter("\\maps\\town.mvm", true, "0;0");
    EXPECT_EQ(GroundLines(), (std::vector<std::string>{"Gem()", "Coin()", "Ring()"}));

    Take("Ring()");
    // Taking Ring empties only the right pile, so only its variable becomes 1. The left pile keeps
    // 0 until its last item, Coin, is taken.
    EXPECT_EQ(Player().UserVariables.text(), "|left=0|right=1") << "only the emptied pile is taken";
    Revisit("\\maps\\town.mvm", "0;0");
    EXPECT_EQ(GroundLines(), (std::vector<std::string>{"Gem()", "Coin()"}));

    Take("Gem()");
    Revisit("\\maps\\town.mvm", "0;0");
    EXPECT_EQ(GroundLines(), (std::vector<std::string>{"Coin()"}));
    Take("Coin()");
    EXPECT_EQ(Player().UserVariables.text(), "|left=1|right=1");
    Revisit("\\maps\\town.mvm", "0;0");
    EXPECT_EQ(GroundLines(), std::vector<std::string>{});
    EXPECT_EQ(Player().PlayerItems, "/Ring/Gem/Coin");
}

TEST_F(MapEntryTest, TheTuneStartsOnlyWhenItChanges) {
    MapFile a = SampleMap(18, 17);
    a.tune = "\\sfx\\town.mid";
    MapFile b = a;
    MapFile c = a;
    c.tune = "\\sfx\\field.mid";
    WriteMap("\\maps\\a.mvm", a);
    WriteMap("\\maps\\b.mvm", b);
    WriteMap("\\maps\\c.mvm", c);

    Enter("\\maps\\a.mvm");
    EXPECT_EQ(main_->mvmid.CurrentMode(), platform::SequencerDevice::Mode::Playing);
    // The pause marks the running tune. An entry that restarted it would bring the mode back to
    // Playing.
    main_->mvmid.Command("Pause");  // stands for "the tune goes on as it was"

    Enter("\\maps\\b.mvm");
    EXPECT_EQ(main_->mvmid.CurrentMode(), platform::SequencerDevice::Mode::Paused) << "not restarted";

    // With music turned off, the new tune is still recorded as PlayingTune but the sequencer is
    // not started.
    Game().Flags.PlayMusic = false;
    Enter("\\maps\\c.mvm");
    EXPECT_EQ(Level().PlayingTune, "\\sfx\\field.mid");
    EXPECT_NE(main_->mvmid.CurrentMode(), platform::SequencerDevice::Mode::Playing);
}

TEST_F(MapEntryTest, NothingOfALargerMapSurvivesOntoASmallerOne) {
    // Cells beyond the last row and column of the first map are filled from
    // its file too; none of them may come back on a later, smaller map.
    MapFile big = SampleMap(30, 30);
    // The NPC, pile, event and tile all sit on cells 29 or 30, which do not exist on the 18 by 17
    // map entered afterwards.
    big.npcs = {Npc("Edge", 30, 30)};
    PileRecord p;
    p.variable = "&p";
    p.location = "30;29";
    p.entries = {PileEntry{"Gem", "2"}};
    big.piles = {p};
    big.events = kEvent + EventText("Edge", "29;30");
    WriteMap("\\maps\\big.mvm", big);
    WriteMap("\\maps\\small.mvm", SampleMap(18, 17));

    Enter("\\maps\\big.mvm");
    ASSERT_EQ(Level().MapTiles.Get(30, 30), "30|30");
    Enter("\\maps\\small.mvm");

    EXPECT_EQ(Level().MapTiles.Get(30, 30), "");
    EXPECT_EQ(Level().MapTiles.Get(19, 3), "");
    EXPECT_EQ(Level().NPCGrid.Get(30, 30), "");
    EXPECT_EQ(Level().PileGrid.Get(30, 29), "");
    EXPECT_EQ(Level().CellEvents.Get(29, 30), "");
}

TEST_F(MapEntryTest, ResetMapEmptiesTheGridsListsAndPictures) {
    MapFile map = SampleMap(18, 17);
    map.npcs = {Npc("A", 1, 1), Npc("B", 18, 17)};
    map.events = kEvent + EventText("Hello", "-1;-1") + kEvent + EventText("Called", "-2;-2");
    WriteMap("\\maps\\a.mvm", map);
    Enter("\\maps\\a.mvm");
    // Column 19 is two past MapWidth 17, outside what ResetMap clears.
    Level().MapTiles.Set(19, 0, "beyond");

    // The height comes first. With MapWidth 17 and MapHeight 16 the clearing reaches (18, 17) but
    // not (19, 0). The picture lists shrink back to one entry each and the slot count returns to
    // 0.
    EXPECT_TRUE(main_->ResetMap(Level().MapHeight, Level().MapWidth));

    const LevelState& l = Level();
    EXPECT_EQ(l.MapTiles.Get(0, 0), "");
    EXPECT_EQ(l.MapTiles.Get(18, 17), "") << "the row and column beyond the last";
    EXPECT_EQ(l.NPCGrid.Get(18, 17), "");
    EXPECT_EQ(l.MapTiles.Get(19, 0), "beyond") << "only through the bounds a map entry writes";
    EXPECT_EQ(l.CellEvents.Get(-1, -1), "");
    EXPECT_EQ(l.CellEvents.Get(-2, -2), "");
    EXPECT_EQ(l.MapNPCs, "");
    EXPECT_EQ(l.MapPiles, "");
    EXPECT_EQ(l.NextPictureSlot, 0);
    EXPECT_EQ(GameTextures().picNPCs.size(), 1u);
    EXPECT_EQ(GameTextures().picImages.size(), 1u);

    EXPECT_TRUE(main_->ResetMap(GameValue(), GameValue()));  // empty counts as 0
    // 501 is past the grids' last index, so the reset is refused.
    EXPECT_FALSE(main_->ResetMap(GameValue::Number(501), GameValue::Number(3)));
}

TEST_F(MapEntryTest, UpdateTilesetReadsTheMvtFileOfTheSameStem) {
    // The name is kept as given while the file read is the one with the same stem and ".mvt", here
    // default.mvt.
    EXPECT_TRUE(main_->UpdateTileset("default.xyz", GameValue::Number(1)));
    EXPECT_EQ(Level().LoadedTileset, "default.xyz");
    EXPECT_EQ(Level().TileValues[1], GameValue::Number(2));
    EXPECT_FALSE(GameTextures().picTilesT.isNull());

    Level().LoadedTileset = "kept";
    // A stem without a file, or a name too short to hold a stem, makes the update fail.
    // LoadedTileset keeps its old value.
    EXPECT_FALSE(main_->UpdateTileset("nothere.mvt", GameValue::Number(1)));
    EXPECT_FALSE(main_->UpdateTileset("mvt", GameValue::Number(1)));
    EXPECT_EQ(Level().LoadedTileset, "kept");
}


// What opens as a map is entered (its enter message, a "Player Enters"
// event's message) holds the walk animation back: the new map must be on
// screen before it, not the map left behind or the black view of the intro.
struct FirstPictureCase {
    const char* name;
    bool fromVillage;   // else from the intro, before any map was drawn
    bool enterMessage;  // else a "Player Enters" event's message
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const FirstPictureCase& c, std::ostream* os) { *os << c.name; }

class FirstPictureTest : public MapEntryTest, public testing::WithParamInterface<FirstPictureCase> {
protected:
    // A blank tileset pointing at a 48 by 48 bitmap of one colour, so whatever the map draws from
    // it shows in that colour.
    void WriteTileset(const std::string& stem, platform::Color colour) {
        ASSERT_TRUE(WriteTilesetFile(FullPath("\\tilesets\\" + stem + ".mvt"), TilesetFile::Blank(stem + ".bmp")));
        ASSERT_TRUE(platform::SaveBitmap(platform::NewPicture(48, 48, colour), FullPath("\\tilesets\\" + stem + ".bmp")));
    }
    // Reads one pixel of the game window's background picture, where the map view is drawn.
    platform::Color Shown(int x, int y) const { return platform::GetPixel(main_->background->picture(), x, y); }
};

TEST_P(FirstPictureTest, TheNewMapIsOnScreenBeforeAnythingOpensOverIt) {
    const FirstPictureCase& c = GetParam();
    const platform::Color village = platform::Rgb(200, 40, 40);
    const platform::Color meadow = platform::Rgb(40, 200, 40);
    WriteTileset("village", village);
    WriteTileset("meadow", meadow);
    MapFile villageMap = SampleMap(20, 15);
    villageMap.tileset = "village.mvt";
    WriteMap("\\maps\\village.mvm", villageMap);
    MapFile meadowMap = SampleMap(20, 15);
    meadowMap.tileset = "meadow.mvt";
    if (c.enterMessage)
        meadowMap.specialTiles = {SpecialTileRecord::EnterMessage("The meadow", "Guide")};
    else
        meadowMap.events = kEvent + "Hello" + kEventField + "-1;-1" + kEventField + kEventField + "*Guide;The meadow^2";
    WriteMap("\\maps\\meadow.mvm", meadowMap);
    // The village is drawn first and checked to be red, so that a meadow colour seen later proves
    // the view was replaced.
    if (c.fromVillage) {
        Enter("\\maps\\village.mvm");
        main_->DrawMapView();
        ASSERT_EQ(Shown(5, 5), village);
    }

    Enter("\\maps\\meadow.mvm");

    // The message must really be open over the view. Otherwise the colour checks would not show
    // the order of drawing and opening.
    ASSERT_TRUE(Game().Flags.Block.IsOpen(Blocker::Message));
    EXPECT_TRUE(main_->framecapture->isHidden());
    EXPECT_EQ(Shown(5, 5), meadow);
    // Two points far apart are checked so that a partly drawn view would fail as well.
    EXPECT_EQ(Shown(400, 300), meadow);
}

// Each case runs under its own name, taken from the name field.
INSTANTIATE_TEST_SUITE_P(
    EachWay, FirstPictureTest,
    testing::Values(FirstPictureCase{"EnterMessageAtTheStart", false, true},
                    FirstPictureCase{"EnterMessageFromTheVillage", true, true},
                    FirstPictureCase{"EventMessageFromTheVillage", true, false}),
    [](const testing::TestParamInfo<FirstPictureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mv::test
