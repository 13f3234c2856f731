// The composed map view: tiles, markers and their precedence, the start,
// the NPC pictures, at several sizes and scroll positions.
#include <gtest/gtest.h>

#include "editor/map/map_view.h"
#include "formats/numbers.h"
#include "tests/editor/map/editor_folder.h"
#include "tests/editor/map/level_samples.h"

namespace mv::test {
namespace {

using platform::Rgb;

const platform::Color kTileColor = Rgb(10, 20, 30);
platform::Color MarkerColor(int kind) { return Rgb(200, 40 * kind + 10, 5); }
const platform::Color kNpcColor = Rgb(0, 250, 0);

class MapView : public EditorFolder {
protected:
    void SetUp() override {
        EditorFolder::SetUp();
        tileset_ = platform::NewPicture(1200, 1200, kTileColor);
        markers_ = platform::NewPicture(48, 120, Rgb(0, 0, 0));
        for (int k = 0; k < 5; ++k)
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x) platform::SetPixel(markers_, x, 24 * k + y, MarkerColor(k));
        // An NPC sheet: the sprite of column 0, row 0 solid green, its mask black.
        platform::Picture sheet = platform::NewPicture(144, 192, Rgb(0, 0, 0));
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 24; ++x) platform::SetPixel(sheet, x, y, kNpcColor);
        WritePicture("\\images\\npcs\\guard.bmp", sheet);
    }

    platform::Picture Compose(const EditorLevel& level, int h0, int v0, bool npcs = false) {
        platform::Picture view;
        errors_.clear();
        ComposeMapView(view, level, {&tileset_, &markers_, npcs ? &npcPictures_ : nullptr}, h0, v0, errors_);
        return view;
    }
    // The colour at the middle of view cell (cx, cy).
    static platform::Color At(const platform::Picture& view, int cx, int cy, int dy = 12) {
        return platform::GetPixel(view, 24 * cx + 12, 24 * cy + dy);
    }

    platform::Picture tileset_;
    platform::Picture markers_;
    NpcPictures npcPictures_;
    std::vector<std::string> errors_;
};

TEST_F(MapView, MarkerPrecedenceOnOneCell) {
    EditorLevel level = NewState().level;
    level.SpecialTile.Set(1, 1, kMessageTile);
    level.SpecialTile.Set(2, 1, kWarpTile);
    level.GroundPiles = SamplePiles(1, 1) + SamplePiles(3, 1) + SamplePiles(4, 1) + SamplePiles(4, 1);
    level.LevelEvents = SampleEvent("a", "1;1") + SampleEvent("b", "3;1") + SampleEvent("c", "-1;-1") +
                        SampleEvent("d", "5;1");
    const platform::Picture view = Compose(level, 0, 0);
    EXPECT_EQ(At(view, 0, 0), kTileColor);
    EXPECT_EQ(At(view, 1, 1), MarkerColor(kMessageMarker));  // not the pile nor the event
    EXPECT_EQ(At(view, 2, 1), MarkerColor(kWarpMarker));
    EXPECT_EQ(At(view, 3, 1), MarkerColor(kEventMarker));  // the event over the pile
    EXPECT_EQ(At(view, 4, 1), MarkerColor(kPileMarker));   // two piles look like one
    EXPECT_EQ(At(view, 5, 1), MarkerColor(kEventMarker));
}

TEST_F(MapView, StartMarkerAtTheViewsEdgesAndAfterAReset) {
    EditorLevel level = NewState(200, 200).level;
    const int h0 = 182, v0 = 183;
    level.StartX = h0 + 17;
    level.StartY = v0 + 16;
    EXPECT_EQ(At(Compose(level, h0, v0), 17, 16), MarkerColor(kStartMarker));
    level.StartX = h0 + 18;
    const platform::Picture beyond = Compose(level, h0, v0);
    for (int cx = 0; cx < 18; ++cx) EXPECT_EQ(At(beyond, cx, 16), kTileColor);
    level.ClearLevel(1);
    EXPECT_EQ(At(Compose(level, 0, 0), 0, 0), kTileColor);  // StartX -1: none
}

TEST_F(MapView, ScrollingMovesTilesAndMarkers) {
    EditorLevel level = NewState(19, 17).level;
    level.LevelTiles.Set(18, 0, "24|0");
    tileset_ = platform::NewPicture(1200, 1200, kTileColor);
    for (int y = 0; y < 24; ++y)
        for (int x = 24; x < 48; ++x) platform::SetPixel(tileset_, x, y, Rgb(99, 99, 99));
    level.SpecialTile.Set(18, 1, kWarpTile);
    EXPECT_EQ(At(Compose(level, 1, 0), 17, 0), Rgb(99, 99, 99));
    EXPECT_EQ(At(Compose(level, 1, 0), 17, 1), MarkerColor(kWarpMarker));
    EXPECT_EQ(At(Compose(level, 0, 0), 17, 1), kTileColor);
}

TEST_F(MapView, NpcPicturesStandOnTheirCellAndLoadOnce) {
    EditorLevel level = NewState(30, 30).level;
    level.LevelNPCs = BuildNPCList({SampleNpc("a", 2, 5, "\\images\\npcs\\guard.bmp"),
                                    SampleNpc("b", 4, 17, "\\images\\npcs\\guard.bmp"),
                                    SampleNpc("c", 18, 3, "\\images\\npcs\\guard.bmp")});
    const platform::Picture view = Compose(level, 0, 0, true);
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(npcPictures_.loadedCount(), 1u);
    EXPECT_EQ(At(view, 2, 5), kNpcColor);
    EXPECT_EQ(At(view, 2, 4), kNpcColor);  // the sprite covers the cell above
    EXPECT_EQ(At(view, 4, 16), kNpcColor);  // row 17, just below the view: its upper half
    for (int cx = 0; cx < 18; ++cx) EXPECT_NE(At(view, cx, 3), kNpcColor);  // column 18: not drawn

    // Without "Show NPCs" nothing is drawn.
    EXPECT_EQ(At(Compose(level, 0, 0, false), 2, 5), kTileColor);
}

TEST_F(MapView, AMissingNpcPictureIsReportedOnceAndTheRedrawCompletes) {
    EditorLevel level = NewState().level;
    level.LevelNPCs = BuildNPCList({SampleNpc("a", 2, 5, "\\images\\npcs\\gone.bmp"),
                                    SampleNpc("b", 3, 5, "\\images\\npcs\\gone.bmp")}) +
                      "\x83" "damaged:record";
    level.StartX = 3;
    level.StartY = 5;
    const platform::Picture view = Compose(level, 0, 0, true);
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(At(view, 3, 5), MarkerColor(kStartMarker));
    Compose(level, 0, 0, true);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(MapView, AStrangeTileCellDrawsWithoutFailing) {
    EditorLevel level = NewState().level;
    level.LevelTiles.Set(0, 0, "abc|");
    level.LevelTiles.Set(1, 0, "-99999|99999");
    level.LevelTiles.Set(2, 0, "1e30|-1e300");
    level.LevelNPCs = BuildNPCList({SampleNpc("far", 3, 4, "\\images\\npcs\\guard.bmp")}) +
                      "\x83" "a:\\images\\npcs\\guard.bmp::False:True:1e30;4:1e30:1:0:0:0:0:0:-1e30";
    level.LevelEvents = SampleEvent("huge", "1e30;1e30") + SampleEvent("half", "2.5;3");
    EXPECT_EQ(At(Compose(level, 0, 0, true), 0, 0), kTileColor);
    EXPECT_EQ(At(Compose(level, 0, 0, true), 3, 4), kNpcColor);
}

// A tile block reaching past the tileset picture draws black where the
// picture ends, also in a view that held an earlier frame.
TEST_F(MapView, ATileBeyondTheTilesetIsBlackWhereThePictureEnds) {
    EditorLevel level = NewState().level;
    platform::Picture view;
    ComposeMapView(view, level, {&tileset_, &markers_, nullptr}, 0, 0, errors_);
    level.LevelTiles.Set(0, 0, "1188|0");
    level.LevelTiles.Set(1, 0, "-99999|99999");
    ComposeMapView(view, level, {&tileset_, &markers_, nullptr}, 0, 0, errors_);
    EXPECT_EQ(platform::GetPixel(view, 6, 12), kTileColor);
    EXPECT_EQ(platform::GetPixel(view, 18, 12), Rgb(0, 0, 0));
    EXPECT_EQ(At(view, 1, 0), Rgb(0, 0, 0));
    EXPECT_EQ(At(view, 2, 0), kTileColor);
}

// A cell drawn again alone (as an undo does) looks exactly as in a new
// composition of the whole view: its tile, its markers, the start, the NPC
// standing on it and the one below whose picture reaches up into it, drawn
// with their see-through pixels; a cell the view does not show is left to a
// whole composition.
TEST_F(MapView, ACellDrawnAgainAloneMatchesAWholeComposition) {
    platform::Picture sheet = platform::NewPicture(144, 192, Rgb(0, 0, 0));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool solid = (x + y) % 3 != 0;
            platform::SetPixel(sheet, x, y, solid ? kNpcColor : Rgb(0, 0, 0));
            platform::SetPixel(sheet, 24 + x, y, solid ? Rgb(0, 0, 0) : Rgb(255, 255, 255));
        }
    WritePicture("\\images\\npcs\\checker.bmp", sheet);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) platform::SetPixel(tileset_, 24 + x, y, Rgb(x * 10, y * 10, 99));

    EditorLevel level = NewState(40, 40).level;
    const int h0 = 3, v0 = 2;
    level.LevelNPCs = BuildNPCList({SampleNpc("on", 5, 5, "\\images\\npcs\\checker.bmp"),
                                    SampleNpc("below", 5, 6, "\\images\\npcs\\checker.bmp"),
                                    SampleNpc("edge", h0 + 17, v0 + 17, "\\images\\npcs\\checker.bmp")});
    level.GroundPiles = SamplePiles(5, 5) + SamplePiles(7, 4);
    level.LevelEvents = SampleEvent("a", "5;5") + SampleEvent("b", "8;4");
    level.SpecialTile.Set(9, 4, kWarpTile);
    level.StartX = 5;
    level.StartY = 5;
    const MapViewSources sources{&tileset_, &markers_, &npcPictures_};

    struct Case {
        int x, y;
        bool shown;
    };
    const std::vector<Case> cases = {
        {5, 5, true},                   // tile, markers, start, its NPC and the one below
        {5, 4, true},                   // the upper half of the NPC on (5, 5)
        {7, 4, true},     {8, 4, true}, {9, 4, true},
        {h0, v0, true},                 // the view's first cell
        {h0 + 17, v0 + 16, true},       // its last, with the top of the NPC below the view
        {h0 - 1, v0, false}, {h0 + 18, v0, false}, {h0, v0 + 17, false},
    };
    platform::Picture view;
    ComposeMapView(view, level, sources, h0, v0, errors_);
    for (const Case& c : cases) {
        level.LevelTiles.Set(c.x, c.y, level.LevelTiles.Get(c.x, c.y) == "24|0" ? "0|0" : "24|0");
        const platform::Picture before = view.copy();
        EXPECT_EQ(RedrawMapViewCell(view, level, sources, h0, v0, c.x, c.y, errors_), c.shown) << c.x << "," << c.y;
        if (!c.shown) {
            EXPECT_EQ(view, before) << "nothing is drawn for " << c.x << "," << c.y;
            ComposeMapView(view, level, sources, h0, v0, errors_);
            continue;
        }
        platform::Picture whole;
        ComposeMapView(whole, level, sources, h0, v0, errors_);
        EXPECT_EQ(view, whole) << c.x << "," << c.y;
    }
    EXPECT_TRUE(errors_.empty());

    // Of a level smaller than the view, the cells beyond it are not shown.
    EditorLevel small = NewState(5, 5).level;
    platform::Picture smallView;
    ComposeMapView(smallView, small, sources, 0, 0, errors_);
    EXPECT_TRUE(RedrawMapViewCell(smallView, small, sources, 0, 0, 4, 4, errors_));
    EXPECT_FALSE(RedrawMapViewCell(smallView, small, sources, 0, 0, 6, 4, errors_));
}

}  // namespace
}  // namespace mv::test
