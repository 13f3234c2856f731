#pragma once
// The item creator's rules: the requirements of the item being made, and
// the record that Done builds from the boxes and puts into the item list.
#include <string>
#include <string_view>
#include <vector>

namespace mv {

// The boxes of the item creator's edit area.
struct ItemBoxes {
    std::string name;    // "Item Name:"
    std::string uses;    // "Uses per Item:"
    std::string events;  // "Item's Event Path:"
    bool canDrop = true;
    bool combatCompatible = true;
};

// OK of "Add Requirement": the requirements with the new entry, or the
// refusal (empty when added).
struct RequirementAdd {
    std::string refusal;
    std::string requirements;
};
RequirementAdd AddRequirement(std::string_view requirements, std::string_view variable, std::string_view value);

// Rem: every entry whose shown form (variable " = " value) is `shown` dropped.
std::string RemoveRequirement(std::string_view requirements, std::string_view shown);

// The entries as the requirements list shows them.
std::vector<std::string> ShownRequirements(std::string_view requirements);

// Done of the item creator. An empty uses box becomes "1" in `boxes` before
// the other checks, as the box shows it afterwards.
struct ItemDone {
    std::string refusal;          // empty when the item was stored
    bool focusEvents = false;     // the refusal concerns the event box
    std::string list;             // the new item list
};
ItemDone FinishItem(ItemBoxes& boxes, std::string_view requirements, bool editing, std::string_view editedName,
                    std::string_view itemList);

}  // namespace mv
