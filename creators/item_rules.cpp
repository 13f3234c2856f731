/*
 * Applies the item creator's rules. Requirement edits parse the requirement text into entries with
 * ParseRequirementList, then either rebuild it or append to it. Done checks the boxes in a fixed
 * order and returns the notice of the first check that fails; if all pass, it builds an ItemRecord
 * and puts it into the item list through PutRecord.
 */
#include "creators/item_rules.h"

#include "creators/list_editing.h"
#include "formats/content_list_file.h"
#include "formats/item_record.h"

namespace mv {

RequirementAdd AddRequirement(std::string_view requirements, std::string_view variable, std::string_view value) {
    RequirementAdd add{{}, std::string(requirements)};
    // This runs before the duplicate scan, so a bad name is refused without parsing the list. An
    // empty variable is refused here too.
    if (variable.empty() || variable[0] != '&') {
        add.refusal = "You must precede a variable with an ampersand(&)!";
        return add;
    }
    // Duplicates are matched on the variable alone: "&gold" is refused whatever its value once any
    // "&gold" entry exists.
    for (const RequirementEntry& e : ParseRequirementList(requirements)) {
        if (e.variable == variable) {
            add.refusal = "You already have a requirement by that name!";
            return add;
        }
    }
    add.refusal = SeparatorRefusal("Variable:", variable, RecordField::ItemRequirementVariable);
    // The value is checked only if the variable passed, so the refusal names the first box that
    // fails.
    if (add.refusal.empty()) add.refusal = SeparatorRefusal("Equals:", value, RecordField::ItemRequirementValue);
    if (!add.refusal.empty()) return add;
    // The new entry is appended to the text as given, so existing entries keep their exact text.
    add.requirements += kRequirementSeparator;
    add.requirements += RequirementEntry{std::string(variable), std::string(value)}.Build();
    return add;
}

// Entries are matched on their shown form, so every entry with that variable and value goes at
// once. A shown text that matches none still returns the rebuilt list.
std::string RemoveRequirement(std::string_view requirements, std::string_view shown) {
    std::vector<RequirementEntry> kept;
    for (const RequirementEntry& e : ParseRequirementList(requirements))
        if (e.Shown() != shown) kept.push_back(e);
    return BuildRequirementList(kept);
}

std::vector<std::string> ShownRequirements(std::string_view requirements) {
    std::vector<std::string> shown;
    for (const RequirementEntry& e : ParseRequirementList(requirements)) shown.push_back(e.Shown());
    return shown;
}

namespace {

ItemDone StoreItem(ItemBoxes& boxes, std::string_view requirements, bool editing, std::string_view editedName,
                   std::string_view itemList) {
    ItemDone done;
    if (boxes.name.empty()) {
        done.refusal = "You must enter a name for the item!";
        return done;
    }
    // This writes to `boxes` before the event check, so even a refused Done leaves "1" in the uses
    // box.
    if (boxes.uses.empty()) boxes.uses = "1";
    if (boxes.events.empty()) {
        done.refusal = "You MUST have an event attached to an item!";
        done.focusEvents = true;
        return done;
    }
    done.refusal = SeparatorRefusal("Item Name:", boxes.name, RecordField::ItemName);
    if (done.refusal.empty()) done.refusal = SeparatorRefusal("Uses per Item:", boxes.uses, RecordField::ItemUses);
    if (done.refusal.empty()) {
        // The event box holds paths joined by ", " and each path its "\".
        done.refusal = SeparatorRefusal("Item's Event Path:", boxes.events, RecordField::ItemEvents);
        done.focusEvents = !done.refusal.empty();
    }
    if (!done.refusal.empty()) return done;

    ItemRecord record;
    record.name = boxes.name;
    record.uses = boxes.uses;
    record.requirements = ParseRequirementList(requirements);
    record.events = boxes.events;
    record.canDrop = boxes.canDrop ? "1" : "0";
    record.combatCompatible = boxes.combatCompatible ? "1" : "0";
    // PutRecord gives nothing when another record already holds the name. The record being edited
    // may keep its own name.
    std::optional<std::string> list =
        PutRecord(ContentListKind::Items, itemList, record.name, record.Build(), editing, editedName);
    if (!list) done.refusal = "You already have an Item called that!";
    else done.list = std::move(*list);
    return done;
}

}  // namespace

ItemDone FinishItem(ItemBoxes& boxes, std::string_view requirements, bool editing, std::string_view editedName,
                    std::string_view itemList) {
    // The list is filled in on refusal too, so the caller can always store `list`.
    return KeepListWhenRefused(StoreItem(boxes, requirements, editing, editedName, itemList), itemList);
}

}  // namespace mv
