#include "formats/map_record_fit.h"

#include <algorithm>
#include <utility>

#include "formats/record_fit.h"

namespace mv {

namespace {

std::string CannotBeKept(const std::string& record, const Misfit& misfit) {
    return record + " cannot be kept: its field " + std::string(RecordFieldName(misfit.field)) +
           " cannot hold the character \"" + std::string(1, misfit.character) + "\".";
}

std::string SpecialTileName(const SpecialTileRecord& tile) {
    const char* kind = tile.isWarp() ? "The warp tile" : tile.isMessage() ? "The message tile" : "The special tile";
    return std::string(kind) + " at " + tile.coordinates();
}

// The cell of the map's tile lists at `index`, as x ";" y.
std::string CellAt(const MapFile& map, std::size_t index) {
    const std::size_t row = static_cast<std::size_t>(std::max(map.widthValue(), 0)) + 1;
    return std::to_string(index % row) + ";" + std::to_string(index / row);
}

}  // namespace

std::optional<std::string> UnfitMapRecord(const MapFile& map) {
    // The records in the order the writer asks them, each under its own name.
    for (const SpecialTileRecord& tile : map.specialTiles)
        if (const auto misfit = MisfitOf(tile)) return CannotBeKept(SpecialTileName(tile), *misfit);
    for (const auto& [cells, name] : {std::pair{&map.tiles, "The tile"}, std::pair{&map.passability, "The passability"}})
        for (std::size_t i = 0; i < cells->size(); ++i)
            if (const auto c = FirstUnfitCharacter(RecordField::MapTileCell, (*cells)[i]))
                return CannotBeKept(std::string(name) + " of the cell " + CellAt(map, i), {RecordField::MapTileCell, *c});
    for (const LevelEnemyEntry& enemy : map.enemies)
        if (const auto misfit = MisfitOf(LevelEnemyList{enemy}))
            return CannotBeKept("The enemy " + enemy.key, *misfit);
    for (const PileRecord& pile : map.piles)
        if (const auto misfit = MisfitOf(pile)) return CannotBeKept("The pile at " + pile.location, *misfit);
    for (const NPCRecord& npc : map.npcs)
        if (const auto misfit = MisfitOf(npc))
            return CannotBeKept("The NPC \"" + npc.name + "\" at " + npc.location, *misfit);
    // What is left are the map's own items: the tune, the tileset, the edges.
    if (const auto misfit = MisfitOf(map)) return CannotBeKept("The map's settings", *misfit);
    return std::nullopt;
}

}  // namespace mv
