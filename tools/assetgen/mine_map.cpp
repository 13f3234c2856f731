// The old mine: an entrance hall, a guard room with a wandering goblin, a
// store room with a chest, and the chief's throne room, all joined by
// corridors two tiles wide (so a follower never corks a dead end).
#include "tools/assetgen/asset_paths.h"
#include "tools/assetgen/event_builder.h"
#include "tools/assetgen/map_objects.h"
#include "tools/assetgen/starter_adventure.h"

namespace mv::assetgen {

namespace {

using namespace tiles;
// Every tile not carved as floor in Paint ends up as wall.
constexpr int kW = 26, kH = 20;
// The chief stands at the top of the carpet that runs from (17, 4) down to (17, 7), in line with
// the north corridor.
constexpr int kChiefX = 17, kChiefY = 3;
// Row 9 lies inside the north corridor (x 16..17, y 8..11); the ambush is placed on both of its
// columns so the player cannot step past it.
constexpr int kAmbushY = 9;  // the corridor row just below the throne room

void Carve(MapCanvas& m, int x, int y, int w, int h) { m.Rect(x, y, w, h, kDungeonFloor); }

// Rooms are carved first, walls are then derived from the finished floor plan, and single tiles
// placed last overwrite floor or wall.
void Paint(MapCanvas& m) {
    Carve(m, 2, 14, 7, 4);    // entrance hall
    Carve(m, 8, 15, 6, 2);    // corridor east
    Carve(m, 13, 12, 8, 6);   // guard room
    Carve(m, 16, 8, 2, 4);    // corridor north
    Carve(m, 12, 2, 12, 6);   // throne room
    Carve(m, 4, 9, 2, 5);     // corridor to the store room
    Carve(m, 2, 3, 5, 6);     // store room
    // Walls: a face wherever rock stands above a floor, dark rock elsewhere.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (m.At(x, y) == kDungeonFloor) continue;
            // A rock tile directly above floor shows a wall face; every other rock tile becomes
            // wall top.
            bool faceOverFloor = m.At(x, y + 1) == kDungeonFloor && y + 1 < kH;
            // Faces in columns where x % 5 == 2 (2, 7, 12, 17, 22) carry a torch.
            m.Set(x, y, faceOverFloor ? ((x % 5 == 2) ? kDungeonTorch : kDungeonWall) : kWallTop);
        }
    // The stairs share their tile with the warp back to the meadow set in MineMap.
    m.Set(2, 14, kStairsUp);
    m.Set(5, 15, kRubble);
    m.Set(14, 16, kRubble);
    m.Set(19, 13, kDungeonRock);
    m.Set(3, 7, kCrackedFloor);
    m.Rect(kChiefX, kChiefY + 1, 1, 4, kCarpet);
    m.Set(22, 2, kChest);
    m.Set(12, 2, kChest);
}

std::vector<EventRecord> Events() {
    using namespace ev;
    const std::string chief = "Goblin Chief";
    const std::string chiefKey = "Goblin Chief-Both";
    // Both ambush tiles fire only while the mine is not cleared and the chief is not awake;
    // setting &ChiefAwake first keeps the second tile from starting the fight again, and Chief
    // Defeat clears it so the ambush can repeat.
    auto ambush = [&](int x) {
        return OnTile("Chief Ambush", x, kAmbushY, {If("&MineCleared", "==", "0"), If("&ChiefAwake", "==", "0")},
                      {Set("&ChiefAwake", "1"), Say(chief, "Who dares enter my throne room?"),
                       Move(chief, {"Move Down", "Move Down", "Move Down"}, 250),
                       Fight(chiefKey, "Chief Defeat", "Chief Victory")});
    };
    // Entering the map hides the chief once &MineCleared is 1 and Snag once &SnagBeaten is 1, so
    // beaten foes stay gone on later visits.
    return {
        WalkAnimation(),
        OnEnter("Mine Entry", {If("&MineVisited", "==", "0")},
                {Set("&MineVisited", "1"),
                 Say("", "Cold air drifts up from below. Somewhere ahead, goblins are chattering.")}),
        OnEnter("Chief Gone", {If("&MineCleared", "==", "1")}, {Move(chief, {"Hide"}, 0)}),
        OnEnter("Snag Gone", {If("&SnagBeaten", "==", "1")}, {Move("Snag", {"Stop Wandering", "Hide"}, 0)}),
        ambush(16),
        ambush(17),
        Callable("Chief Taunt", {If("&MineCleared", "==", "0")},
                 {Say(chief, "You will not leave this mine alive!"),
                  Fight(chiefKey, "Chief Defeat", "Chief Victory")}),
        Callable("Chief Victory", {},
                 {Set("&MineCleared", "1"), Say(chief, "Enough! We yield... the mine is yours!"),
                  Move(chief, {"Hide"}, 0),
                  Journal("The Chief Falls", "I defeated the goblin chief. Elder Rowan will want to hear of it.",
                          "Rewarded"),
                  Music("\\sfx\\intro1.mid")}),
        Callable("Chief Defeat", {},
                 {Set("&ChiefAwake", "0"),
                  Say("", "Everything goes dark... You wake up outside the mine, bruised but alive."),
                  WarpTo(starter::kMeadowMap, starter::kCaveX, starter::kCaveY + 1)}),
        Callable("Snag Fight", {If("&SnagBeaten", "==", "0")},
                 {Say("Snag", "Grr! Intruder! Snag will stop you!"), Fight("Goblin-Warrior", "", "Snag Beaten")}),
        Callable("Snag Beaten", {},
                 {Set("&SnagBeaten", "1"), Move("Snag", {"Stop Wandering", "Hide"}, 0),
                  Say("", "The goblin scurries off into the dark.")}),
    };
}

}  // namespace

// All three enemies share the starter's highest encounter level as their upper bound.
LevelEnemyList MineEnemies() {
    const char* top = starter::kHighestEncounterLevel;
    return {{"Goblin-Warrior", "1", top}, {"Giant Rat-Warrior", "1", top}, {"Goblin Shaman-Mage", "2", top}};
}

MapFile MineMap() {
    MapCanvas canvas(kW, kH, kWallTop);
    Paint(canvas);
    // The store room's pile sits at (3, 4) and is tracked by &MineStore; it is given the canvas,
    // so it is made before the canvas becomes the map file.
    PileRecord store = MarkedPile(canvas, kSackOnFloor, "&MineStore", 3, 4, {"Iron Helm", "Wooden Shield"},
                                  {"Healing Potion", "Elder's Tonic"});
    MapFile map = canvas.ToMapFile();
    // The warp at the entrance stairs returns the player one tile below the meadow's cave, the
    // same spot Chief Defeat warps to.
    map.specialTiles = {
        SpecialTileRecord::Warp({2, 14}, starter::kMeadowMap,
                                CellPosition{starter::kCaveX, starter::kCaveY + 1}.Build()),
        SpecialTileRecord::Message({7, 13}, "Scratched into the stone: TURN BACK.",
                                   SpecialTileRecord::kTouchActivation, ""),
        SpecialTileRecord::Message({22, 2}, "The chest is empty. The goblins spent everything.",
                                   SpecialTileRecord::kTouchActivation, ""),
    };
    map.setStart({4, 16});
    map.tune = "\\sfx\\dungeon.mid";
    map.enemies = MineEnemies();
    map.encounterRate = "6";
    map.events = EventList{Events()}.Build();
    map.piles = {store};
    // The chief's NPC runs Chief Taunt, which also starts the fight; Snag wanders from (17, 14) in
    // the guard room.
    map.npcs = {
        Npc({"Goblin Chief", paths::kNpcGoblinChief, {"Chief Taunt"}, kChiefX, kChiefY}),
        Npc({"Snag", paths::kNpcGoblin, {"Snag Fight"}, 17, 14, 0, NpcMoves::Wanders}),
    };
    return map;
}

}  // namespace mv::assetgen
