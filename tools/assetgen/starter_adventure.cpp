#include "tools/assetgen/starter_adventure.h"

#include <algorithm>

#include "formats/content_list_file.h"
#include "formats/enemy_set_file.h"
#include "formats/saved_event_file.h"
#include "formats/tileset_file.h"
#include "formats/vantor_file.h"
#include "tools/assetgen/asset_paths.h"
#include "tools/assetgen/content_lists.h"
#include "tools/assetgen/enemy_pictures.h"
#include "tools/assetgen/event_builder.h"
#include "tools/assetgen/tileset_layout.h"

namespace mv::assetgen {

namespace {

VantorRecord Vantor() {
    VantorRecord v;
    v.name = "Brambleford";
    v.description =
        "Goblins have crept into the old mine beyond the meadow. Help the village of Brambleford, meet its "
        "people, answer a hermit's riddle and face the goblin chief.";
    v.files = {std::string(DefaultListFile(ContentListKind::Equipment)),
               std::string(DefaultListFile(ContentListKind::Items)),
               std::string(DefaultListFile(ContentListKind::Skills)),
               std::string(DefaultListFile(ContentListKind::Enemies)), starter::kVillageMap};
    v.races = {"Human", "Elf", "Dwarf"};
    v.editableStats = "1";
    v.startPoints = "10";
    const char* base[] = {"6", "3", "30", "10", "1", "5", "5"};
    const char* preset[] = {"2", "2", "2", "2", "0", "1", "1"};  // already adds up to the start points
    for (size_t i = 0; i < kVantorStatCount; ++i) {
        v.setBaseStat(static_cast<VantorStat>(i), base[i]);
        v.setEditableStat(static_cast<VantorStat>(i), preset[i]);
    }
    v.levelUpPoints = "5";
    v.editableName = "1";
    v.defaultName = "Wren";
    return v;
}

// The shop Marta keeps: the event her NPC names, in a file of its own.
EventRecord ShopEvent() {
    const ContentLists& c = StarterContent();
    ShopAction shop;
    auto item = [&](const char* name, const char* price, const char* comment) {
        shop.articles.push_back(ShopArticle::ForItem(c.Item(name).Build(), price, comment));
    };
    auto equip = [&](const char* name, const char* price, const char* comment) {
        shop.articles.push_back(ShopArticle::ForEquipment(c.Equipment(name).Build(), price, comment));
    };
    auto skill = [&](const char* name, const char* price, const char* comment) {
        shop.articles.push_back(ShopArticle::ForSkill(c.Skill(name).Build(), price, comment));
    };
    // Marta buys back at most what she sells for: a piece or a skill costs
    // more than she pays for it up to level 20, where her offer for a piece
    // reaches its full value and for a skill twice its value. The dagger and
    // the vest cost less than a new character holds once the elder has paid
    // for the quest (200 + 150 gold), and the vest (power 2) protects more
    // than the Light Clothes a new character wears (power 1).
    // The battle's H and P keys count no potions: a potion is drunk in a
    // fight with Use Item, and the keeper says so.
    item("Healing Potion", "20", "Closes wounds in a blink. In a fight, drink it with Use Item.");
    item("Mana Potion", "25", "Restores your magic. In a fight, drink it with Use Item.");
    item("Bread", "5", "Baked this morning.");
    equip("Rusty Dagger", "320", "Old, but it still cuts. Better than fists.");
    equip("Padded Vest", "310", "Quilted wool takes the edge off a bite.");
    equip("Short Sword", "680", "");
    equip("Hunting Crossbow", "840", "Needs both hands.");
    equip("Leather Armour", "520", "");
    equip("Wooden Shield", "420", "");
    equip("Leather Cap", "260", "");
    equip("Leather Gloves", "320", "");
    skill("Fire Bolt", "1680", "A spark to start with.");
    skill("Mend", "1380", "");
    shop.canRepair = ShopAction::FlagText(true);
    shop.canSell = ShopAction::FlagText(true);
    shop.canBuy = ShopAction::FlagText(true);
    shop.shopName = "Marta's Goods";
    shop.welcome = "Welcome, dear! Potions, blades and a bit of magic. Have a look.";
    shop.picture = enemy_pictures::kShopkeeperPortrait;
    // The piles of the adventure lie in sacks, seen only with G: she tells
    // the player so. When the shop closes she tells how what was bought is
    // worn and how a potion is used on the road.
    return ev::Callable("Marta's Shop", {},
                        {ev::Say("Marta", "Come in, come in! Mind the step. Found a sack on your travels? Stand on "
                                          "it and press G to see what lies on the ground."),
                         shop,
                         ev::Say("Marta", "Bought something to wear? Press I to look over your gear, pick the piece "
                                          "with the arrow keys and press E to put it on.&"
                                          "Potions and bread go in your bag: press F, pick one with the arrow keys "
                                          "and press U to use it.")});
}

// Hob asks to come along in his own village only; once he follows, his
// events find nothing to do on any map.
void WriteHobEvents(OutputFolder& out) {
    using namespace ev;
    out.WriteBytes(starter::kHobAsk,
                   FormatSavedEventFile(Callable(
                       "Hob Ask", {If("&HobFollowing", "==", "0")},
                       {Say("Hob", "Off on an adventure? I could carry your pack."),
                        Ask("Take Hob along?",
                            {{"Come along, Hob.", starter::kHobJoins}, {"Stay here.", starter::kHobStays}})})));
    out.WriteBytes(starter::kHobJoins,
                   FormatSavedEventFile(Callable(
                       "Hob Joins", {},
                       {Set("&HobFollowing", "1"), Move("Hob", {"Start Following Player", "Start Warp Follow"}, 0),
                        Say("Hob", "Lead the way!")})));
    out.WriteBytes(starter::kHobStays, FormatSavedEventFile(Callable(
                                           "Hob Stays", {}, {Say("Hob", "Suit yourself. I'll mind the turnips.")})));
}

TilesetFile DefaultTileset() {
    TilesetFile t = TilesetFile::Blank(paths::kDefaultTilesetPictureName);
    for (int y = 0; y < kTilesetRows; ++y)
        for (int x = 0; x < kTilesetColumns; ++x) t.setValue(x, y, DefaultPassability({x, y}));
    return t;
}

// The level editor lists special tiles cell by cell, row after row, with the
// enter message at (-1, -1) first; the starter maps do the same.
void SortSpecialTiles(MapFile& map) {
    std::stable_sort(map.specialTiles.begin(), map.specialTiles.end(),
                     [](const SpecialTileRecord& a, const SpecialTileRecord& b) {
                         CellPosition ca = a.cell(), cb = b.cell();
                         return ca.y != cb.y ? ca.y < cb.y : ca.x < cb.x;
                     });
}

void WriteMap(OutputFolder& out, const char* path, MapFile map) {
    SortSpecialTiles(map);
    out.WriteBytes(path, FormatMapFile(map));
}

}  // namespace

EventRecord WalkAnimation() {
    return ev::OnEnter("Walk Animation", {}, {ev::Move(std::string(ObjectManipAction::kPlayer), {"Start Animation"}, 0)});
}

void WriteStarterAdventure(OutputFolder& out) {
    out.WriteBytes(paths::kDefaultTileset, FormatTilesetFile(DefaultTileset()));
    WriteMap(out, starter::kVillageMap, VillageMap());
    WriteMap(out, starter::kMeadowMap, MeadowMap());
    WriteMap(out, starter::kMineMap, MineMap());
    out.WriteBytes(starter::kShopEvent, FormatSavedEventFile(ShopEvent()));
    WriteHobEvents(out);
    out.WriteBytes(starter::kMeadowEnemySet, FormatEnemySetFile(MeadowEnemies()));
    out.WriteBytes(starter::kMineEnemySet, FormatEnemySetFile(MineEnemies()));
    out.WriteBytes(starter::kVantor, FormatVantorFile(Vantor()));
}

}  // namespace mv::assetgen
