/*
 * Applies a scripted change to one NPC. NPCString, the NPC's map-list record, gives its cell, and
 * the grid record at that cell supplies the fields the change does not set. Both the grid record
 * and the returned list record are rebuilt from the change's values. The grid record moves only
 * when the target is a free cell on the map.
 */
#include "world/npc_change.h"

#include "formats/level_objects.h"
#include "formats/separated_fields.h"
#include "world/npc_records.h"

namespace mv {

std::string MoveNPC(LevelState& l, const std::string& NPCString, const NpcChange& c) {
    if (NPCString.empty()) return {};
    const std::vector<std::string> p = FieldsOf(NPCString, ':', map_npc::kFieldCount);
    const int x = CellNumber(p[map_npc::kColumn]);
    const int y = CellNumber(p[map_npc::kRow]);
    const std::string_view own = l.NPCGrid.Get(x, y);
    // Without a grid record nothing is rewritten, and the list record returns unchanged.
    if (own.empty()) return NPCString;

    const int nx = CellNumber(c.Newx.asText());
    const int ny = CellNumber(c.Newy.asText());
    const bool sameCell = nx == x && ny == y;
    // The size values count as the last index, as in player movement, so a column equal to
    // MapWidth is still on the map.
    const bool onMap = nx >= 0 && ny >= 0 && nx <= l.MapWidth.asNumber() && ny <= l.MapHeight.asNumber() &&
                       CellTextGrid::InRange(nx, ny);
    const bool moves = !sameCell && onMap && l.NPCGrid.Get(nx, ny).empty();

    // The grid record keeps its position as "column;row". A refused target keeps the old text, and
    // the same cell gives identical numbers either way.
    const std::string position = (moves || sameCell)
                                     ? std::to_string(nx) + ";" + std::to_string(ny)
                                     : p[map_npc::kColumn] + ";" + p[map_npc::kRow];
    const std::vector<std::string> g = FieldsOf(own, ':', NPCRecord::kFieldCount);
    // Grid fields 0, 2, 3 and 4 are kept from the old grid record; every later field comes from
    // the change.
    const std::string record = JoinFields({g[0], c.ImagePath.asText(), g[2], g[3], g[4], position,
                                           c.Sprite.asText(), c.TVisible.asText(), c.TWanders.asText(),
                                           c.FPlayer.asText(), c.FWarp.asText(), c.EPlayer.asText(),
                                           c.NPCAnim.asText(), c.NPCAnimSprite.asText()},
                                          ':');
    std::string row = p[map_npc::kRow];
    std::string column = p[map_npc::kColumn];
    if (moves) {
        l.NPCGrid.Clear(x, y);
        l.NPCGrid.Set(nx, ny, record);
        row = std::to_string(ny);
        column = std::to_string(nx);
    } else {
        l.NPCGrid.Set(x, y, record);
    }
    // The list record runs row before column and keeps the slot and name from NPCString, so its
    // field order differs from the grid record's.
    return JoinFields({row, column, c.ImagePath.asText(), c.Sprite.asText(), p[map_npc::kSlot],
                       c.TVisible.asText(), c.TWanders.asText(), p[map_npc::kName], c.FPlayer.asText(),
                       c.FWarp.asText(), c.EPlayer.asText(), c.NPCAnim.asText(), c.NPCAnimSprite.asText()},
                      ':');
}

}  // namespace mv
