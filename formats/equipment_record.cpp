/*
 * Reads and writes equipment records through field tables. kParts splits a record on "/" into
 * head, bonuses and picture. The head uses kHeadFields on ":", and bonuses are a "|"-led list of
 * BonusEntry, each read through kBonusFields on ":". A bonus kind is a one-digit field from 0 to 7
 * that indexes kBonusKinds for its caption, stat and direction.
 */
#include "formats/equipment_record.h"

#include "formats/numbers.h"

namespace mv {

namespace {

// Positions match EquipType order: EquipTypeWord indexes by the enum value and EquipTypeFromWord
// by the same position.
constexpr std::array<std::string_view, 8> kEquipTypeWords = {"Fists",  "Sword",  "Bow",    "Armour",
                                                             "Helmet", "Shield", "Gloves", "Boots"};

struct BonusKindInfo {
    std::string_view caption;
    BonusStat stat;
    int direction;
};

// Index is the bonus-kind digit; e.g. "3" is Decrease Defence, with direction -1.
constexpr std::array<BonusKindInfo, 8> kBonusKinds = {{
    {"Increase Strength", BonusStat::Strength, +1},
    {"Increase Defence", BonusStat::Defence, +1},
    {"Decrease Strength", BonusStat::Strength, -1},
    {"Decrease Defence", BonusStat::Defence, -1},
    {"Increase Agility", BonusStat::Agility, +1},
    {"Increase Speed", BonusStat::Speed, +1},
    {"Decrease Agility", BonusStat::Agility, -1},
    {"Decrease Speed", BonusStat::Speed, -1},
}};

constexpr std::array<FieldDef<BonusEntry>, 3> kBonusFields = {{
    TextField<&BonusEntry::name>(0, "name", FieldKind::Text),
    TextField<&BonusEntry::kind>(1, "kind", FieldKind::Word),
    TextField<&BonusEntry::amount>(2, "amount", FieldKind::Number),
}};

constexpr std::array<FieldDef<EquipRecord>, 4> kHeadFields = {{
    TextField<&EquipRecord::type>(0, "type", FieldKind::Word),
    TextField<&EquipRecord::name>(1, "name", FieldKind::Text),
    TextField<&EquipRecord::power>(2, "power", FieldKind::Number),
    TextField<&EquipRecord::durability>(3, "durability", FieldKind::Number),
}};

// Picture is a plain field in third place, so a record reads head "/" bonuses "/" picture.
constexpr std::array<FieldDef<EquipRecord>, 3> kParts = {{
    {0, "head", FieldKind::List,
     [](const EquipRecord& r) { return WriteFields<EquipRecord>(r, ':', kHeadFields); },
     [](EquipRecord& r, std::string_view t) { ReadFields<EquipRecord>(t, ':', kHeadFields, r); }},
    {1, "bonuses", FieldKind::List,
     [](const EquipRecord& r) { return BuildBonusList(r.bonuses); },
     [](EquipRecord& r, std::string_view t) { r.bonuses = ParseBonusList(t); }},
    TextField<&EquipRecord::picture>(2, "picture", FieldKind::Path),
}};

}  // namespace

std::string_view EquipTypeWord(EquipType type) { return kEquipTypeWords[static_cast<std::size_t>(type)]; }

std::optional<EquipType> EquipTypeFromWord(std::string_view word) {
    for (std::size_t i = 0; i < kEquipTypeWords.size(); ++i)
        if (kEquipTypeWords[i] == word) return kEquipTypes[i];
    return std::nullopt;
}

bool IsWeaponClass(EquipType type) {
    return type == EquipType::Fists || type == EquipType::Sword || type == EquipType::Bow;
}

std::optional<BonusKind> BonusKindFromField(std::string_view field) {
    // Only a single character from "0" to "7" is accepted; "8", "07" and "" give nullopt.
    if (field.size() != 1 || field[0] < '0' || field[0] > '7') return std::nullopt;
    return static_cast<BonusKind>(field[0] - '0');
}

// The inverse of BonusKindFromField: kind 5 gives "5".
std::string BonusKindField(BonusKind kind) { return std::string(1, static_cast<char>('0' + static_cast<int>(kind))); }

std::string_view BonusKindCaption(BonusKind kind) { return kBonusKinds[static_cast<std::size_t>(kind)].caption; }
BonusStat BonusKindStat(BonusKind kind) { return kBonusKinds[static_cast<std::size_t>(kind)].stat; }
int BonusKindDirection(BonusKind kind) { return kBonusKinds[static_cast<std::size_t>(kind)].direction; }

std::string_view BonusStatName(BonusStat stat) {
    switch (stat) {
        case BonusStat::Strength: return "Strength";
        case BonusStat::Defence: return "Defence";
        case BonusStat::Agility: return "Agility";
        case BonusStat::Speed: return "Speed";
    }
    return {};
}

// The amount stays text in the record; only this accessor reads it as a number.
double BonusEntry::amountValue() const { return NumberOf(amount); }

BonusEntry BonusEntry::Parse(std::string_view text) { return ReadRecord<BonusEntry>(text, ':', kBonusFields); }

std::string BonusEntry::Build() const { return WriteFields<BonusEntry>(*this, ':', kBonusFields); }

std::span<const FieldDef<BonusEntry>> BonusEntryFields() { return kBonusFields; }

std::vector<BonusEntry> ParseBonusList(std::string_view text) {
    // Each bonus is preceded by "|", so no bonuses is the empty text.
    return ParseLeadingList<BonusEntry>(text, '|');
}

std::string BuildBonusList(const std::vector<BonusEntry>& bonuses) {
    return BuildLeadingList(bonuses, '|');
}

double EquipRecord::powerValue() const { return NumberOf(power); }
double EquipRecord::durabilityValue() const { return NumberOf(durability); }

// "/" separates head, bonuses and picture.
EquipRecord EquipRecord::Parse(std::string_view text) { return ReadRecord<EquipRecord>(text, '/', kParts); }

std::string EquipRecord::Build() const { return WriteFields<EquipRecord>(*this, '/', kParts); }

std::span<const FieldDef<EquipRecord>> EquipRecordParts() { return kParts; }
std::span<const FieldDef<EquipRecord>> EquipHeadFields() { return kHeadFields; }

// Name first, then type, matching the Equipment case of ListEntryOf, e.g. "Blade-Sword".
std::string EquipKey(const EquipRecord& record) { return record.name + "-" + record.type; }

}  // namespace mv
