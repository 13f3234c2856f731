/*
 * Reads and writes enemy reward entries, display ":" chance ":" kind, and converts between
 * ArticleKind and its one-digit field. The kind of a display key is worked out from the word after
 * its first "-", checked against skill kinds and then equipment types. Lists of entries are
 * "|"-prefixed runs handled by the shared leading-list helpers.
 */
#include "formats/article_entry.h"

#include <array>

#include "formats/equipment_record.h"
#include "formats/numbers.h"
#include "formats/skill_record.h"

namespace mv {

namespace {

// Chance defaults to "50"; Parse and Build join these three fields with ':'.
constexpr std::array<FieldDef<ArticleEntry>, 3> kFields = {{
    TextField<&ArticleEntry::display>(0, "display", FieldKind::Text),
    TextField<&ArticleEntry::chance>(1, "chance", FieldKind::Number, "50"),
    TextField<&ArticleEntry::kind>(2, "kind", FieldKind::Word),
}};

}  // namespace

// Adds the enum's value to '0': Skill, which is 2, gives "2". This works because all three values
// are single digits.
std::string ArticleKindField(ArticleKind kind) { return std::string(1, static_cast<char>('0' + static_cast<int>(kind))); }

std::optional<ArticleKind> ArticleKindFromField(std::string_view field) {
    if (field == "1") return ArticleKind::Equipment;
    if (field == "2") return ArticleKind::Skill;
    if (field == "3") return ArticleKind::Item;
    return std::nullopt;
}

ArticleKind ArticleKindOfDisplayKey(std::string_view displayKey) {
    // "Fire-Dam-3" gives the word "Dam"; "Iron Sword-Sword" gives "Sword"; "Potion" has no "-" and
    // is an item. Skill kinds are checked first, so a word both lists accept counts as a skill.
    const std::size_t dash = displayKey.find('-');
    if (dash == std::string_view::npos) return ArticleKind::Item;
    std::string_view word = displayKey.substr(dash + 1);
    word = word.substr(0, word.find('-'));
    if (SkillKindFromWord(word)) return ArticleKind::Skill;
    if (EquipTypeFromWord(word)) return ArticleKind::Equipment;
    return ArticleKind::Item;
}

// Lenient numeric reading of the stored text; chance itself stays as written.
double ArticleEntry::chanceValue() const { return NumberOf(chance); }

ArticleEntry ArticleEntry::Parse(std::string_view text) { return ReadRecord<ArticleEntry>(text, ':', kFields); }

std::string ArticleEntry::Build() const { return WriteFields<ArticleEntry>(*this, ':', kFields); }

std::span<const FieldDef<ArticleEntry>> ArticleEntryFields() { return kFields; }

std::vector<ArticleEntry> ParseArticleList(std::string_view text) {
    return ParseLeadingList<ArticleEntry>(text, '|');
}

std::string BuildArticleList(const std::vector<ArticleEntry>& entries) {
    return BuildLeadingList(entries, '|');
}

}  // namespace mv
