/*
 * Reads and writes item records by walking a table of six field definitions with the shared
 * ReadRecord and WriteFields helpers. The requirement list goes through the leading-separator list
 * helpers. Each table entry gives a field's index, label and kind, and for uses the default "1".
 */
#include "formats/item_record.h"

#include <array>

#include "formats/numbers.h"

namespace mv {

namespace {

// The requirements member is a vector, not a text, so its entry converts through its own pair of
// lambdas instead of TextField.
constexpr std::array<FieldDef<ItemRecord>, 6> kFields = {{
    TextField<&ItemRecord::name>(0, "name", FieldKind::Text),
    TextField<&ItemRecord::uses>(1, "uses", FieldKind::Number, "1"),
    {2, "requirements", FieldKind::List,
     [](const ItemRecord& r) { return BuildRequirementList(r.requirements); },
     [](ItemRecord& r, std::string_view t) { r.requirements = ParseRequirementList(t); }},
    TextField<&ItemRecord::events>(3, "events", FieldKind::Path),
    TextField<&ItemRecord::canDrop>(4, "can drop", FieldKind::Flag),
    TextField<&ItemRecord::combatCompatible>(5, "combat compatible", FieldKind::Flag),
}};

std::string_view Trimmed(std::string_view text) {
    // Only spaces are trimmed. An all-space piece gives an empty view, which eventPaths then
    // skips.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

RequirementEntry RequirementEntry::Parse(std::string_view text) {
    // The split is at the first colon only: "&gold:3:4" gives variable "&gold" and value "3:4".
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return {std::string(text), {}};
    return {std::string(text.substr(0, colon)), std::string(text.substr(colon + 1))};
}

std::string RequirementEntry::Build() const { return variable + ":" + value; }

std::vector<RequirementEntry> ParseRequirementList(std::string_view text) {
    return ParseLeadingList<RequirementEntry>(text, kRequirementSeparator);
}

std::string BuildRequirementList(const std::vector<RequirementEntry>& entries) {
    return BuildLeadingList(entries, kRequirementSeparator);
}

double ItemRecord::usesValue() const { return NumberOf(uses); }

std::vector<std::string> ItemRecord::eventPaths() const {
    std::vector<std::string> paths;
    // " a.evt, , b.evt" yields "a.evt" and "b.evt"; the blank middle piece trims to empty and is
    // dropped.
    for (std::string_view piece : SplitAll(events, ','))
        if (std::string_view path = Trimmed(piece); !path.empty()) paths.emplace_back(path);
    return paths;
}

ItemRecord ItemRecord::Parse(std::string_view text) { return ReadRecord<ItemRecord>(text, kItemFieldSeparator, kFields); }

std::string ItemRecord::Build() const { return WriteFields<ItemRecord>(*this, kItemFieldSeparator, kFields); }

std::span<const FieldDef<ItemRecord>> ItemRecordFields() { return kFields; }

}  // namespace mv
