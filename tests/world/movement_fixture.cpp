/*
 * Tests use these helpers to write a map, enter it as a running game, put the player on a given
 * cell, build entries in the map's event list form and read back what event scans held back.
 */
#include "tests/world/movement_fixture.h"

#include "state/game_state.h"
#include "world/movement.h"

namespace mv::test {

void MovementFixture::Play(const std::string& path, const MapFile& map) {
    // The ASSERT returns from Play if entering the map failed, so GameRunning is set only once the
    // written map has become the current one.
    WriteMap(path, map);
    Game().Player.PlayerName = GameValue::Text("Ayla");
    Enter(path);
    ASSERT_EQ(Game().Level.CurrentMapPath, path);
    Game().Flags.GameRunning = true;
}

void MovementFixture::Place(int x, int y) {
    PlayerState& p = Game().Player;
    // Sprite positions are in twips and cells are not, so Place(3, 2) sets SpriteLeft to 3 *
    // kTwipsPerTile and SpriteTop to 2 * kTwipsPerTile.
    p.SpriteLeft = x * kTwipsPerTile;
    p.SpriteTop = y * kTwipsPerTile;
    SyncPlayerCell(p);
}

// X and Y truncate the stored player cell to int.
int MovementFixture::X() { return static_cast<int>(Game().Player.PlayerX.asNumber()); }
int MovementFixture::Y() { return static_cast<int>(Game().Player.PlayerY.asNumber()); }

std::string MovementFixture::TileEvent(const std::string& name, int x, int y) {
    return "\xDC" + name + "\xA3" + std::to_string(x) + ";" + std::to_string(y) + "\xA3\xA3*x^9";
}

std::string MovementFixture::CalledEvent(const std::string& name) {
    // Has the same layout as TileEvent, with -2;-2 where TileEvent puts the tile's x;y.
    return "\xDC" + name + "\xA3-2;-2\xA3\xA3*x^9";
}

void MovementFixture::HoldEventScans() { Game().Message.eventinuse = true; }
std::string MovementFixture::HeldBack() { return Game().Message.leftoverevents; }

}  // namespace mv::test
