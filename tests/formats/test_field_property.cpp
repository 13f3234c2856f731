// For every record kind, records with random field texts (all 256 byte
// values, separators drawn often): each is either refused by the field table
// or written and read back byte for byte. The seeds named below broke their
// record before the writers asked the table; each test shows that the
// record of that seed does not read back, and that the table refuses it.
#include <gtest/gtest.h>

#include <random>

#include "tests/formats/record_samples.h"

namespace mv::test {
namespace {

using namespace mv::samples;

struct SeededDraw {
    explicit SeededDraw(unsigned seed) : rng(seed) {}
    unsigned Byte() { return static_cast<unsigned>(rng() & 0xFF); }
    std::mt19937 rng;
};

constexpr unsigned kSeeds = 400;

// Runs `check(draw)` for every seed; `check` answers {refused, readsBack}.
// Both outcomes must occur, so the samples reach the table and the files.
template <class Check>
void ForEverySeed(Check check) {
    unsigned refused = 0, written = 0;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        SeededDraw draw(seed);
        const auto [isRefused, readsBack] = check(draw);
        if (isRefused) ++refused;
        else {
            ++written;
            EXPECT_TRUE(readsBack) << "seed " << seed;
        }
    }
    EXPECT_GT(refused, 0u);
    EXPECT_GT(written, 0u);
}

// The first seed whose sample does not read back when nothing asks the
// table; 0 when none of them breaks.
template <class Check>
unsigned FirstBreakingSeed(Check check) {
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        SeededDraw draw(seed);
        if (!check(draw).second) return seed;
    }
    return 0;
}

struct Outcome {
    bool refused;
    bool readsBack;
};

// A record drawn by `Sample`, asked of the table and read back by `ReadsBack`.
template <auto Sample, auto ReadsBack>
Outcome Simple(SeededDraw& d) {
    const auto record = Sample(d);
    return {UnfitField(record).has_value(), ReadsBack(record)};
}
Outcome LevelEnemies(SeededDraw& d) {
    const LevelEnemyList list = SampleLevelEnemies(d);
    const std::string rate = Text(d);
    MapFile map = MapFile::NewLevel(18, 17);
    map.enemies = list;
    map.encounterRate = rate;
    return {UnfitField(map).has_value(), LevelEnemiesReadBack(list, rate)};
}
// A new map with objects put on it by `Put`, asked and read back whole.
template <auto Put>
Outcome MapObjects(SeededDraw& d) {
    MapFile map = MapFile::NewLevel(18, 17);
    Put(map, d);
    return {UnfitField(map).has_value(), MapObjectsReadBack(map)};
}
constexpr auto kPutPile = [](MapFile& map, SeededDraw& d) { map.piles = {SamplePile(d)}; };
constexpr auto kPutNPC = [](MapFile& map, SeededDraw& d) { map.npcs = {SampleNPC(d)}; };
constexpr auto kPutScreenWarps = [](MapFile& map, SeededDraw& d) { map.screenWarps = SampleScreenWarps(d); };
Outcome Event(SeededDraw& d) {
    std::vector<ActionData> actions;
    const EventRecord event = SampleEvent(d, actions);
    bool refused = UnfitField(event).has_value();
    for (const ActionData& a : actions) refused = refused || UnfitField(a).has_value();
    return {refused, EventReadsBack(event, actions)};
}
Outcome ShopArticleInAnEvent(SeededDraw& d) {
    ShopAction shop;
    shop.articles = {SampleShopArticle(d)};
    shop.canRepair = shop.canSell = shop.canBuy = "1";
    shop.shopName = std::string(ShopAction::kDefaultName);
    EventRecord event;
    event.name = "Shop";
    event.trigger = EventTrigger::Tile(1, 1);
    event.actions = ActionList{{EventAction::From(shop)}}.Build();
    return {UnfitField(ActionData(shop)).has_value(), EventReadsBack(event, {shop})};
}
Outcome Tileset(SeededDraw& d) {
    const TilesetFile t = TilesetFile::Blank(Text(d));
    return {UnfitField(t).has_value(), TilesetReadsBack(t)};
}

struct Kind {
    const char* name;
    Outcome (*check)(SeededDraw&);
    unsigned breakingSeed;  // the first seed that breaks without the table
};

// Without the table the seed named for each kind gives a record that reads
// back otherwise: seed 1 a warp whose arrival holds "^", seed 1 a shop
// article whose record holds "*" and "`", seed 2 an enemy whose picture
// holds "/" and a double quote.
const Kind kKinds[] = {
    {"warp", Simple<SampleWarp<SeededDraw>, SpecialTileReadsBack>, 1},
    {"message tile", Simple<SampleMessageTile<SeededDraw>, SpecialTileReadsBack>, 1},
    {"level enemies and encounter rate", LevelEnemies, 3},
    {"pile", MapObjects<kPutPile>, 2},
    {"NPC", MapObjects<kPutNPC>, 4},
    {"screen warps", MapObjects<kPutScreenWarps>, 2},
    {"event and its actions", Event, 1},
    {"shop article", ShopArticleInAnEvent, 1},
    {"equipment", Simple<SampleEquip<SeededDraw>, EquipReadsBack>, 3},
    {"skill", Simple<SampleSkill<SeededDraw>, SkillReadsBack>, 2},
    {"item", Simple<SampleItem<SeededDraw>, ItemReadsBack>, 2},
    {"enemy", Simple<SampleEnemy<SeededDraw>, EnemyReadsBack>, 2},
    {"tileset", Tileset, 10},
    {"vantor", Simple<SampleVantor<SeededDraw>, VantorReadsBack>, 1},
    {"saved game", Simple<SampleSave<SeededDraw>, SaveReadsBack>, 1},
    {"carried piece", Simple<SampleCarriedPiece<SeededDraw>, CarriedPieceReadsBack>, 1},
    {"carried item", Simple<SampleItem<SeededDraw>, CarriedItemReadsBack>, 2},
};

TEST(FieldProperty, EveryRecordIsRefusedOrReadsBackWhole) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        ForEverySeed([&](SeededDraw& d) {
            const Outcome o = k.check(d);
            return std::pair{o.refused, o.readsBack};
        });
    }
}

TEST(FieldProperty, TheNamedSeedBreaksItsRecordUnlessTheTableRefusesIt) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const unsigned seed = FirstBreakingSeed([&](SeededDraw& d) {
            const Outcome o = k.check(d);
            return std::pair{o.refused, o.readsBack};
        });
        EXPECT_EQ(seed, k.breakingSeed) << k.name;
        SeededDraw draw(k.breakingSeed);
        EXPECT_TRUE(k.check(draw).refused);
    }
}

}  // namespace
}  // namespace mv::test
