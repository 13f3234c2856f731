#pragma once
// A game window on a 41 x 31 map (last column 40, last row 30) whose every
// tile is one plain floor tile, a game running by day, and small character
// sheets of solid colours made in code, so a test can tell by one pixel
// which figure is seen where.
#include <functional>
#include <optional>
#include <string>

#include "platform/graphics/picture.h"
#include "tests/state/game_fixture.h"

namespace mv::test {

inline constexpr platform::Color kFloor = platform::Rgb(60, 120, 60);

// A character sheet whose every sprite cell is painted by `paint`
// (direction, step, x, y) -> colour, nothing for a transparent pixel; each
// negative is made from its sprite (black where painted, even in black).
platform::Picture PaintedSheet(
    const std::function<std::optional<platform::Color>(int, int, int, int)>& paint);

// A sheet whose sprites are wholly opaque; the sprite of row r, animation
// column c has the colour Rgb(red, 10 + r, 100 + c).
platform::Picture SolidSheet(int red);

class WorldViewFixture : public GameFixture {
protected:
    void SetUp() override;

    // Puts the player's sprite and tile position on (x, y).
    void PlacePlayer(int x, int y);
    // Appends a movable NPC drawn from picture slot `slot` (a SolidSheet).
    void AddNpc(int x, int y, int slot, const std::string& visible = "1", const std::string& animated = "0",
                int animColumn = 0, int spriteRow = 0);
    // Gives the player composed frames of one solid colour each: frame k is
    // Rgb(200, 10 * k, 0), its negative all black.
    void SetPlayerFrames();
    // Puts a picture into NPC picture slot `slot`.
    void SetSlot(int slot, const platform::Picture& sheet);

    // The colour shown by the visible map view, and drawn in totallevel.
    platform::Color Shown(int x, int y) const;
    platform::Color Composed(int x, int y) const;
};

}  // namespace mv::test
