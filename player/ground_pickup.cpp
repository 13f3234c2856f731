/*
 * Moves one article from the ground pile of a cell into the player's carried equipment or items,
 * and rewrites the pile from the entries it keeps. When something was taken,
 * MarkPileTakenWhenEmpty compares each map pile at that cell with what remains. It then sets the
 * user variable of each such pile that has nothing visible left.
 */
#include "player/ground_pickup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "formats/carried_goods.h"
#include "formats/level_objects.h"
#include "formats/numbers.h"
#include "formats/separated_fields.h"
#include "state/pile_memory.h"
#include "state/user_variables.h"
#include "world/ground_items.h"

namespace mv {

namespace {

// An equipment entry the ground list shows: its article kind after "^" is
// the number 1.
bool IsListedEquipment(std::string_view data) {
    // Uses the last caret, and requires the text after it to be both a whole number and equal to 1
    // in value.
    const std::size_t caret = data.rfind('^');
    return caret != std::string_view::npos && NumberOf(data.substr(caret + 1)) == 1 &&
           IsWholeNumberText(data.substr(caret + 1));
}

}  // namespace

bool PickUpFromPile(GameState& g, int x, int y, std::string_view line) {
    const std::string pile(g.Level.PileGrid.Get(x, y));
    std::string kept;
    bool taken = false;
    for (std::string_view entry : SplitSkippingEmpty(pile, kPileEntrySeparator)) {
        const std::string_view data = PieceAt(entry, kPileKindSeparator, 0);
        const std::string_view kind = PieceAt(entry, kPileKindSeparator, 1);
        const bool equipment = kind == PileEntry::kEquipment && IsListedEquipment(data);
        const bool item = kind == PileEntry::kItem;
        // An entry of neither kind is skipped without being copied to kept, so rewriting the pile
        // removes it.
        if (!equipment && !item) continue;
        if (!taken && PileEntryLine(entry) == line) {
            if (equipment) g.Player.PlayerEquipment.append(1, kCarriedEquipmentSeparator).append(data);
            else g.Player.PlayerItems.append(1, kCarriedItemSeparator).append(data);
            taken = true;
            continue;
        }
        kept += kPileEntrySeparator;
        kept += entry;
    }
    // The pile is written back even when nothing matched, which still drops those unlisted
    // entries.
    g.Level.PileGrid.Set(x, y, kept);
    // Marking runs only after a take, since only a take can empty a pile here.
    if (taken) MarkPileTakenWhenEmpty(g, x, y);
    return taken;
}

void MarkPileTakenWhenEmpty(GameState& g, int x, int y) {
    // Each pile of the cell whose own goods are gone is taken, and every
    // pile there once the cell holds nothing to see.
    const bool cellEmpty = !PileShowsIcon(g.Level.PileGrid.Get(x, y));
    std::vector<std::string> emptied;
    for (const PileShare& share : PileShares(g.Level, x, y))
        if (share.variable && !PileShowsIcon(share.entries)) emptied.push_back(*share.variable);
    for (std::string_view text : SplitSkippingEmpty(g.Level.MapPiles, kPileListSeparator)) {
        const PileRecord pile = PileRecord::Parse(text);
        if (pile.cell() != CellPosition{x, y} || pile.variable.empty() || pile.variable[0] != '&') continue;
        // When the cell still shows something, only piles whose own share has become empty are
        // marked. The leading '&' is stripped to get the variable's name.
        if (!cellEmpty && std::find(emptied.begin(), emptied.end(), pile.variable) == emptied.end()) continue;
        g.Player.UserVariables.Set(std::string_view(pile.variable).substr(1), "1");
    }
}

}  // namespace mv
