/*
 * Turns plans into level records and draws their traces on the canvas. Npc fills an NPCRecord from
 * an NpcPlan. MarkedPile draws the marker tile and returns the pile record, so it must run before
 * ToMapFile for the marker to appear. Scatter places decoration by a seeded hash of each cell, so
 * the same seed always gives the same map.
 */
#include "tools/assetgen/map_objects.h"

#include "formats/carried_goods.h"
#include "formats/event_records.h"
#include "tools/assetgen/content_lists.h"
#include "tools/assetgen/pixel_art.h"

namespace mv::assetgen {

NPCRecord Npc(const NpcPlan& plan) {
    // The record stores flags as text, so each bool becomes "1" or "0".
    auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    NPCRecord r;
    r.name = plan.name;
    r.image = plan.image;
    r.events = EventRefList{plan.events}.Build();
    r.directPaste = "False";
    r.manipPaste = "True";
    r.setCell({plan.x, plan.y});
    // Facing goes straight into the sprite row, using the row numbering of NpcPlan.
    r.spriteRow = std::to_string(plan.facing);
    r.visible = "1";
    r.wanders = flag(plan.moves == NpcMoves::Wanders);
    r.followsPlayer = flag(plan.moves == NpcMoves::Follows);
    r.warpFollow = flag(plan.warpFollow);
    r.evadesPlayer = flag(plan.moves == NpcMoves::Evades);
    // Walkers step in place with the shared walk animation; the others stand.
    r.animated = flag(plan.moves != NpcMoves::Stands);
    r.animationColumn = "1";
    return r;
}

// Each equipment name is looked up in the starter content and turned into a carried entry. Each
// item name is stored as its list record. A repeated name adds a repeated entry, so two "Healing
// Potion" names give two potions.
PileRecord MarkedPile(MapCanvas& map, TileSpot marker, std::string variable, int x, int y,
                      const std::vector<std::string>& equipmentNames, const std::vector<std::string>& itemNames) {
    map.Set(x, y, marker);
    const ContentLists& content = StarterContent();
    PileRecord pile;
    pile.variable = std::move(variable);
    pile.location = CellPosition{x, y}.Build();
    for (const std::string& name : equipmentNames) {
        InventoryEquipEntry carried = InventoryEquipEntry::FromListRecord(content.Equipment(name).Build());
        pile.entries.push_back({carried.Build(), PileEntry::kEquipment});
    }
    for (const std::string& name : itemNames) pile.entries.push_back({content.Item(name).Build(), PileEntry::kItem});
    return pile;
}

// Whether a cell changes depends only on its position, the seed and the percent, so reruns agree.
// A cell changed by an earlier Scatter no longer holds onlyOver, so calls made earlier take
// precedence.
void Scatter(MapCanvas& map, TileSpot tile, TileSpot onlyOver, int percent, int seed) {
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            if (map.At(x, y) == onlyOver && !map.Marked(x, y) && Noise(x, y, seed, 100) < percent) map.Set(x, y, tile);
}

}  // namespace mv::assetgen
