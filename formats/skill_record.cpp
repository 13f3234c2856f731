/*
 * Converts skill kinds to and from their words, and parses and builds SkillRecord and "/"-led
 * lists of them through one five-field ":" table, so reading and writing share field order and
 * empty-box defaults.
 */
#include "formats/skill_record.h"

#include "formats/numbers.h"

namespace mv {

namespace {

// The words stand in SkillKind's enumerator order: an enumerator's value indexes its word, and a
// found index casts back to the kind.
constexpr std::array<std::string_view, 3> kSkillKindWords = {"Dam", "HP", "MP"};

// Each field's number is its place among the ":" fields in both Parse and Build; a trailing
// string, where given, is that field's value for an empty box.
constexpr std::array<FieldDef<SkillRecord>, 5> kFields = {{
    TextField<&SkillRecord::name>(0, "name", FieldKind::Text),
    TextField<&SkillRecord::cost>(1, "cost", FieldKind::Number, "0"),
    TextField<&SkillRecord::level>(2, "level", FieldKind::Number, "1"),
    TextField<&SkillRecord::kind>(3, "kind", FieldKind::Word),
    TextField<&SkillRecord::amount>(4, "amount", FieldKind::Number, "1"),
}};

}  // namespace

std::string_view SkillKindWord(SkillKind kind) { return kSkillKindWords[static_cast<std::size_t>(kind)]; }

std::optional<SkillKind> SkillKindFromWord(std::string_view word) {
    for (std::size_t i = 0; i < kSkillKindWords.size(); ++i)
        if (kSkillKindWords[i] == word) return static_cast<SkillKind>(i);
    // Any other spelling, such as "dam", gives no kind.
    return std::nullopt;
}

double SkillRecord::costValue() const { return NumberOf(cost); }
double SkillRecord::levelValue() const { return NumberOf(level); }
double SkillRecord::amountValue() const { return NumberOf(amount); }

SkillRecord SkillRecord::Parse(std::string_view text) { return ReadRecord<SkillRecord>(text, ':', kFields); }

std::string SkillRecord::Build() const { return WriteFields<SkillRecord>(*this, ':', kFields); }

std::span<const FieldDef<SkillRecord>> SkillRecordFields() { return kFields; }

// Fireball of kind Dam gives "Fireball-Dam", so skills sharing a name but not a kind get distinct
// keys.
std::string SkillKey(const SkillRecord& record) { return record.name + "-" + record.kind; }

std::vector<SkillRecord> ParseSkillList(std::string_view text) {
    return ParseLeadingList<SkillRecord>(text, '/');
}

std::string BuildSkillList(const std::vector<SkillRecord>& skills) {
    return BuildLeadingList(skills, '/');
}

}  // namespace mv
