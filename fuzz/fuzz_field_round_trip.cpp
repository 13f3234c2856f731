// Records with fuzzed field texts, one kind chosen by the first byte, put
// through the writers' own check and bytes and read back: a record the field
// table lets through must come back from its file byte for byte.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "tests/formats/record_samples.h"

namespace {

using namespace mv;
using namespace mv::samples;

// The input's bytes one by one, then zeros.
struct InputDraw {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    // Past the last input byte, Byte returns 0 without advancing, so a short input still builds a
    // whole sample.
    unsigned Byte() { return at < size ? data[at++] : 0; }
};

template <class Record, class ReadsBack>
void Check(const Record& record, ReadsBack readsBack) {
    // A false result traps the run, and libFuzzer keeps that input.
    Require(RefusedOrReadsBack(record, readsBack));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputDraw draw{data, size};
    // Fifteen cases, 0 to 14. For example, a first byte of 29 gives 29 % 15 = 14, the shop case;
    // an empty input gives 0, the warp case.
    switch (draw.Byte() % 15) {
        case 0: Check(SampleWarp(draw), SpecialTileReadsBack); break;
        case 1: Check(SampleMessageTile(draw), SpecialTileReadsBack); break;
        case 2: {
            MapFile map = MapFile::NewLevel(18, 17);
            map.enemies = SampleLevelEnemies(draw);
            map.encounterRate = Text(draw);
            // Only the fuzzed enemies and rate vary. The map passes if UnfitField refuses it or
            // the enemies read back.
            Require(UnfitField(map) || LevelEnemiesReadBack(map.enemies, map.encounterRate));
            break;
        }
        case 3: {
            MapFile map = MapFile::NewLevel(18, 17);
            map.piles = {SamplePile(draw)};
            map.npcs = {SampleNPC(draw)};
            map.screenWarps = SampleScreenWarps(draw);
            Require(UnfitField(map) || MapObjectsReadBack(map));
            break;
        }
        case 4: {
            std::vector<ActionData> actions;
            const EventRecord event = SampleEvent(draw, actions);
            // The event counts as refused when it or any of its actions is unfit. Only an accepted
            // one must read back.
            bool refused = UnfitField(event).has_value();
            for (const ActionData& a : actions) refused = refused || UnfitField(a).has_value();
            Require(refused || EventReadsBack(event, actions));
            break;
        }
        case 5: Check(SampleEquip(draw), EquipReadsBack); break;
        case 6: Check(SampleSkill(draw), SkillReadsBack); break;
        case 7: Check(SampleItem(draw), ItemReadsBack); break;
        case 8: Check(SampleEnemy(draw), EnemyReadsBack); break;
        // Only the picture name is fuzzed; the tile values stay all passable.
        case 9: Check(TilesetFile::Blank(Text(draw)), TilesetReadsBack); break;
        case 10: Check(SampleVantor(draw), VantorReadsBack); break;
        case 11: Check(SampleSave(draw), SaveReadsBack); break;
        case 12: Check(SampleCarriedPiece(draw), CarriedPieceReadsBack); break;
        // This is the same sample as case 7, checked as a carried item instead.
        case 13: Check(SampleItem(draw), CarriedItemReadsBack); break;
        default: {
            ShopAction shop;
            shop.articles = {SampleShopArticle(draw)};
            // The three flags are fixed at "1", so only the article and the shop name vary.
            shop.canRepair = shop.canSell = shop.canBuy = "1";
            shop.shopName = Text(draw);
            EventRecord event;
            event.name = "Shop";
            event.trigger = EventTrigger::Tile(1, 1);
            // The shop is the event's one action, built into its action text.
            event.actions = ActionList{{EventAction::From(shop)}}.Build();
            Require(UnfitField(ActionData(shop)) || EventReadsBack(event, {shop}));
            break;
        }
    }
    return 0;
}
