#include "player/item_use.h"

#include "events/event_conditions.h"
#include "formats/carried_goods.h"
#include "formats/item_record.h"
#include "formats/level_objects.h"
#include "formats/numbers.h"
#include "formats/separated_fields.h"

namespace mv {

namespace {

// The carried records, each kept as its text so that a rebuilt list keeps
// every field exactly as it was.
std::vector<std::string_view> CarriedRecords(std::string_view items) {
    return SplitSkippingEmpty(items, kCarriedItemSeparator);
}

bool LineIs(std::string_view record, std::string_view line) {
    return CarriedItemListText(ItemRecord::Parse(record)) == line;
}

// Each requirement holds as the condition variable "==" value of an event
// would: both sides valued by ValueOf and compared by the same rule ("True"
// and -1 the same truth value, an unset field 0 or the empty text).
bool RequirementsMet(GameState& g, const ItemRecord& item) {
    for (const RequirementEntry& r : item.requirements)
        if (!ConditionHolds(g, EventIf{r.variable, "==", r.value})) return false;
    return true;
}

// The record with one use less, its other fields untouched.
std::string WithOneUseLess(std::string_view record) {
    std::vector<std::string> fields;
    for (std::string_view f : SplitAll(record, kItemFieldSeparator)) fields.emplace_back(f);
    if (fields.size() < 2) fields.resize(2);
    fields[1] = FormatNumber(NumberOf(fields[1]) - 1);
    return JoinFields(fields, kItemFieldSeparator);
}

}  // namespace

bool ItemUseAllowed(const GameFlags& f) {
    return f.GameRunning && !f.unloaded() && !f.mainbusy() && !f.InCombat && !f.ControlsDisabled;
}

ItemUsePlan PlanItemUse(GameState& g, std::string_view line) {
    ItemUsePlan plan;
    for (std::string_view record : CarriedRecords(g.Player.PlayerItems)) {
        if (plan.outcome != ItemUseOutcome::NotFound || !LineIs(record, line)) {
            plan.itemsAfter.append("/").append(record);
            continue;
        }
        const ItemRecord item = ItemRecord::Parse(record);
        if (!RequirementsMet(g, item)) return {ItemUseOutcome::RequirementUnmet, g.Player.PlayerItems, {}, {}};
        if (NumberOf(item.uses) != 1) plan.itemsAfter.append("/").append(WithOneUseLess(record));
        plan.outcome = ItemUseOutcome::Used;
        plan.eventPaths = item.eventPaths();
        plan.eventField = item.events;
    }
    return plan;
}

ItemDropOutcome DropCarriedItem(GameState& g, std::string_view line, int x, int y) {
    ItemDropOutcome outcome = ItemDropOutcome::NotFound;
    std::string kept;
    for (std::string_view record : CarriedRecords(g.Player.PlayerItems)) {
        if (outcome == ItemDropOutcome::NotFound && LineIs(record, line)) {
            if (!ItemRecord::Parse(record).droppable()) {
                outcome = ItemDropOutcome::Refused;
            } else if (g.Level.PileGrid.Set(x, y, std::string(g.Level.PileGrid.Get(x, y)) + kPileEntrySeparator +
                                                      std::string(record) + kPileKindSeparator + PileEntry::kItem)) {
                outcome = ItemDropOutcome::Dropped;
                continue;
            }
            // A cell off the grid has no ground: the item stays carried.
        }
        kept.append("/").append(record);
    }
    g.Player.PlayerItems = kept;
    return outcome;
}

}  // namespace mv
