/*
 * Checks what UpdateLevel draws into the map view: where the window lands around the player, which
 * figures and still images appear and in what order, the animation frame, the night overlay, when
 * nothing is redrawn, and how damaged data is drawn. Each test sets state through the fixture
 * helpers, calls main_->UpdateLevel, then samples single pixels with Shown. Every sheet is one
 * solid colour per sprite cell, so a sampled colour names the picture, row and column drawn there.
 * Cells are 24 pixels square, and a 24 × 48 figure puts its upper half in the cell above its own.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>

#include "platform/graphics/bitmap_file.h"
#include "platform/system/clock.h"
#include "platform/ui/picture_box.h"
#include "state/game_state.h"
#include "state/textures.h"
#include "tests/world/world_view_fixture.h"

namespace mv::test {
namespace {

using platform::Color;
using platform::Rgb;

// Composed player frames are coloured Rgb(200, 10 × frame, 0), as the animation cases rely on, so
// frame 0 (facing 0, first step) has this colour.
const Color kPlayerDown = Rgb(200, 0, 0);  // composed frame 0
// Red names the sheet, green is 10 + sprite row and blue is 100 + column, so NpcColour(90, 2, 1)
// is Rgb(90, 12, 101).
constexpr Color NpcColour(int red, int row = 0, int column = 0) { return Rgb(red, 10 + row, 100 + column); }

class MapViewTest : public WorldViewFixture {
protected:
    // Slot 0 gets a sheet of red 50 and slot 1 one of red 70, so NPCs from the two slots and the
    // player can be told apart by their red.
    void SetUp() override {
        WorldViewFixture::SetUp();
        SetPlayerFrames();
        SetSlot(0, SolidSheet(50));
        SetSlot(1, SolidSheet(70));
    }
    // The colour of the sprite standing on view cell (vx, vy): its lower
    // half, and its upper half in the cell above.
    Color Lower(int vx, int vy) const { return Shown(24 * vx + 12, 24 * vy + 12); }
    Color Upper(int vx, int vy) const { return Shown(24 * vx + 12, 24 * vy - 12); }
};

// The player's cell, the window UpdateLevel must then hold as {first column, last column, first
// row, last row}, and the sprite's top-left pixel.
struct PlacementCase {
    int px, py;
    ViewWindow window;
    int spriteX, spriteY;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << "player " << c.px << "," << c.py; }

class PlayerPlacementTest : public MapViewTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(PlayerPlacementTest, TheSpriteStandsOnThePlayersCell) {
    const PlacementCase& c = GetParam();
    PlacePlayer(c.px, c.py);
    main_->UpdateLevel(0, 0);

    EXPECT_EQ(main_->ViewOrigin, c.window);
    // The 24 x 48 sprite from (spriteX, spriteY), the floor around it.
    EXPECT_EQ(Shown(c.spriteX, c.spriteY), kPlayerDown);
    EXPECT_EQ(Shown(c.spriteX + 23, c.spriteY + 47), kPlayerDown);
    // A sprite in the view's first column or row has no floor to its left or above it inside the
    // view, so those samples are skipped.
    if (c.spriteX > 0) {
        EXPECT_EQ(Shown(c.spriteX - 1, c.spriteY + 30), kFloor);
    }
    if (c.spriteY > 0) {
        EXPECT_EQ(Shown(c.spriteX, c.spriteY - 1), kFloor);
    }
    EXPECT_EQ(Shown(c.spriteX + 24, c.spriteY + 30), kFloor);
}

// Sprite x is 24 × (column − first column) and sprite y is 24 × (row − first row) − 24; for (20,
// 15) in {12, 29, 6, 22} both come to 192. On map row 0 the window starts at row −1, so the head
// still lands at y = 0.
INSTANTIATE_TEST_SUITE_P(ThreeWindows, PlayerPlacementTest,
                         testing::Values(PlacementCase{20, 15, {12, 29, 6, 22}, 192, 192},
                                         PlacementCase{3, 4, {0, 17, 0, 16}, 72, 72},
                                         // The map's top row: the whole sprite, its head too.
                                         PlacementCase{3, 0, {0, 17, -1, 15}, 72, 0},
                                         PlacementCase{38, 29, {23, 40, 14, 30}, 360, 336}),
                         [](const testing::TestParamInfo<PlacementCase>& info) {
                             return "Player" + std::to_string(info.param.px) + "x" + std::to_string(info.param.py);
                         });

TEST_F(MapViewTest, MovingTheSpriteRedrawsTheViewAroundIt) {
    // One cell is 360 units, so this moves the sprite from (20, 15) to (21, 14). The window shifts
    // by one column and one row, and the player's view cell stays (21 − 13, 14 − 5) = (8, 9).
    main_->UpdateLevel(360, -360);
    EXPECT_EQ(Game().Player.SpriteLeft, 21 * 360);
    EXPECT_EQ(Game().Player.SpriteTop, 14 * 360);
    EXPECT_EQ(main_->ViewOrigin, (ViewWindow{13, 30, 5, 21}));
    EXPECT_EQ(Lower(8, 9), kPlayerDown);
    // The player's cell moves with the sprite, at once.
    EXPECT_EQ(Game().Player.PlayerX, GameValue::Number(21));
    EXPECT_EQ(Game().Player.PlayerY, GameValue::Number(14));
}

TEST_F(MapViewTest, NpcsJustBelowTheWindowShowTheirUpperHalf) {
    // Window rows 6 to 22, columns 12 to 29.
    AddNpc(25, 23, 0);  // one row below the last row
    AddNpc(14, 5, 1);   // one row above the first row
    main_->UpdateLevel(0, 0);
    // The NPC on row 23 has its sprite top at 24 × (23 − 6) − 24 = 384, so its upper half fills y
    // 384 to 407 at the view's bottom, in view column 25 − 12 = 13.
    EXPECT_EQ(Shown(24 * 13 + 12, 407), NpcColour(50));
    EXPECT_EQ(Shown(24 * 13 + 12, 383), kFloor);
    // The NPC above the window would show only its lower half, in its own row 5, which is outside
    // the view, so nothing of it appears at the top of view column 2.
    EXPECT_EQ(Shown(24 * 2 + 12, 0), kFloor);
}

TEST_F(MapViewTest, OnlyVisibleFiguresAreDrawn) {
    AddNpc(18, 15, 0, "1");
    AddNpc(22, 15, 1, "0");
    AddNpc(23, 15, 1, "True");  // only "1" counts
    main_->UpdateLevel(0, 0);
    EXPECT_EQ(Lower(6, 9), NpcColour(50));
    EXPECT_EQ(Lower(10, 9), kFloor);
    EXPECT_EQ(Lower(11, 9), kFloor);
    EXPECT_EQ(Lower(8, 9), kPlayerDown);

    Game().Player.PlayerVisible = false;
    main_->UpdateLevel(0, 0);
    EXPECT_EQ(Lower(6, 9), NpcColour(50));
    EXPECT_EQ(Lower(8, 9), kFloor);
}

TEST_F(MapViewTest, LowerRowsOverlapHigherOnesAndThePlayerComesLastInHisRow) {
    AddNpc(20, 15, 0);  // on the player's own cell, listed before him
    AddNpc(21, 15, 0);  // two NPCs on one cell: the later one on top
    AddNpc(21, 15, 1);
    AddNpc(20, 16, 1);  // right below the player
    main_->UpdateLevel(0, 0);
    // The player is drawn after the NPC listed on his own cell, so his upper half shows. His lower
    // half is then covered by the upper half of the slot 1 NPC on (20, 16), which is drawn later
    // because its row is lower.
    EXPECT_EQ(Upper(8, 9), kPlayerDown);
    EXPECT_EQ(Lower(8, 9), NpcColour(70));  // the NPC below covers the player's lower half
    EXPECT_EQ(Lower(8, 10), NpcColour(70));
    EXPECT_EQ(Lower(9, 9), NpcColour(70));
}

TEST_F(MapViewTest, StillImagesLieUnderTheMovingFigures) {
    const auto file = folder_ / "images" / "npcs" / "statue.bmp";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(platform::SaveBitmap(SolidSheet(90), file));
    // y : x : picture : sprite row : animation column
    Game().Level.MapImages = ";16:23:\\images\\npcs\\statue.bmp:2:1;15:25: \\images\\npcs\\statue.bmp :0:2";
    AddNpc(23, 15, 0);
    main_->UpdateLevel(0, 0);
    // The first image on row 16, column 23 is view cell (11, 10), with sprite row 2 and column 1.
    // The second record's path has spaces around it and is still drawn.
    EXPECT_EQ(Lower(11, 10), NpcColour(90, 2, 1));
    EXPECT_EQ(Lower(11, 9), NpcColour(50));  // the NPC over the image's upper half
    EXPECT_EQ(Lower(13, 9), NpcColour(90, 0, 2));
    EXPECT_EQ(Upper(13, 9), NpcColour(90, 0, 2));
}

TEST_F(MapViewTest, AnImageWhosePictureIsGoneIsNotDrawn) {
    Game().Level.MapImages = ";16:23:\\images\\npcs\\nothing.bmp:0:0";
    main_->UpdateLevel(0, 0);
    EXPECT_EQ(Lower(11, 10), kFloor);
}

struct AnimationCase {
    const char* name;
    bool usesImage, animationOn;
    int animColumn;
    Color expected;
};

void PrintTo(const AnimationCase& c, std::ostream* os) { *os << c.name; }

class PlayerAnimationTest : public MapViewTest, public testing::WithParamInterface<AnimationCase> {};

TEST_P(PlayerAnimationTest, DrawsTheFrameOfTheAnimationState) {
    const AnimationCase& c = GetParam();
    PlayerState& p = Game().Player;
    p.PlayerFacing = 2;
    p.PlayerSprite = GameValue::Number(3);
    p.PlayerAnimColumn = 2;
    p.PlayerUsesImage = c.usesImage;
    p.AnimationOn = c.animationOn;
    Game().Clock.AnimColumn = c.animColumn;
    main_->UpdateLevel(0, 0);
    EXPECT_EQ(Lower(8, 9), c.expected);
}

// Composed: 2 + 4 × 1 = 6 gives green 60, and 2 + 4 × 2 = 10 gives 100. Picture: sprite row 3
// gives green 13; when still, the player's own column 2 gives blue 102; when animated, the clock's
// column 1 gives 101.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerAnimationTest,
    testing::Values(
        // Composed frames: facing + 4 x column while animated, else the first step.
        AnimationCase{"FramesStill", false, false, 1, Rgb(200, 10 * 2, 0)},
        AnimationCase{"FramesAnimated", false, true, 1, Rgb(200, 10 * 6, 0)},
        AnimationCase{"FramesAnimatedLastStep", false, true, 2, Rgb(200, 10 * 10, 0)},
        // The single picture: its own sprite row, its fixed column unless animated.
        AnimationCase{"PictureStill", true, false, 1, Rgb(240, 13, 102)},
        AnimationCase{"PictureAnimated", true, true, 1, Rgb(240, 13, 101)}),
    [](const testing::TestParamInfo<AnimationCase>& info) { return std::string(info.param.name); });

TEST_F(MapViewTest, AnimatedNpcsFollowTheSharedColumn) {
    // The last two arguments are column and row. The animated NPC takes the clock's column 1
    // instead of its own 0, while the still one keeps column 2, row 3.
    AddNpc(18, 15, 0, "1", "1", 0, 1);
    AddNpc(22, 15, 0, "1", "0", 2, 3);
    Game().Clock.AnimColumn = 1;
    main_->UpdateLevel(0, 0);
    EXPECT_EQ(Lower(6, 9), NpcColour(50, 1, 1));
    EXPECT_EQ(Lower(10, 9), NpcColour(50, 3, 2));
}

struct NightCase {
    const char* name;
    GameValue day;
    GameValue mapNight;
    bool shaded;
};

void PrintTo(const NightCase& c, std::ostream* os) { *os << c.name; }

class NightTest : public MapViewTest, public testing::WithParamInterface<NightCase> {};

TEST_P(NightTest, ShadesOnlyNightMapsByNight) {
    // The overlay darkens every even column; its negative lets the odd ones through.
    platform::Picture night = platform::NewPicture(867, 410);
    for (int y = 0; y < 410; ++y)
        for (int x = 0; x < 433; ++x) {
            const bool shade = x % 2 == 0;
            platform::SetPixel(night, x, y, shade ? Rgb(8, 10, 36) : Rgb(0, 0, 0));
            platform::SetPixel(night, 434 + x, y, shade ? Rgb(0, 0, 0) : Rgb(255, 255, 255));
        }
    main_->nightoriginal = night;
    const NightCase& c = GetParam();
    // A false day value means night, also when an event has written it as the text False.
    Game().Player.dayn = c.day;
    Game().Level.MapNight = c.mapNight;
    main_->UpdateLevel(0, 0);
    // (0, 0) is an even column, darkened when shaded; (431, 407) is odd and always stays floor; x
    // = 194 is even and inside the player's sprite, so shading covers him there.
    EXPECT_EQ(Shown(0, 0), c.shaded ? Rgb(8, 10, 36) : kFloor);
    EXPECT_EQ(Shown(431, 407), kFloor);
    EXPECT_EQ(Shown(24 * 8 + 2, 24 * 9), c.shaded ? Rgb(8, 10, 36) : kPlayerDown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NightTest,
    testing::Values(NightCase{"NightMapByNight", GameValue::Truth(false), GameValue::Number(1), true},
                    NightCase{"NightMapByDay", GameValue::Truth(true), GameValue::Number(1), false},
                    NightCase{"DayMapByNight", GameValue::Truth(false), GameValue::Number(0), false},
                    NightCase{"NightFromAnEvent", GameValue::Text("False"), GameValue::Number(1), true},
                    NightCase{"DayFromAnEvent", GameValue::Text("True"), GameValue::Number(1), false}),
    [](const testing::TestParamInfo<NightCase>& info) { return std::string(info.param.name); });

TEST_F(MapViewTest, NothingMovesOrChangesWhileAWarpIsUnderWayOrNoGameRuns) {
    main_->UpdateLevel(0, 0);
    const QImage before = main_->background->picture().copy();
    AddNpc(18, 15, 0);
    for (int guard = 0; guard < 2; ++guard) {
        // The first pass sets a warp under way while a game runs; the second clears both flags, so
        // no game runs. Either state must leave the view and the sprite as they were.
        Game().Clock.WarpHappened = guard == 0;
        Game().Flags.GameRunning = guard == 0;
        bool pendingRan = false;
        // A task posted before UpdateLevel must still run even though nothing is redrawn.
        platform::PostToMainThread([&pendingRan] { pendingRan = true; });
        main_->UpdateLevel(360, 360);
        EXPECT_TRUE(pendingRan);  // pending events still run
        EXPECT_EQ(Game().Player.SpriteLeft, 20 * 360);
        EXPECT_EQ(Game().Player.SpriteTop, 15 * 360);
        EXPECT_EQ(main_->background->picture(), before);
    }
}

TEST_F(MapViewTest, DamagedLevelDataDrawsWhatItCanWithoutFailing) {
    // These are view columns 9, 7, 10 and 11 in turn; the player on column 20 is view column 8
    // and, facing 7, is not drawn.
    Game().Level.MapTiles.Set(21, 15, "garbage");
    Game().Level.MapNPCs += ";15:19";                 // fields missing
    AddNpc(22, 15, 99);                                // no such picture slot
    AddNpc(23, 15, 0, "1", "0", -1, -5);               // negative column and row
    Game().Player.PlayerFacing = 7;                    // no such direction
    main_->UpdateLevel(0, 0);
    EXPECT_EQ(Lower(9, 9), Rgb(0, 0, 0));  // a cell without a tile stays black
    EXPECT_EQ(Lower(7, 9), kFloor);
    EXPECT_EQ(Lower(10, 9), kFloor);
    EXPECT_EQ(Lower(11, 9), kFloor);
    EXPECT_EQ(Lower(8, 9), kFloor);

    // A map narrower and lower than the view.
    Game().Level.MapWidth = GameValue::Number(5);
    // A width of 5 makes the last column 5; a height that is no number leaves the window rows −1
    // to 0, with the player on row 0.
    Game().Level.MapHeight = GameValue::Text("junk");
    PlacePlayer(2, 0);
    Game().Player.PlayerFacing = 0;
    main_->UpdateLevel(0, 0);
    EXPECT_EQ(main_->ViewOrigin, (ViewWindow{0, 5, -1, 0}));
    EXPECT_EQ(Shown(24 * 2 + 12, 12), kPlayerDown);
    EXPECT_EQ(Shown(24 * 6 + 12, 12), Rgb(0, 0, 0));
}

}  // namespace
}  // namespace mv::test
