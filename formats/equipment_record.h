#pragma once
// A piece of equipment (EquipRecord) with its bonus qualities (BonusEntry),
// and the vocabularies they use (EquipType, BonusKind).
//
//   EquipRecord: Type ":" Name ":" Power ":" Durability "/" bonuses "/" picture
//   bonuses:     "|" BonusEntry, repeated; empty when the piece has none
//   BonusEntry:  Name ":" Kind ":" Amount
// Example: Sword:Iron Sword:5:40/|Might:0:2|Clumsy:6:1/\images\weapons\ironsword.bmp
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/separated_fields.h"

namespace mv {

// Field 0 of the head, in the order of the creator's type list.
enum class EquipType { Fists, Sword, Bow, Armour, Helmet, Shield, Gloves, Boots };

inline constexpr std::array<EquipType, 8> kEquipTypes = {EquipType::Fists,  EquipType::Sword, EquipType::Bow,
                                                         EquipType::Armour, EquipType::Helmet, EquipType::Shield,
                                                         EquipType::Gloves, EquipType::Boots};

std::string_view EquipTypeWord(EquipType type);
// Exact, case-sensitive comparison of the whole field with the eight words.
std::optional<EquipType> EquipTypeFromWord(std::string_view word);
// Fists, Sword and Bow are the weapon classes.
bool IsWeaponClass(EquipType type);

// Field 1 of a bonus entry: the digit "0" to "7" of the bonus editor's option.
enum class BonusKind {
    IncreaseStrength, IncreaseDefence, DecreaseStrength, DecreaseDefence,
    IncreaseAgility, IncreaseSpeed, DecreaseAgility, DecreaseSpeed,
};
enum class BonusStat { Strength, Defence, Agility, Speed };

// Exact comparison of the whole field with "0" ... "7"; anything else has no kind.
std::optional<BonusKind> BonusKindFromField(std::string_view field);
std::string BonusKindField(BonusKind kind);
std::string_view BonusKindCaption(BonusKind kind);  // "Increase Strength", ...
BonusStat BonusKindStat(BonusKind kind);
// +1 when the amount is added to the stat while the piece is worn, -1 when subtracted.
int BonusKindDirection(BonusKind kind);
std::string_view BonusStatName(BonusStat stat);  // "Strength", "Defence", "Agility", "Speed"

struct BonusEntry {
    std::string name;
    std::string kind;    // "0".."7" as written
    std::string amount;  // as typed; the game takes its leading number

    std::optional<BonusKind> bonusKind() const { return BonusKindFromField(kind); }
    double amountValue() const;

    static BonusEntry Parse(std::string_view text);
    std::string Build() const;
    bool operator==(const BonusEntry&) const = default;
};

std::span<const FieldDef<BonusEntry>> BonusEntryFields();

// A bonus list: "|" before every entry; empty pieces are skipped.
std::vector<BonusEntry> ParseBonusList(std::string_view text);
std::string BuildBonusList(const std::vector<BonusEntry>& bonuses);

struct EquipRecord {
    std::string type;        // an EquipType word
    std::string name;
    std::string power;       // as typed; damage of a weapon, protection otherwise
    std::string durability;  // as typed; the full durability (current one in a carried entry)
    std::vector<BonusEntry> bonuses;
    std::string picture;     // "\images\..." or empty

    std::optional<EquipType> equipType() const { return EquipTypeFromWord(type); }
    double powerValue() const;
    double durabilityValue() const;
    std::string bonusText() const { return BuildBonusList(bonuses); }

    // Tolerant: missing parts and fields read as empty, extra ones are ignored.
    static EquipRecord Parse(std::string_view text);
    std::string Build() const;
    bool operator==(const EquipRecord&) const = default;
};

// The record's three "/" parts (head, bonuses, picture) and the head's four
// ":" fields.
std::span<const FieldDef<EquipRecord>> EquipRecordParts();
std::span<const FieldDef<EquipRecord>> EquipHeadFields();

// EquipKey: Name "-" Type, e.g. Iron Sword-Sword.
std::string EquipKey(const EquipRecord& record);

}  // namespace mv
