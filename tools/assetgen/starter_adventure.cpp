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
    item("Healing Potion", "20", "Closes wounds in a blink.");
    item("Mana Potion", "25", "");
    item("Bread", "5", "Baked this morning.");
    equip("Short Sword", "60", "Better than fists.");
    equip("Hunting Bow", "80", "Needs both hands.");
    equip("Leather Armour", "50", "");
    equip("Wooden Shield", "40", "");
    equip("Leather Cap", "25", "");
    equip("Leather Gloves", "30", "");
    skill("Fire Bolt", "90", "A spark to start with.");
    skill("Mend", "90", "");
    shop.canRepair = ShopAction::FlagText(true);
    shop.canSell = ShopAction::FlagText(true);
    shop.canBuy = ShopAction::FlagText(true);
    shop.shopName = "Marta's Goods";
    shop.welcome = "Welcome, dear! Potions, blades and a bit of magic. Have a look.";
    shop.picture = enemy_pictures::kShopkeeperPortrait;
    return ev::Callable("Marta's Shop", {}, {ev::Say("Marta", "Come in, come in! Mind the step."), shop});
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

void WriteStarterAdventure(OutputFolder& out) {
    out.WriteBytes(paths::kDefaultTileset, FormatTilesetFile(DefaultTileset()));
    WriteMap(out, starter::kVillageMap, VillageMap());
    WriteMap(out, starter::kMeadowMap, MeadowMap());
    WriteMap(out, starter::kMineMap, MineMap());
    out.WriteBytes(starter::kShopEvent, FormatSavedEventFile(ShopEvent()));
    out.WriteBytes(starter::kMeadowEnemySet, FormatEnemySetFile(MeadowEnemies()));
    out.WriteBytes(starter::kMineEnemySet, FormatEnemySetFile(MineEnemies()));
    out.WriteBytes(starter::kVantor, FormatVantorFile(Vantor()));
}

}  // namespace mv::assetgen
