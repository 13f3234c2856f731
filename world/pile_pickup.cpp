/*
 * Moves one equipment or item entry from a ground pile into the player's lists and rewrites the
 * pile without it. Once the pile no longer shows an icon, it sets the user variable named with a
 * leading "&" by each pile record on that cell.
 */
#include "world/pile_pickup.h"

#include <string>

#include "formats/level_objects.h"
#include "formats/separated_fields.h"
#include "state/user_variables.h"
#include "world/ground_items.h"

namespace mv {

bool PickUpFromPile(GameState& g, int x, int y, std::string_view line) {
    const std::string pile = g.Level.PileGrid.Get(x, y);
    std::string rest;
    bool taken = false;
    for (std::string_view entry : SplitSkippingEmpty(pile, kPileEntrySeparator)) {
        const std::string_view kind = PieceAt(entry, kPileKindSeparator, 1);
        const bool listed = kind == PileEntry::kEquipment || kind == PileEntry::kItem;
        // Only the first matching entry is taken; later entries with the same line stay in the
        // pile.
        if (!taken && listed && PileEntryLine(entry) == line) {
            const std::string_view data = PieceAt(entry, kPileKindSeparator, 0);
            if (kind == PileEntry::kEquipment) g.Player.PlayerEquipment.append("*").append(data);
            else g.Player.PlayerItems.append("/").append(data);
            taken = true;
            continue;
        }
        // Every kept entry is written back with a separator in front, so the new pile text starts
        // with one; empty entries are dropped.
        rest += kPileEntrySeparator;
        rest += entry;
    }
    if (!taken) return false;
    g.Level.PileGrid.Set(x, y, rest);
    MarkPileTakenWhenEmpty(g, x, y);
    return true;
}

void MarkPileTakenWhenEmpty(GameState& g, int x, int y) {
    if (PileShowsIcon(g.Level.PileGrid.Get(x, y))) return;
    for (std::string_view text : SplitSkippingEmpty(g.Level.MapPiles, kPileListSeparator)) {
        const PileRecord pile = PileRecord::Parse(text);
        if (pile.cell() != CellPosition{x, y} || pile.variable.empty() || pile.variable[0] != '&') continue;
        SetUserVariable(g.Player.UserVariables, std::string_view(pile.variable).substr(1), "1");
    }
}

}  // namespace mv
