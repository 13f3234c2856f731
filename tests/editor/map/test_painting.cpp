// Painting, the map's pick modes, the fills and undo on an 18 x 17 level.
#include <gtest/gtest.h>

#include "editor/map/fills.h"
#include "editor/map/map_clicks.h"
#include "tests/editor/map/editor_folder.h"

namespace mv::test {
namespace {

class Painting : public EditorFolder {};

// Palette tile (1, 0) gives brush text "24|0", its column and row each times 24. A paint stores
// the cell's former passability and tile in one undo entry, here "3|5:1:0|0" for a fresh cell.
TEST_F(Painting, TileBrushPaintsOnceRecordsUndoAndMarksTheLevelChanged) {
    MapEditState s = NewState();
    ChoosePaletteTile(s, 1, 0, 0, 0);  // tile (1, 0), impassable by default
    EXPECT_EQ(s.brush.BrushTile(), "24|0");
    EXPECT_EQ(s.brush.SelTilePassability, "2");

    EXPECT_EQ(ClickMapCell(s, 3, 5), MapClick::TilePainted);
    EXPECT_EQ(s.level.LevelTiles.Get(3, 5), "24|0");
    EXPECT_EQ(s.level.Passability.Get(3, 5), "2");
    EXPECT_TRUE(s.LChanged);
    ASSERT_EQ(s.level.Undo.count(), 1u);
    EXPECT_EQ(s.level.Undo.at(0).Build(), "3|5:1:0|0");

    // Dragging over a cell that holds the brush tile already does nothing.
    EXPECT_EQ(ClickMapCell(s, 3, 5), MapClick::Nothing);
    EXPECT_EQ(s.level.Undo.count(), 1u);
}

// With no brush, the refusal clears MouseDownOnMap so that dragging over more cells in the same
// press does not repeat the notice, and nothing is marked changed.
TEST_F(Painting, WithoutABrushTheNoticeComesOncePerPress) {
    MapEditState s = NewState();
    s.brush.MouseDownOnMap = true;
    EXPECT_EQ(ClickMapCell(s, 1, 1), MapClick::NoBrush);
    EXPECT_FALSE(s.brush.MouseDownOnMap);
    EXPECT_FALSE(s.LChanged);
}

// Manipulator 1 sets passability "2" and leaves a cell that already has it. Passability edits
// write no undo entries but still mark the level changed.
TEST_F(Painting, ManipulatorChangesOnlyDifferingPassabilityWithoutUndo) {
    MapEditState s = NewState();
    ChooseManipulator(s, 1);
    EXPECT_EQ(ClickMapCell(s, 2, 2), MapClick::PassabilityPainted);
    EXPECT_EQ(s.level.Passability.Get(2, 2), "2");
    EXPECT_EQ(ClickMapCell(s, 2, 2), MapClick::Nothing);
    EXPECT_EQ(s.level.Undo.count(), 0u);
    EXPECT_TRUE(s.LChanged);
}

// The modality of `setting`, InsertMode and the picks: what a press on the
// map does and what is left open afterwards.
TEST_F(Painting, PickModesAndToolGateTable) {
    struct Case {
        const char* name;
        void (*arm)(MapEditState&);
        bool gateOpen;
        MapClick click;
        bool settingAfter;
    };
    // Each case arms a tool or pick, presses through the map gate and clicks (4, 6). Every opened
    // press must end with InsertMode and PickingEventTile cleared and the level changed;
    // settingAfter says whether setting stays on.
    const Case cases[] = {
        {"palette tile", [](MapEditState& s) { ChoosePaletteTile(s, 2, 2, 0, 0); }, true, MapClick::TilePainted, false},
        {"start", [](MapEditState& s) { ChooseGameTile(s, 0); }, true, MapClick::StartPlaced, false},
        {"warp", [](MapEditState& s) { ChooseGameTile(s, 1); }, true, MapClick::WarpStarted, true},
        {"message", [](MapEditState& s) { ChooseGameTile(s, 2); }, true, MapClick::MessageStarted, true},
        {"tool open, no pick", [](MapEditState& s) { ChoosePaletteTile(s, 2, 2, 0, 0); s.setting = true; }, false,
         MapClick::Nothing, true},
        {"event tile pick",
         [](MapEditState& s) { s.setting = true; s.pick.PickingEventTile = true; }, true, MapClick::EventTilePicked,
         true},
        {"NPC pick from Insert",
         [](MapEditState& s) { s.pick.InsertMode = true; s.pick.InsertKind = kInsertNPC; }, true, MapClick::NPCPlaced,
         true},
        {"pile pick",
         [](MapEditState& s) { s.setting = true; s.pick.InsertMode = true; s.pick.InsertKind = kInsertPile; }, true,
         MapClick::PilePlaced, true},
        // An image places nothing and opens nothing: the map must take paint again.
        {"image pick", [](MapEditState& s) { s.pick.InsertMode = true; s.pick.InsertKind = kInsertImage; }, true,
         MapClick::ImagePicked, false},
        // A game tile chosen while a hidden tool waits for its pick cancels the
        // pick and with it the open tool.
        {"game tile over a pending pile pick",
         [](MapEditState& s) {
             s.setting = true;
             s.pick.InsertMode = true;
             s.pick.InsertKind = kInsertPile;
             ChooseGameTile(s, 0);
         },
         true, MapClick::StartPlaced, false},
        {"manipulator keeps a pending pick",
         [](MapEditState& s) {
             s.setting = true;
             s.pick.PickingEventTile = true;
             ChooseManipulator(s, 0);
         },
         true, MapClick::EventTilePicked, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapEditState s = NewState();
        c.arm(s);
        EXPECT_EQ(MapGateOpen(s), c.gateOpen);
        // A closed gate refuses the press, so no click follows.
        if (!c.gateOpen) {
            EXPECT_FALSE(PressMapGate(s));
            continue;
        }
        ASSERT_TRUE(PressMapGate(s));
        EXPECT_EQ(ClickMapCell(s, 4, 6), c.click);
        EXPECT_EQ(s.setting, c.settingAfter);
        EXPECT_FALSE(s.pick.InsertMode);
        EXPECT_FALSE(s.pick.PickingEventTile);
        EXPECT_TRUE(s.LChanged);
        if (!c.settingAfter) {  // the map takes paint again
            ChoosePaletteTile(s, 3, 3, 0, 0);
            EXPECT_EQ(ClickMapCell(s, 9, 9), MapClick::TilePainted);
        }
    }
}

// A warp cannot go on a cell that already holds a special tile. The refusal leaves PlacingWarp on
// and setting off, so the next click on a free cell starts the warp, stored as "x;y".
TEST_F(Painting, WarpAndMessageRefuseATakenCellAndStayArmed) {
    MapEditState s = NewState();
    s.level.SpecialTile.Set(4, 4, kMessageTile);
    ChooseGameTile(s, 1);
    EXPECT_EQ(ClickMapCell(s, 4, 4), MapClick::SpecialTileTaken);
    EXPECT_TRUE(s.brush.PlacingWarp);
    EXPECT_FALSE(s.setting);
    EXPECT_EQ(ClickMapCell(s, 5, 4), MapClick::WarpStarted);
    EXPECT_EQ(s.brush.PendingWarpTile, "5;4");
}

// While setting is on and the event creator waits, a press paints nothing. TakeEventCreatorWaiting
// reports the wait once and clears it.
TEST_F(Painting, EventEditorHiddenByLookAtLevelComesBackOnAPressThatPaintsNothing) {
    MapEditState s = NewState();
    s.setting = true;
    s.pick.EventCreatorWaiting = true;
    EXPECT_FALSE(PressMapGate(s));
    EXPECT_TRUE(TakeEventCreatorWaiting(s));
    EXPECT_FALSE(TakeEventCreatorWaiting(s));
}

// A cell is 360 twips. 365 and 719 twips fall in view cell (1, 1), and adding the scroll offsets
// 10 and 3 gives (11, 4). The view holds columns 0 to 17 and rows 0 to 16.
TEST_F(Painting, TwipsGiveAbsoluteCells) {
    const MapCellAt at = MapCellFromTwips(365, 719, 10, 3);
    EXPECT_EQ(at.tx, 11);
    EXPECT_EQ(at.ty, 4);
    EXPECT_TRUE(at.insideView());
    EXPECT_FALSE(MapCellFromTwips(-1, 0, 0, 0).insideView());
    EXPECT_FALSE(MapCellFromTwips(18 * 360, 0, 0, 0).insideView());
    EXPECT_TRUE(MapCellFromTwips(17 * 360, 16 * 360, 0, 0).insideView());
}

// A level fill covers the stored grid, 19 x 18 = 342 cells including the hidden last column and
// row, with one undo entry per changed cell. A repeat finds every cell equal and leaves undo and
// LChanged alone.
TEST_F(Painting, LevelFillCoversTheStoredCellsAndASecondFillChangesNothing) {
    MapEditState s = NewState();
    ChoosePaletteTile(s, 0, 1, 0, 0);
    const FillResult first = FillCells(s, FillArea::Level, 0, 0);
    EXPECT_EQ(first.outcome, FillOutcome::Tiles);
    EXPECT_EQ(first.cellsChanged, 19 * 18);
    EXPECT_EQ(s.level.Undo.count(), 342u);
    EXPECT_EQ(s.level.LevelTiles.Get(18, 17), "0|24");
    EXPECT_EQ(s.level.Passability.Get(18, 17), "2");
    EXPECT_TRUE(s.LChanged);

    s.LChanged = false;
    EXPECT_EQ(FillCells(s, FillArea::Level, 0, 0).cellsChanged, 0);
    EXPECT_EQ(s.level.Undo.count(), 342u);
    EXPECT_FALSE(s.LChanged);
}

// A screen fill covers the 18 x 17 view from (12, 8) to (29, 24), 306 cells. The stored column 30,
// the stored row 25 and the cells left of the view stay untouched.
TEST_F(Painting, ScreenFillAtTheFarCornerFillsOnlyTheVisibleCells) {
    MapEditState s = NewState(30, 25);
    ChoosePaletteTile(s, 2, 0, 0, 0);
    const int h0 = 30 - 18, v0 = 25 - 17;
    EXPECT_EQ(FillCells(s, FillArea::Screen, h0, v0).cellsChanged, 18 * 17);
    EXPECT_EQ(s.level.LevelTiles.Get(29, 24), "48|0");
    EXPECT_EQ(s.level.LevelTiles.Get(30, 24), "0|0");  // the stored last column
    EXPECT_EQ(s.level.LevelTiles.Get(29, 25), "0|0");  // and row
    EXPECT_EQ(s.level.LevelTiles.Get(h0 - 1, v0), "0|0");
}

// Without a brush the fill reports NoBrush and changes nothing. With the manipulator it sets
// passabilities across the stored grid, (18, 17) included, without undo entries.
TEST_F(Painting, ManipulatorFillAndNoBrush) {
    MapEditState s = NewState();
    EXPECT_EQ(FillCells(s, FillArea::Level, 0, 0).outcome, FillOutcome::NoBrush);
    EXPECT_FALSE(s.LChanged);

    ChooseManipulator(s, 1);
    const FillResult r = FillCells(s, FillArea::Level, 0, 0);
    EXPECT_EQ(r.outcome, FillOutcome::Passability);
    EXPECT_EQ(s.level.Passability.Get(18, 17), "2");
    EXPECT_EQ(s.level.Undo.count(), 0u);
    EXPECT_TRUE(s.LChanged);
}

// Undo keeps the newest 500 entries. The 501 writes go to (i % 100, i / 100), so the dropped first
// one is (0, 0), entry 0 is i = 1 at x 1, and entry 499 is i = 500 at (0, 5).
TEST_F(Painting, UndoKeepsTheNewest500AndRestoresInSteps) {
    MapEditState s = NewState(200, 200);
    ChoosePaletteTile(s, 1, 1, 0, 0);
    for (int i = 0; i < 501; ++i) s.level.SetCell(i % 100, i / 100, "24|24", "1");
    EXPECT_EQ(s.level.Undo.count(), 500u);
    EXPECT_EQ(s.level.Undo.at(0).x, 1);  // the first record was dropped
    EXPECT_EQ(s.level.Undo.at(499).x, 0);
    EXPECT_EQ(s.level.Undo.at(499).y, 5);

    // A cell painted twice comes back in two steps.
    MapEditState t = NewState();
    // Each undo step restores one entry, tile and passability only. The second write is undone to
    // the first write's values, then the first to the fresh "0|0" and "1"; an empty history
    // returns false.
    t.level.SetCell(3, 5, "48|24", "2");
    t.level.SetCell(3, 5, "72|0", "1");
    t.level.SpecialTile.Set(3, 5, kWarpTile);
    ASSERT_TRUE(t.level.UndoNewest());
    EXPECT_EQ(t.level.LevelTiles.Get(3, 5), "48|24");
    EXPECT_EQ(t.level.Passability.Get(3, 5), "2");
    ASSERT_TRUE(t.level.UndoNewest());
    EXPECT_EQ(t.level.LevelTiles.Get(3, 5), "0|0");
    EXPECT_EQ(t.level.Passability.Get(3, 5), "1");
    EXPECT_EQ(t.level.SpecialTile.Get(3, 5), kWarpTile);  // only tiles and passabilities
    EXPECT_FALSE(t.level.UndoNewest());
}

}  // namespace
}  // namespace mv::test
