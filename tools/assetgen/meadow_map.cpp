// The meadow south of the village: tall grass with random encounters, a
// river with a bridge, a pond with a riddling hermit, and the cave mouth of
// the old mine. Night falls here.
#include "tools/assetgen/asset_paths.h"
#include "tools/assetgen/event_builder.h"
#include "tools/assetgen/map_objects.h"
#include "tools/assetgen/pixel_art.h"
#include "tools/assetgen/starter_adventure.h"

namespace mv::assetgen {

namespace {

using namespace tiles;
constexpr int kW = 40, kH = 30;
constexpr int kEntry = starter::kVillageExitColumn;
constexpr int kRiverX = 25;
constexpr int kRoadY = 14;

void Paint(MapCanvas& m) {
    // Paths: down from the village, then east over the bridge to the cave.
    m.Mark(kPathRow, kEntry, 0, 1, 2);
    m.Mark(kPathRow, kEntry, 2, 2, kRoadY);
    m.Mark(kPathRow, kEntry, kRoadY, starter::kCaveX - kEntry + 1, 2);
    m.Mark(kWaterRow, kRiverX, 0, 2, kH);
    m.Mark(kWaterRow, 4, 21, 6, 5);  // the pond
    m.Mark(kSandRow, 28, 20, 4, 5);  // a sandy bank
    m.Autotile();
    m.Rect(kRiverX, kRoadY, 2, 2, kBridgeH);

    Scatter(m, kTallGrass, kGrass, 14, 401);
    Scatter(m, kFlowersYellow, kGrass, 3, 402);
    Scatter(m, kFlowersBlue, kGrass, 2, 403);
    Scatter(m, kOak, kGrass, 4, 404);
    Scatter(m, kBush, kGrass, 2, 405);
    Scatter(m, kBoulder, kGrass, 1, 406);
    Scatter(m, kPebbles, kGrass, 2, 407);

    // Trees all round; the gap at the top leads back to the village and the
    // river runs in and out under them.
    for (int x = 0; x < kW; ++x) {
        if (x != kEntry && !m.Marked(x, 0)) m.Set(x, 0, Noise(x, 0, 408, 2) ? kPine : kOak);
        if (!m.Marked(x, kH - 1)) m.Set(x, kH - 1, Noise(x, 1, 408, 2) ? kPine : kOak);
    }
    for (int y = 0; y < kH; ++y) {
        m.Set(0, y, kPine);
        m.Set(kW - 1, y, kPine);
    }
    // Keep the ground beside the paths clear, so trees never close a way.
    for (int y = 1; y < kH - 1; ++y)
        for (int x = 1; x < kW - 1; ++x) {
            bool nearPath = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) nearPath |= m.At(x + dx, y + dy).row == kPathRow;
            if (nearPath && !m.Marked(x, y) && DefaultPassability(m.At(x, y)) == 2) m.Set(x, y, kGrass);
        }

    // The hills around the mine, with the cave mouth above the path's end.
    m.Rect(31, 5, 8, 8, kMountain);
    m.Rect(31, 13, 8, 1, kCliff);
    m.Set(starter::kCaveX, starter::kCaveY, kCaveMouth);
    m.Set(kEntry + 2, 3, kSignpost);
    // The hermit's corner by the pond.
    m.Rect(3, 18, 8, 2, kGrass);
    m.Set(11, 19, kStump);
    // A hidden cache in the far corner, behind bushes.
    m.Rect(35, 24, 4, 5, kGrass);
    m.Set(35, 25, kBush);
    m.Set(35, 26, kBush);
}

std::vector<EventRecord> Events() {
    using namespace ev;
    const std::string sage = "Old Sage";
    return {
        WalkAnimation(),
        OnEnter("Meadow Arrival", {If("&MeadowVisited", "==", "0")},
                {Set("&MeadowVisited", "1"),
                 Say("", "Tall grass sways in the wind. Anything could be hiding in it...")}),
        Callable("Hermit Riddle", {If("&RiddleSolved", "==", "0")},
                 {Say(sage, "Answer my riddle and I shall reward you."),
                  Ask("What has roots nobody sees, is taller than trees, up and up it goes, and yet never grows?",
                      {{"A tree", "Hermit Wrong"}, {"A cloud", "Hermit Wrong"}, {"A mountain", "Hermit Right"}})}),
        Callable("Hermit Right", {},
                 {Set("&RiddleSolved", "1"), Add("&Player Gold", "150"), Add("&Player Experience", "300"),
                  Sound("heal.wav"), Say(sage, "A mountain! Wise as well as brave. Take this gold.")}),
        Callable("Hermit Wrong", {}, {Say(sage, "No, no. Think on it and come back.")}),
        Callable("Hermit Done", {If("&RiddleSolved", "==", "1")},
                 {Say(sage, "The mountain stands, and so shall you.")}),
    };
}

}  // namespace

LevelEnemyList MeadowEnemies() {
    // Slimes and rats while the player is new, the others as he levels up.
    // "All" as a bound would let an entry fit every level.
    return {{"Slime-Warrior", "1", "3"},
            {"Giant Rat-Warrior", "1", "4"},
            {"Wolf-Warrior", "2", starter::kHighestEncounterLevel},
            {"Goblin-Warrior", "3", starter::kHighestEncounterLevel},
            {"Bandit-Both", "4", starter::kHighestEncounterLevel}};
}

MapFile MeadowMap() {
    MapCanvas canvas(kW, kH, kGrass);
    Paint(canvas);
    PileRecord cache = MarkedPile(canvas, kSack, "&MeadowCache", 37, 26, {"Hunting Crossbow"},
                                  {"Healing Potion", "Healing Potion", "Mana Potion"});
    MapFile map = canvas.ToMapFile();
    map.specialTiles = {
        SpecialTileRecord::Warp({starter::kCaveX, starter::kCaveY}, starter::kMineMap, "SL;SL"),
        SpecialTileRecord::Message({kEntry + 2, 3}, "North: Brambleford.  East: the old mine, past the river.",
                                   SpecialTileRecord::kTouchActivation, "Signpost"),
    };
    map.setStart({kEntry, 2});
    map.tune = "\\sfx\\field.mid";
    map.screenWarps = ScreenWarps{starter::kVillageMap, "", "", ""};
    map.enemies = MeadowEnemies();
    map.encounterRate = "10";
    map.night = GameValue::Number(1);
    map.events = EventList{Events()}.Build();
    map.piles = {cache};
    map.npcs = {Npc({"Old Sage", paths::kNpcHermit, {"Hermit Done", "Hermit Riddle"}, 7, 19})};
    return map;
}

}  // namespace mv::assetgen
