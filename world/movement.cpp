/*
 * Turns an arrow key into a planned player step. PlanPlayerStep reads the player's cell from
 * PlayerX and PlayerY, picks the neighbouring target and the edge the key faces, then lets the
 * passability and NPC grids decide between entering, bumping and leaving the map. SyncPlayerCell
 * has to run before it so that the cell matches the sprite. EdgeArrival then gives the cell where
 * the player lands on the neighbouring map.
 */
#include "world/movement.h"

#include <algorithm>
#include <cmath>

#include "formats/numbers.h"
#include "formats/separated_fields.h"
#include "world/key_codes.h"

namespace mv {

namespace {

// A cell coordinate from a number; one far off every map when it is none.
int WholeCell(double value) {
    if (const auto cell = CellIndex(value)) return *cell;
    return value > 0 ? -kNoCell : kNoCell;
}

bool VisibleNpc(std::string_view record) { return PieceAt(record, ':', 7) == "1"; }

// The last index of a map `size` cells long, never below 0.
int LastIndex(const GameValue& size) { return std::max(0, WholeCell(size.asNumber()) - 1); }

}  // namespace

void SyncPlayerCell(PlayerState& p) {
    // Floors twips into whole cells. Example: with 360 twips per tile, SpriteLeft 1080 gives
    // PlayerX 3 and SpriteLeft 1079 gives 2.
    p.PlayerX = GameValue::Number(IntFloor(p.SpriteLeft / kTwipsPerTile));
    p.PlayerY = GameValue::Number(IntFloor(p.SpriteTop / kTwipsPerTile));
}

PlayerStep PlanPlayerStep(const GameState& g, int KCommand) {
    const LevelState& l = g.Level;
    const int px = WholeCell(g.Player.PlayerX.asNumber());
    const int py = WholeCell(g.Player.PlayerY.asNumber());
    const double lastColumn = l.MapWidth.asNumber();
    const double lastRow = l.MapHeight.asNumber();

    PlayerStep s;
    bool inside = false;
    switch (KCommand) {
        case kKeyUp:
            // Down and right compare with MapHeight and MapWidth themselves, so the size value
            // acts as the last index. With MapHeight 10, a player on row 9 may still step to row
            // 10.
            inside = py >= 1;
            s.targetX = px, s.targetY = py - 1, s.moveY = -kTwipsPerTile;
            s.edge = MapEdge::Top, s.edgeMap = l.EdgeMapTop;
            break;
        case kKeyDown:
            inside = py < lastRow;
            s.targetX = px, s.targetY = py + 1, s.moveY = kTwipsPerTile;
            s.edge = MapEdge::Bottom, s.edgeMap = l.EdgeMapBottom;
            break;
        case kKeyLeft:
            inside = px >= 1;
            s.targetX = px - 1, s.targetY = py, s.moveX = -kTwipsPerTile;
            s.edge = MapEdge::Left, s.edgeMap = l.EdgeMapLeft;
            break;
        case kKeyRight:
            inside = px < lastColumn;
            s.targetX = px + 1, s.targetY = py, s.moveX = kTwipsPerTile;
            s.edge = MapEdge::Right, s.edgeMap = l.EdgeMapRight;
            break;
        default:
            return PlayerStep{};
    }

    // At an edge the sprite never moves. Without a neighbouring map the player only turns to face
    // the edge, and with special tiles off the edge does nothing at all.
    if (!inside) {
        s.moveX = s.moveY = 0;
        if (s.edgeMap.empty()) s.kind = PlayerStep::Kind::EdgeStay;
        else if (g.Flags.SpecialTilesDisabled) s.kind = PlayerStep::Kind::Nothing;
        else s.kind = PlayerStep::Kind::EdgeLeave;
        return s;
    }
    // edgeMap only matters for EdgeLeave, so steps inside the map carry no path.
    s.edgeMap.clear();

    if (g.Flags.SpecialTilesDisabled) {
        s.kind = PlayerStep::Kind::WalkFree;
        return s;
    }

    // Passability 1 is walkable and 2 blocks. Any other value makes the step Nothing, with no
    // facing change.
    const double passability = NumberOf(l.MapPassability.Get(s.targetX, s.targetY));
    const std::string_view npc = l.NPCGrid.Get(s.targetX, s.targetY);
    s.npcEvents = !npc.empty() && VisibleNpc(npc);
    // A visible NPC on a walkable cell turns the step into a bump with npcEvents set.
    if (passability == 1 && !s.npcEvents) {
        s.kind = PlayerStep::Kind::Enter;
    } else if (passability == 1 || passability == 2) {
        s.kind = PlayerStep::Kind::Bump;
        s.moveX = s.moveY = 0;
    } else {
        return PlayerStep{};  // a cell that holds no map data
    }
    return s;
}

// Example: leaving at the top from (5, 0) onto a map 8 wide and 6 high gives last column 7 and
// last row 5, so x stays 5, y becomes 5, and the result is "5;5".
std::string EdgeArrival(MapEdge edge, int playerX, int playerY, const std::optional<MapSize>& newMapSize) {
    int x = playerX;
    int y = playerY;
    if (newMapSize) {
        const int lastColumn = LastIndex(newMapSize->width);
        const int lastRow = LastIndex(newMapSize->height);
        x = std::clamp(x, 0, lastColumn);
        y = std::clamp(y, 0, lastRow);
        if (edge == MapEdge::Top) y = lastRow;
        if (edge == MapEdge::Left) x = lastColumn;
    } else {
        x = std::max(x, 0);
        y = std::max(y, 0);
        if (edge == MapEdge::Top) y = 0;
        if (edge == MapEdge::Left) x = 0;
    }
    // Bottom and right arrivals land on row or column 0 whether or not the new map's size is
    // known.
    if (edge == MapEdge::Bottom) y = 0;
    if (edge == MapEdge::Right) x = 0;
    return std::to_string(x) + ";" + std::to_string(y);
}

}  // namespace mv
