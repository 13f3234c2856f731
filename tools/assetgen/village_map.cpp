// Brambleford: the village where the adventure starts.
#include "tools/assetgen/asset_paths.h"
#include "tools/assetgen/event_builder.h"
#include "tools/assetgen/map_objects.h"
#include "tools/assetgen/pixel_art.h"
#include "tools/assetgen/starter_adventure.h"

namespace mv::assetgen {

namespace {

using namespace tiles;
constexpr int kW = 30, kH = 24;
constexpr int kExit = starter::kVillageExitColumn;
constexpr int kGuardX = kExit, kGuardY = kH - 3;

struct Roof {
    TileSpot ridge, slope, eave;
};

// A house seen from above: three rows of roof over one row of wall with
// windows and a door.
void House(MapCanvas& m, int x0, int y0, int w, Roof roof, TileSpot wall, TileSpot window, int doorX) {
    m.Rect(x0, y0, w, 1, roof.ridge);
    m.Rect(x0, y0 + 1, w, 1, roof.slope);
    m.Rect(x0, y0 + 2, w, 1, roof.eave);
    m.Rect(x0, y0 + 3, w, 1, wall);
    m.Set(x0 + 1, y0 + 3, window);
    m.Set(x0 + w - 2, y0 + 3, window);
    m.Set(doorX, y0 + 3, kWoodDoor);
}

void Paint(MapCanvas& m) {
    Scatter(m, kGrassTufts, kGrass, 10, 301);
    Scatter(m, kClover, kGrass, 3, 302);
    // A ring of trees, broken only by the lane out to the meadow.
    for (int x = 0; x < kW; ++x) {
        m.Set(x, 0, Noise(x, 0, 303, 2) ? kOak : kPine);
        m.Set(x, kH - 1, Noise(x, 1, 303, 2) ? kOak : kPine);
    }
    for (int y = 0; y < kH; ++y) {
        m.Set(0, y, Noise(0, y, 304, 2) ? kPine : kOak);
        m.Set(kW - 1, y, Noise(1, y, 304, 2) ? kPine : kOak);
    }
    // Roads: the main street with two cross streets, the square and the lane.
    m.Mark(kPathRow, kExit - 1, 7, 2, 13);
    m.Mark(kPathRow, 3, 8, 24, 2);
    m.Mark(kPathRow, 3, 16, 24, 2);
    m.Mark(kPathRow, 11, 7, 8, 6);
    m.Mark(kPathRow, kExit, kH - 4, 1, 4);
    for (int x : {6, 22}) {  // from each door down to its street
        m.Mark(kPathRow, x, 7, 1, 1);
        m.Mark(kPathRow, x, 15, 1, 1);
    }
    m.Autotile();
    // The lane between trees, with a niche where the guard steps aside.
    for (int y = kH - 4; y < kH; ++y) {
        m.Set(kExit - 1, y, kPine);
        m.Set(kExit + 1, y, kOak);
    }
    m.Set(kExit + 1, kGuardY, kGrass);
    m.Set(kExit + 2, kGuardY, kPine);

    House(m, 4, 3, 5, {kBlueRidge, kBlueRoof, kBlueEave}, kStoneWall, kStoneWindow, 6);  // the elder
    House(m, 20, 3, 6, {kRedRidge, kRedRoof, kRedEave}, kWoodWall, kWoodWindow, 22);     // the shop
    House(m, 4, 11, 5, {kThatchRidge, kThatchRoof, kThatchEave}, kWoodWall, kWoodWindow, 6);
    House(m, 20, 11, 5, {kRedRidge, kRedRoof, kRedEave}, kBrickWall, kWoodWindow, 22);
    m.Set(23, 11, kChimney);

    m.Set(12, 11, kWell);
    m.Set(24, 7, kSignpost);
    m.Set(kExit + 1, 18, kSignpost);
    // Hob's turnip field behind its fence.
    m.Rect(10, 19, 3, 3, kCrops);
    m.Rect(9, 18, 5, 1, kFenceH);
    m.Rect(9, 22, 5, 1, kFenceH);
    m.Rect(9, 19, 1, 3, kFenceV);
    m.Rect(13, 19, 1, 3, kFenceV);
    for (int x : {3, 9, 19, 26}) m.Set(x, 7, kFlowersRed);
    for (int x : {4, 8, 20, 24}) m.Set(x, 10, kFlowersYellow);
    m.Set(26, 4, kBush);
    m.Set(3, 19, kHaystack);
    m.Set(26, 21, kAppleTree);
}

std::vector<SpecialTileRecord> SpecialTiles() {
    using S = SpecialTileRecord;
    const std::string touch = S::kTouchActivation;
    return {
        S::EnterMessage("Brambleford: a quiet village on the edge of the meadow. (Press Space to go on.)", ""),
        S::Message({6, 6}, "The elder's house. It smells of pipe smoke.", touch, ""),
        S::Message({22, 6}, "A note on the door: Marta keeps shop at her stall outside.", touch, ""),
        S::Message({6, 14}, "Nobody answers your knock.", touch, ""),
        S::Message({22, 14}, "The door is locked.", touch, ""),
        S::Message({24, 7}, "Marta's Goods: potions, blades and good advice.", touch, "Sign"),
        S::Message({kExit + 1, 18}, "South: the Meadow. Beware of wolves after dark!", touch, "Signpost"),
    };
}

std::vector<EventRecord> Events() {
    using namespace ev;
    const std::string elder = "Elder Rowan";
    return {
        WalkAnimation(),
        OnEnter("Arrival", {If("&Arrived", "==", "0")},
                {Journal("Brambleford", "I have come to the village of Brambleford. Elder Rowan wants a word with me.",
                         "MetElder"),
                 Set("&Arrived", "1")}),
        // Once the quest is taken, the guard stands aside on every visit.
        OnEnter("Guard Post", {If("&MineQuest", "==", "1")},
                {Move("Guard", {"Move Right", "Look Left"}, 50), Set("&GuardAside", "1")}),
        OnEnter("Welcome Back", {If("&Rewarded", "==", "1")}, {Set("&Rewarded", "2")}),
        OnTile("Village Well", 12, 11, {},
               {Sound("heal.wav"), Set("&Player HP", "&Player Max HP"), Set("&Player MP", "&Player Max SP"),
                Say("", "The cool well water restores you.")}),
        Callable("Elder Quest", {If("&MineQuest", "==", "0")},
                 {Set("&MetElder", "1"),
                  // Two pages: the elder introduces himself, and tells how a
                  // message and a won fight are ended, before he comes to
                  // the goblins.
                  Say(elder, "Welcome, traveller. I am Rowan, elder of Brambleford, and I am glad of a new face. "
                             "I ramble, I know: press Space and I go on, and Space again once I am done.&"
                             "Goblins have crept into the old mine east of the meadow, and their raids grow bolder "
                             "every night. Should you fight them, press Space when a fight is won to go on your way."),
                  Ask("Will you drive the goblins out of the old mine?",
                      {{"Yes, I will help.", "Elder Accept"}, {"Not yet.", "Elder Refuse"}})}),
        Callable("Elder Accept", {},
                 {Set("&MineQuest", "1"), Set("&ElderBlessing", "1"), Add("&Player Gold", "150"), Sound("shop.wav"),
                  Music("\\sfx\\intro2.mid"),  // the adventure's own tune, until the next map's
                  Journal("The Old Mine",
                          "Elder Rowan asked me to drive the goblins out of the old mine east of the meadow.",
                          "MineCleared"),
                  // Two pages: the second tells how a journey is saved and
                  // taken up again.
                  Say(elder, "Bless you! Take these hundred and fifty gold pieces for supplies. Marta sells potions: in a "
                             "fight, drink one with Use Item. The guard at the south lane will let you pass.&"
                             "One more thing: the road is long. Whenever you rest, press S to save your journey, and "
                             "press L to take it up again from where you saved.")}),
        Callable("Elder Refuse", {}, {Say(elder, "I understand. Come back when you are ready.")}),
        Callable("Elder Remind", {If("&MineQuest", "==", "1"), If("&MineCleared", "==", "0")},
                 {Say(elder, "The old mine lies east of the meadow, past the river. Be careful in there!")}),
        Callable("Elder Reward", {If("&MineCleared", "==", "1"), If("&Rewarded", "==", "0")},
                 {Music("\\sfx\\intro.mid"),
                  // The last page says plainly that the adventure has ended.
                  Say(elder, "The goblins are gone! Brambleford owes you everything. Please, take this.&"
                             "With that, your adventure in Brambleford is over: the village is safe, thanks to you. "
                             "Stay as long as you like!"),
                  Add("&Player Gold", "400"), Add("&Player Experience", "500"), Sound("shop.wav"),
                  Set("&Rewarded", "1")}),
        Callable("Elder Thanks", {If("&Rewarded", "==", "2")},
                 {Say(elder, "Our hero returns! Your adventure in Brambleford is over. Rest here as long as you like.")}),
        Callable("Guard Block", {If("&MineQuest", "==", "0")},
                 {Say("Guard", "Halt! The meadow is no place for strangers. Speak with Elder Rowan first.")}),
        Callable("Guard Aside", {If("&MineQuest", "==", "1"), If("&GuardAside", "==", "0")},
                 {Say("Guard", "The elder vouches for you. Good luck out there! Look yourself over before you go: "
                               "press P to see your strength and health."),
                  Move("Guard", {"Move Right", "Look Left"}, 150), Set("&GuardAside", "1"),
                  // ... and the player walks on past him, down the lane.
                  Move(std::string(ObjectManipAction::kPlayer),
                       {"Disable Player Controls ", "Move Down", "Move Down", "Enable Player Controls"}, 150)}),
        // A typed answer: Tam repeats whatever the player tells him. He asks
        // once only: a wanderer that steps into the player runs its events, so
        // without the flag he would ask again whenever he stumbles into him.
        Callable("Tam Chat", {If("&TamAsked", "==", "0")},
                 {Set("&TamAsked", "1"), Say("Tam", "Lovely day! Though my sheep keep vanishing near the meadow..."),
                  Ask("Tam scratches his head. \"What brings you to Brambleford, stranger?\"", {}),
                  Say("Tam", "#(Custom Answer)? Well, you picked a fine day for it.")}),
        // Answers that only store their place in the list, then the talk goes on.
        Callable("Mina Chat", {},
                 {Say("Mina", "Oh! You startled me."),
                  Ask("Do you like the flowers by the houses?",
                      {{"They are lovely.", std::string(PromptAnswer::kIndex)},
                       {"I had not noticed them.", std::string(PromptAnswer::kIndex)}}),
                  Say("Mina", "I plant new ones every spring. Mind you don't tread on them!")}),
    };
}

std::vector<NPCRecord> Npcs() {
    return {
        Npc({"Elder Rowan", paths::kNpcElder, {"Elder Thanks", "Elder Reward", "Elder Remind", "Elder Quest"}, 7, 7}),
        Npc({"Marta", paths::kNpcShopkeeper, {starter::kShopEvent}, 21, 7}),
        Npc({"Guard", paths::kNpcGuard, {"Guard Block", "Guard Aside"}, kGuardX, kGuardY, 1}),
        Npc({"Tam", paths::kNpcVillager, {"Tam Chat"}, 17, 10, 0, NpcMoves::Wanders}),
        Npc({"Mina", paths::kNpcVillageWoman, {"Mina Chat"}, 19, 19, 0, NpcMoves::Evades}),
        Npc({"Hob", paths::kNpcFarmer, {starter::kHobAsk}, 7, 19, 0, NpcMoves::Stands, true}),
    };
}

}  // namespace

MapFile VillageMap() {
    MapCanvas canvas(kW, kH, kGrass);
    Paint(canvas);
    // By the apple tree at the east end of the lower street.
    PileRecord pile = MarkedPile(canvas, kSack, "&VillageCache", 26, 19, {"Leather Cap"}, {"Bread", "Lucky Charm"});
    MapFile map = canvas.ToMapFile();
    map.specialTiles = SpecialTiles();
    map.setStart({13, 9});
    map.tune = "\\sfx\\village.mid";
    map.screenWarps = ScreenWarps{"", starter::kMeadowMap, "", ""};
    map.events = EventList{Events()}.Build();
    map.piles = {pile};
    map.npcs = Npcs();
    return map;
}

}  // namespace mv::assetgen
