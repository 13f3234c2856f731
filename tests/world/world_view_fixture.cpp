/*
 * Builds the world the view tests draw: sheets painted pixel by pixel from a callback, a 40 x 30
 * level of floor tiles with the player at (20, 15), NPC records appended to the level's NPC text,
 * and solid player frames. Shown and Composed read single pixels back from the visible view and
 * from totallevel, so a test can check which colour landed where. SetUp must run before the other
 * helpers, since each works on the state that Game() and GameTextures() return.
 */
#include "tests/world/world_view_fixture.h"

#include "platform/ui/picture_box.h"
#include "state/game_state.h"
#include "state/textures.h"

namespace mv::test {

using platform::Color;
using platform::Picture;

Picture PaintedSheet(const std::function<std::optional<Color>(int, int, int, int)>& paint) {
    // Each cell sits at x = 48 * step, y = 48 * direction, with the sprite in its left 24 columns
    // and the negative in the right 24; for direction 2, step 1, sprite pixel (3, 5) lands at (51,
    // 101) and its negative at (75, 101).
    Picture sheet = platform::NewPicture(144, 192);
    for (int d = 0; d < 4; ++d)
        for (int s = 0; s < 3; ++s)
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 24; ++x) {
                    const std::optional<Color> c = paint(d, s, x, y);
                    // A transparent pixel is written as black in the sprite, and its negative
                    // pixel is white.
                    platform::SetPixel(sheet, 48 * s + x, 48 * d + y, c ? *c : platform::Rgb(0, 0, 0));
                    platform::SetPixel(sheet, 48 * s + 24 + x, 48 * d + y,
                                       c ? platform::Rgb(0, 0, 0) : platform::Rgb(255, 255, 255));
                }
    return sheet;
}

Picture SolidSheet(int red) {
    // The callback ignores x and y, so red 240, direction 1, step 2 fills its whole cell with
    // Rgb(240, 11, 102), and its negative is all black.
    return PaintedSheet([red](int d, int s, int, int) { return platform::Rgb(red, 10 + d, 100 + s); });
}

void WorldViewFixture::SetUp() {
    GameFixture::SetUp();
    GameState& g = Game();
    g.Flags.GameRunning = true;
    g.Player.dayn = GameValue::Truth(true);
    g.Level.MapWidth = GameValue::Number(40);
    g.Level.MapHeight = GameValue::Number(30);
    // The loops use <=, so tiles cover columns 0 to 40 and rows 0 to 30.
    for (int y = 0; y <= 30; ++y)
        for (int x = 0; x <= 40; ++x) g.Level.MapTiles.Set(x, y, "0|0");
    Textures& t = GameTextures();
    t.picTilesT = platform::NewPicture(48, 48, kFloor);
    t.picPNPC = SolidSheet(240);
    g.Player.PlayerVisible = true;
    g.Clock.AnimDirection = "U";
    PlacePlayer(20, 15);
}

void WorldViewFixture::PlacePlayer(int x, int y) {
    PlayerState& p = Game().Player;
    // Sprite positions use 360 units per tile, the spacing CellOfTwips reads back.
    p.SpriteLeft = 360.0 * x;
    p.SpriteTop = 360.0 * y;
    p.PlayerX = GameValue::Number(x);
    p.PlayerY = GameValue::Number(y);
}

void WorldViewFixture::AddNpc(int x, int y, int slot, const std::string& visible, const std::string& animated,
                              int animColumn, int spriteRow) {
    // y : x : picture : sprite row : slot : Visible : Wanders : name :
    // Follows : Warp Follow : Evades : Animated : animation column
    Game().Level.MapNPCs += ";" + std::to_string(y) + ":" + std::to_string(x) + ":\\images\\npcs\\guard.bmp:" +
                            std::to_string(spriteRow) + ":" + std::to_string(slot) + ":" + visible +
                            ":0:Npc:0:0:0:" + animated + ":" + std::to_string(animColumn);
}

void WorldViewFixture::SetPlayerFrames() {
    Textures& t = GameTextures();
    for (int k = 0; k < 12; ++k) {
        t.picdirorig[k] = platform::NewPicture(24, 48, platform::Rgb(200, 10 * k, 0));
        t.picdirneg[k] = platform::NewPicture(24, 48, platform::Rgb(0, 0, 0));
    }
}

void WorldViewFixture::SetSlot(int slot, const Picture& sheet) { GameTextures().SetSlotPicture(slot, sheet); }

Color WorldViewFixture::Shown(int x, int y) const { return platform::GetPixel(main_->background->picture(), x, y); }
Color WorldViewFixture::Composed(int x, int y) const { return platform::GetPixel(main_->totallevel, x, y); }

}  // namespace mv::test
