#pragma once
// An item (ItemRecord) and its requirements (RequirementEntry).
//
//   ItemRecord:       Name "Ö" Uses "Ö" requirements "Ö" events "Ö" CanDrop "Ö" CombatCompatible
//   requirements:     "ô" RequirementEntry, repeated (empty when none)
//   RequirementEntry: Variable ":" Value
// "Ö" is the single byte 0xD6, "ô" the single byte 0xF4.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/separated_fields.h"

namespace mv {

inline constexpr char kItemFieldSeparator = '\xD6';  // "Ö"
inline constexpr char kRequirementSeparator = '\xF4';  // "ô"

struct RequirementEntry {
    std::string variable;  // an event-language name beginning with "&"
    std::string value;     // free text, may be empty

    // The value is everything after the first ":", so a value holding ":"
    // survives; an entry without ":" is a variable with an empty value.
    static RequirementEntry Parse(std::string_view text);
    std::string Build() const;
    // How the item creator lists an entry: variable " = " value.
    std::string Shown() const { return variable + " = " + value; }
    bool operator==(const RequirementEntry&) const = default;
};

std::vector<RequirementEntry> ParseRequirementList(std::string_view text);
std::string BuildRequirementList(const std::vector<RequirementEntry>& entries);

struct ItemRecord {
    std::string name;
    std::string uses;  // uses per item ("1" for an empty box); uses left when carried
    std::vector<RequirementEntry> requirements;
    std::string events;            // EventRefList: saved-event file paths
    std::string canDrop;           // "1" or "0"
    std::string combatCompatible;  // "1" or "0"

    double usesValue() const;
    bool droppable() const { return canDrop == "1"; }
    bool usableInBattle() const { return combatCompatible == "1"; }
    // The paths of the event field, split at "," with blanks around them
    // trimmed and empty ones skipped (the creator joins them with ", ").
    std::vector<std::string> eventPaths() const;

    // Tolerant: missing fields read as empty, extra ones are ignored.
    static ItemRecord Parse(std::string_view text);
    std::string Build() const;
    bool operator==(const ItemRecord&) const = default;
};

// The six "Ö" fields, with the creator's value for an empty uses box.
std::span<const FieldDef<ItemRecord>> ItemRecordFields();

}  // namespace mv
