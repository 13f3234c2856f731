/*
 * Moves the map's NPCs by one tick. MoveMapNPCs walks the MapNPCs list and picks a direction for
 * each visible NPC: a random one for wanderers, or one from ChooseFollowOrEvadeStep for followers
 * and evaders. MoveNPCDir tries that step, rewrites the grid record, and appends the NPC's list
 * record to NextMapNPCs, which replaces MapNPCs at the end. NpcSteering's blocked-axis flags carry
 * over between steps so that a blocked NPC tries the other axis. Meeting the player can run events
 * through the callback in the middle of the pass.
 */
#include "world/npc_movement.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "formats/separated_fields.h"
#include "platform/system/random.h"
#include "world/npc_records.h"

namespace mv {

namespace {

// Every draw re-seeds the generator first.
double Draw() {
    platform::Randomize();
    return platform::Rnd();
}

struct Direction {
    std::string_view name;
    int dx;
    int dy;
    int spriteRow;
    bool horizontal;
};

// Facing sprite rows: Down 0, Up 1, Left 2, Right 3.
constexpr Direction kDirections[] = {
    {"Up", 0, -1, 1, false},
    {"Down", 0, 1, 0, false},
    {"Left", -1, 0, 2, true},
    {"Right", 1, 0, 3, true},
};

const Direction* FindDirection(std::string_view name) {
    for (const Direction& d : kDirections)
        if (d.name == name) return &d;
    return nullptr;
}

void AppendRecord(std::string& list, const std::vector<std::string>& fields) {
    list += ';';
    list += JoinFields(fields, ':');
}

bool IsSet(const std::vector<std::string>& fields, std::size_t index) { return fields[index] == "1"; }

}  // namespace

NpcStep MoveNPCDir(LevelState& l, const PlayerState& p, NpcSteering& s, std::string_view npc,
                   std::string_view direction) {
    const Direction* d = FindDirection(direction);
    if (!d) return NpcStep::NoStep;

    std::vector<std::string> f = FieldsOf(npc, ':', map_npc::kFieldCount);
    const int x = CellNumber(f[map_npc::kColumn]);
    const int y = CellNumber(f[map_npc::kRow]);
    const int tx = x + d->dx;
    const int ty = y + d->dy;

    const bool onMap = tx >= 0 && ty >= 0 && tx <= l.MapWidth.asNumber() && ty <= l.MapHeight.asNumber() &&
                       CellTextGrid::InRange(tx, ty);
    // A step is open only onto passability "1" with no NPC record there. The player is looked for
    // only on an open cell.
    const bool open = onMap && l.MapPassability.Get(tx, ty) == "1" && l.NPCGrid.Get(tx, ty).empty();
    const bool playerThere = open && p.PlayerX.asNumber() == tx && p.PlayerY.asNumber() == ty;
    const std::string_view own = l.NPCGrid.Get(x, y);

    // The record is carried over unchanged, and the axis just tried is marked blocked so that the
    // next choice prefers the other one.
    if (!open || playerThere) {
        (d->horizontal ? s.HorizontalBlocked : s.VerticalBlocked) = true;
        AppendRecord(l.NextMapNPCs, f);
        return playerThere ? NpcStep::MetPlayer : NpcStep::Refused;
    }
    // The grid must hold the NPC's own record to move it; without one the
    // NPC is carried over where it is.
    if (own.empty()) {
        AppendRecord(l.NextMapNPCs, f);
        return NpcStep::Refused;
    }

    const std::string spriteRow = std::to_string(d->spriteRow);
    // The list record gets the new cell and the facing's sprite row. The grid record below is
    // rebuilt with the same values.
    f[map_npc::kRow] = std::to_string(ty);
    f[map_npc::kColumn] = std::to_string(tx);
    f[map_npc::kSpriteRow] = spriteRow;
    AppendRecord(l.NextMapNPCs, f);

    const std::vector<std::string> g = FieldsOf(own, ':', NPCRecord::kFieldCount);
    const std::vector<std::string> moved = {
        g[0], g[1], g[2], g[3], g[4], std::to_string(tx) + ";" + std::to_string(ty), spriteRow,
        f[map_npc::kVisible], f[map_npc::kWanders], f[map_npc::kFollowsPlayer], f[map_npc::kWarpFollow],
        f[map_npc::kEvadesPlayer], f[map_npc::kAnimated], f[map_npc::kAnimationColumn]};
    l.NPCGrid.Set(tx, ty, JoinFields(moved, ':'));
    // Set runs before Clear, which cannot hit the new record because every direction changes x or
    // y by one.
    l.NPCGrid.Clear(x, y);
    return NpcStep::Moved;
}

std::string_view ChooseFollowOrEvadeStep(const std::vector<std::string>& f, const PlayerState& p,
                                         NpcSteering& s) {
    const double x = CellNumber(f[map_npc::kColumn]);
    const double y = CellNumber(f[map_npc::kRow]);
    const double px = p.PlayerX.asNumber();
    const double py = p.PlayerY.asNumber();
    const bool evades = IsSet(f, map_npc::kEvadesPlayer);
    const bool follows = IsSet(f, map_npc::kFollowsPlayer);
    // Example: an NPC at (2, 5) with the player at (6, 6) gives dx 4 and dy 1. A follower chooses
    // horizontal and, since px > x, Right. An evader compares 1 with 4, chooses vertical and,
    // since py > y, Up.
    const double dx = std::abs(x - px);
    const double dy = std::abs(y - py);
    // A follower closes its larger distance first; an evader steps away
    // along the axis on which it is nearer.
    const double a = evades ? dy : dx;
    const double b = evades ? dx : dy;

    // Only a tie is decided by a coin.
    const bool tieHorizontal = a == b && Draw() <= 0.5;
    // VerticalBlocked forces a horizontal step. HorizontalBlocked forces a vertical one unless the
    // tie coin or VerticalBlocked wins. Choosing an axis resets the flag that pointed away from
    // it.
    const bool horizontal = s.VerticalBlocked || tieHorizontal || (!s.HorizontalBlocked && a > b);
    if (horizontal) {
        s.VerticalBlocked = false;
        if ((evades && px < x) || (follows && px > x)) return "Right";
        if ((evades && px > x) || (follows && px < x)) return "Left";
        // When the NPC shares the player's column, a coin picks the side.
        return Draw() <= 0.5 ? "Right" : "Left";
    }
    s.HorizontalBlocked = false;
    if ((evades && py < y) || (follows && py > y)) return "Down";
    if ((evades && py > y) || (follows && py < y)) return "Up";
    return Draw() <= 0.5 ? "Down" : "Up";
}

std::vector<CellPosition> MoveMapNPCs(LevelState& l, const PlayerState& p, NpcSteering& s,
                                      const NpcMeeting& meets) {
    std::vector<CellPosition> met;
    // NextMapNPCs is rebuilt from scratch on every tick.
    l.NextMapNPCs.clear();
    // The records not stepped yet, read from `next` on; NextMapNPCs holds
    // `stepped` records, those stepped already.
    std::string waiting = l.MapNPCs;
    std::size_t next = 0;
    std::size_t stepped = 0;
    while (true) {
        // Runs of ';' are skipped, so empty records never count as NPCs.
        next = waiting.find_first_not_of(';', next);
        if (next == std::string::npos) break;
        const std::size_t end = std::min(waiting.find(';', next), waiting.size());
        const std::string_view npc = std::string_view(waiting).substr(next, end - next);
        next = end;

        const std::vector<std::string> f = FieldsOf(npc, ':', map_npc::kFieldCount);
        const bool visible = IsSet(f, map_npc::kVisible);
        std::string_view direction;
        if (visible && IsSet(f, map_npc::kWanders)) {
            // Each direction has the chance 1/8 per tick.
            if (Draw() <= 0.5) {
                const double r = Draw();
                direction = r <= 0.25 ? "Up" : r <= 0.5 ? "Down" : r <= 0.75 ? "Left" : "Right";
            }
        } else if (visible && (IsSet(f, map_npc::kFollowsPlayer) || IsSet(f, map_npc::kEvadesPlayer))) {
            direction = ChooseFollowOrEvadeStep(f, p, s);
        }
        // Each record, moved or not, appends exactly one record to NextMapNPCs, so stepped matches
        // its record count.
        ++stepped;
        if (direction.empty()) {
            AppendRecord(l.NextMapNPCs, f);
            continue;
        }
        if (MoveNPCDir(l, p, s, npc, direction) != NpcStep::MetPlayer) continue;
        // The meeting is reported with the NPC's old cell, since it did not move.
        const CellPosition cell{CellNumber(f[map_npc::kColumn]), CellNumber(f[map_npc::kRow])};
        met.push_back(cell);
        if (!meets) continue;

        // The whole list while the events run, which may change any record.
        l.MapNPCs = l.NextMapNPCs + waiting.substr(next);
        // A false answer stops the pass. MapNPCs then keeps the whole list as the events left it,
        // and the cells met so far are returned.
        if (!meets(cell)) return met;
        // The first `stepped` records are done, as the events left them.
        std::size_t split = 0;
        // The boundary after the first stepped records is found again, because the events may have
        // rewritten the text.
        for (std::size_t k = 0; k < stepped && split != std::string::npos; ++k) {
            split = l.MapNPCs.find_first_not_of(';', split);
            if (split != std::string::npos) split = l.MapNPCs.find(';', split);
        }
        // A list now shorter than stepped counts as done entirely.
        if (split == std::string::npos) split = l.MapNPCs.size();
        l.NextMapNPCs = l.MapNPCs.substr(0, split);
        waiting = l.MapNPCs.substr(split);
        next = 0;
    }
    // Publishes the stepped list as the map's NPCs.
    l.MapNPCs = l.NextMapNPCs;
    return met;
}

}  // namespace mv
