#pragma once
// A game being played on maps written in code: the player named, the game
// running, the map entered through the game window.
#include <string>

#include "formats/map_file.h"
#include "tests/state/game_fixture.h"

namespace mv::test {

class MovementFixture : public GameFixture {
protected:
    // Writes `map` at `path` and enters it as a running game.
    void Play(const std::string& path, const MapFile& map);
    // Puts the player's sprite and cell on (x, y).
    static void Place(int x, int y);
    static int X();
    static int Y();
    // An event of the map triggered by touching (x, y), in the map's event list form.
    static std::string TileEvent(const std::string& name, int x, int y);
    // A Call Activation event.
    static std::string CalledEvent(const std::string& name);
    // While an action run waits, every event scan holds its whole list back
    // in leftoverevents, which makes the scans a test can see.
    static void HoldEventScans();
    static std::string HeldBack();
};

}  // namespace mv::test
