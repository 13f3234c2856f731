#pragma once
// The large map the map-entry benchmarks enter: 200 x 200 cells, 1,000
// events, 100 NPCs and 50 piles, written with its tileset, night shading and
// NPC pictures into a scratch program folder.
#include <filesystem>
#include <string>

#include "formats/level_objects.h"

namespace mv::bench {

inline const std::string kLargeMapPath = "\\maps\\big.mvm";

// NPC `i` of the large map, standing on (x, y) and drawn from one of the
// ten NPC pictures; pile `i`, a potion on (i, 2 i).
mv::NPCRecord LargeMapNpc(int i, int x, int y);
mv::PileRecord LargeMapPile(int i);

// Makes the program folder `name` under the temporary folder, makes it the
// program folder and returns it.
std::filesystem::path MakeLargeMapFolder(const std::string& name);

}  // namespace mv::bench
