#pragma once
// A skill (SkillRecord) and its kind vocabulary (SkillKind).
//
//   SkillRecord: Name ":" Cost ":" Level ":" Kind ":" Amount
// Example: Fireball:4:2:Dam:6. Wherever skills form a list (the skill list,
// the player's learned skills, an enemy's skills) every record is preceded by "/".
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/separated_fields.h"

namespace mv {

// The skill creator's three options, in option order.
enum class SkillKind { Damage, Heal, RestoreSkillPoints };

std::string_view SkillKindWord(SkillKind kind);  // "Dam", "HP", "MP"
// Exact, case-sensitive comparison with the three words.
std::optional<SkillKind> SkillKindFromWord(std::string_view word);

struct SkillRecord {
    std::string name;
    std::string cost;    // skill points per use, as typed ("0" for an empty box)
    std::string level;   // skill level needed, as typed ("1" for an empty box)
    std::string kind;    // "Dam", "HP" or "MP"
    std::string amount;  // base amount, multiplied by the user's skill level ("1" for an empty box)

    std::optional<SkillKind> skillKind() const { return SkillKindFromWord(kind); }
    double costValue() const;
    double levelValue() const;
    double amountValue() const;

    // Tolerant: missing fields read as empty, extra ones are ignored.
    static SkillRecord Parse(std::string_view text);
    std::string Build() const;
    bool operator==(const SkillRecord&) const = default;
};

// The five ":" fields, with the creator's values for empty boxes.
std::span<const FieldDef<SkillRecord>> SkillRecordFields();

// SkillKey: Name "-" Kind, e.g. Fireball-Dam.
std::string SkillKey(const SkillRecord& record);

// A "/"-prefixed run of skill records; empty pieces are skipped.
std::vector<SkillRecord> ParseSkillList(std::string_view text);
std::string BuildSkillList(const std::vector<SkillRecord>& skills);

}  // namespace mv
